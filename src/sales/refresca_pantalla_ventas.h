#pragma once

#include "state/acciones_pantalla_ventas.h"

#include <functional>

namespace tpv {

class App;

// Runs AccionesPantallaVentas::Refresca (nothing without a sales screen).
void RefrescaPantallaVentas(App &app);

// Registers AccionesBusquedaArticulos (the combination picker, the set-menu
// screen and the fast-food builder for the article search's back-office
// callers) and AccionesCompras (the purchasing screens' payout, voucher and
// mail): the program's wiring does it at start-up.
void InstalaCompletaArticulosBuscados(App &app);

} // namespace tpv
