#pragma once

#include "state/catalogo_mesas.h"

namespace tpv {

class App;

// Rebuilds ListaMesas from DefMesas joined with LugaresServicios and sets
// the time "0:00" on tables whose time is empty. Throws (db::DbError) on a
// database failure or on a table number that is not a whole number from 0
// to 32767; the list is then left as it was.
void CargaMesas(App &app);

// Rebuilds ListaLugaresPlano and HayZonas: the zones when any exist,
// otherwise the places shown on the plan (never the orders place "000").
// Adds the columns VerReservas and VerPlaning to LugaresServicios when
// missing. Throws (db::DbError) on failure; the list is then left as it was.
void CargaLugaresPlano(App &app);

// Tables outside the orders place "000"; 1 when they cannot be counted.
int CuentaMesas(App &app);

} // namespace tpv
