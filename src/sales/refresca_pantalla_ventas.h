#pragma once

#include "state/acciones_pantalla_ventas.h"

#include <functional>

namespace tpv {

class App;

// Runs AccionesPantallaVentas::Refresca when installed.
void RefrescaPantallaVentas(App &app);

// Installs AccionesBusquedaArticulos: the combination picker, the set-menu
// screen and the fast-food builder for the article search's back-office
// callers (the sales screen does it when it loads).
void InstalaCompletaArticulosBuscados(App &app);

} // namespace tpv
