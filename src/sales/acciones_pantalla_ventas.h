#pragma once

#include "state/acciones_pantalla_ventas.h"

#include <functional>

namespace tpv {

class App;

// Runs AccionesPantallaVentas::Refresca when installed.
void RefrescaPantallaVentas(App &app);

} // namespace tpv
