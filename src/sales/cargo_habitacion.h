#pragma once

#include "state/cargo_hotel.h"

#include <QString>

namespace tpv {

class App;

// Posts the room charge of the delivery note `documento` (series letter,
// type letter and number without leading zeros) to the hotel database: a
// row of CARGOS and the same row of CargosHisto (created from CARGOS, the
// first time, for hotel kind 1). Nothing when the charge names no room.
// Throws on failure; the stored note is not touched by it.
void GrabaCargoHabitacion(App &app, const CargoHotel &cargo, const QString &documento);
// For hotel kind 1: the annulment of a delivery note charged to a room
// writes the negative of its first charge found in CargosHisto into
// CARGOS; nothing when none is found or for another kind.
void ExisteAnulacionHotel(App &app, const QString &documento);

} // namespace tpv
