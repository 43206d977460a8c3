#pragma once

#include "customers/pantalla_hotel.h"
#include "ui/declaraciones_pantalla.h"

#include <optional>

namespace tpv {

// The room charge screen of a hotel link of a kind other than 0: the
// operator types the room on the keypad, picks the service concept and
// looks the room up among the occupied rooms of the hotel database; a room
// with exactly one occupied row offers its guests, and "Traspasar" accepts
// the charge (looking the room up again when the lookup is more than a
// minute old). It writes nothing: accepting hands the charge back in
// Resultado(). TextoMensaje holds the amount.
class FrmHotel2 : public PantallaHotel
{
    Q_OBJECT

public:
    explicit FrmHotel2(App &app, QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;                     // concepts
    QListWidget *List1 = nullptr;                    // the same, not shown
    QComboBox *Combo2 = nullptr;                     // guests
    QLabel *Label8 = nullptr;                        // "Cliente" / "Seleccionar Cliente"
    // CmdCobrar reads "Traspasar".

    // The screen's steps, also run by scripts and tests.
    bool BuscaHabitacion();
    void CmdCobrar_Click();

private:
    // The occupied rows of `habitacion`, the busy pointer showing while the
    // query runs; nullopt when the hotel database could not be read (the
    // operator has been told).
    std::optional<int> compruebaHabitacion(const QString &habitacion, QStringList *huespedes);
};

} // namespace tpv
