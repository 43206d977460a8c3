#pragma once

#include "state/cargo_hotel.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;

namespace tpv {

class App;

namespace ui {
class TouchButton;
class TouchEdit;
}

// The room charge screen of a hotel link of a kind other than 0: the
// operator types the room on the keypad, picks the service concept and
// looks the room up among the occupied rooms of the hotel database; a room
// with exactly one occupied row offers its guests, and "Traspasar" accepts
// the charge (looking the room up again when the lookup is more than a
// minute old). It writes nothing: accepting hands the charge back in
// Resultado() and DialogoCancelado false. TextoMensaje holds the amount.
class FrmHotel2 : public QDialog
{
    Q_OBJECT

public:
    explicit FrmHotel2(App &app, QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;                        // "Importe a Traspasar al Hotel"
    QLabel *Label1 = nullptr;                        // the amount
    QLabel *Label3 = nullptr;                        // "Habitación"
    ui::TouchEdit *Text1 = nullptr;                  // the room number
    std::array<ui::TouchButton *, 10> Numeros{};
    std::array<ui::TouchButton *, 2> Aceptarr{};     // 0 look up, 1 delete the last digit
    QComboBox *Combo1 = nullptr;                     // concepts
    QListWidget *List1 = nullptr;                    // the same, not shown
    QComboBox *Combo2 = nullptr;                     // guests
    QLabel *Label8 = nullptr;                        // "Cliente" / "Seleccionar Cliente"
    QLabel *Label6 = nullptr;                        // outcome of the lookup
    ui::TouchButton *CmdCobrar = nullptr;            // "Traspasar"
    ui::TouchButton *cmdSalir = nullptr;             // "Salir"

    // The screen's steps, also run by scripts and tests.
    bool BuscaHabitacion();
    void CmdCobrar_Click();
    void cmdSalir_Click();

    const CargoHotel &Resultado() const { return m_cargo; }

protected:
    void reject() override;

private:
    // The occupied rows of the room typed; nullopt when the hotel database
    // could not be read (the operator has been told).
    std::optional<int> compruebaHabitacion(QStringList *huespedes);

    App &m_app;
    CargoHotel m_cargo;
    QDateTime m_horaBusqueda;
};

} // namespace tpv
