#pragma once

#include "state/cargo_hotel.h"
#include "ui/declaraciones_pantalla.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

namespace tpv {

// What the two room charge screens share: the amount to charge, the room
// typed on a keypad, the outcome of the lookup, and the keys that hand the
// charge back or leave. Resultado() is the charge accepted; leaving, or
// closing any other way, answers nothing.
class PantallaHotel : public QDialog
{
    Q_OBJECT

public:
    QLabel *Label2 = nullptr;                        // "Importe a Traspasar al Hotel"
    QLabel *Label1 = nullptr;                        // the amount
    QLabel *Label3 = nullptr;                        // "Habitación"
    ui::TouchEdit *Text1 = nullptr;                  // the room number
    std::array<ui::TouchButton *, 10> Numeros{};
    std::array<ui::TouchButton *, 2> Aceptarr{};     // 0 look up, 1 delete the last digit
    QLabel *Label6 = nullptr;                        // outcome of the lookup
    ui::TouchButton *CmdCobrar = nullptr;            // accepts the charge
    ui::TouchButton *cmdSalir = nullptr;             // "Salir"

    void cmdSalir_Click();

    std::optional<CargoHotel> Resultado() const
    {
        return m_aceptado ? std::optional<CargoHotel>(m_cargo) : std::nullopt;
    }

protected:
    // `puntos` is the size of the captions' letters.
    PantallaHotel(App &app, QWidget *parent, int puntos);

    QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, const QRect &r) const;
    ui::TouchButton *tecla(const QString &nombre, const QString &texto, const QRect &r);

    // The amount (from TextoMensaje), the room box at `caja` and its keypad
    // from `yTeclas` down; the look-up key shows "Cobrar" where `busca` finds
    // the room.
    void creaHabitacion(const QRect &caja, int yTeclas, const std::function<bool()> &busca);

    // The charge of the amount shown, of one unit on today's date, split
    // into base and VAT at the default rate; the rest of the charge is the
    // screen's own.
    CargoHotel cargoDelImporte() const;

    void reject() override;

    App &m_app;
    CargoHotel m_cargo;
    bool m_aceptado = false;  // the charge was accepted
    QDateTime m_horaBusqueda;

private:
    int m_puntos;
};

} // namespace tpv
