#pragma once

#include "state/cargo_hotel.h"

#include <QDateTime>
#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;

namespace tpv {

class App;

namespace ui {
class TouchButton;
class TouchEdit;
}

// The room charge screen of a hotel link of kind 0: the operator picks the
// hotel service, types the room on the keypad and looks up the stay that
// covers today; the guest, the stay's dates and its board type are shown,
// and "Cobrar" accepts the charge (checking the room again when the lookup
// is more than a minute old). It writes nothing: accepting hands the
// charge back in Resultado() and DialogoCancelado false. TextoMensaje
// holds the amount.
class FrmHotel : public QDialog
{
    Q_OBJECT

public:
    explicit FrmHotel(App &app, QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;                        // "Importe a Traspasar al Hotel"
    QLabel *Label1 = nullptr;                        // the amount
    QComboBox *Combo1 = nullptr;                     // service descriptions
    QListWidget *List1 = nullptr;                    // their codes, not shown
    QLabel *Label3 = nullptr;                        // "Habitación"
    ui::TouchEdit *Text1 = nullptr;                  // the room number
    std::array<ui::TouchButton *, 10> Numeros{};
    std::array<ui::TouchButton *, 2> Aceptarr{};     // 0 look up, 1 delete the last digit
    QFrame *Frame1 = nullptr;                        // "Datos Habitación"
    QLabel *Label8 = nullptr;                        // "Cliente"
    QLabel *Label4 = nullptr;                        // the guest
    QLabel *Label9 = nullptr;                        // "Fecha Reserva"
    QLabel *Label5 = nullptr;                        // the stay's dates
    QLabel *Label10 = nullptr;                       // "Tratamiento"
    QLabel *Label11 = nullptr;                       // the board type
    QLabel *Label6 = nullptr;                        // outcome of the lookup
    ui::TouchButton *CmdCobrar = nullptr;            // "Cobrar"
    ui::TouchButton *cmdSalir = nullptr;             // "Salir"

    // The screen's steps, also run by scripts and tests.
    bool BuscaReservaHabitacion();
    void CmdCobrar_Click();
    void cmdSalir_Click();

    const CargoHotel &Resultado() const { return m_cargo; }

protected:
    void reject() override;

private:
    App &m_app;
    CargoHotel m_cargo;
    QDateTime m_horaBusqueda;
};

} // namespace tpv
