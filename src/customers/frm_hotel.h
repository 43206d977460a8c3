#pragma once

#include "customers/pantalla_hotel.h"
#include "ui/declaraciones_pantalla.h"

namespace tpv {

// The room charge screen of a hotel link of kind 0: the operator picks the
// hotel service, types the room on the keypad and looks up the stay that
// covers today; the guest, the stay's dates and its board type are shown,
// and "Cobrar" accepts the charge (checking the room again when the lookup
// is more than a minute old). It writes nothing: accepting hands the
// charge back in Resultado(). TextoMensaje holds the amount.
class FrmHotel : public PantallaHotel
{
    Q_OBJECT

public:
    explicit FrmHotel(App &app, QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;                     // service descriptions
    QListWidget *List1 = nullptr;                    // their codes, not shown
    QFrame *Frame1 = nullptr;                        // "Datos Habitación"
    QLabel *Label8 = nullptr;                        // "Cliente"
    QLabel *Label4 = nullptr;                        // the guest
    QLabel *Label9 = nullptr;                        // "Fecha Reserva"
    QLabel *Label5 = nullptr;                        // the stay's dates
    QLabel *Label10 = nullptr;                       // "Tratamiento"
    QLabel *Label11 = nullptr;                       // the board type
    // CmdCobrar reads "Cobrar".

    // The screen's steps, also run by scripts and tests.
    bool BuscaReservaHabitacion();
    void CmdCobrar_Click();
};

} // namespace tpv
