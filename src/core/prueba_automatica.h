#pragma once

#include "core/servicios.h"
#include "state/acciones_pantalla_ventas.h"

#include <utility>

namespace tpv {

class App;

// Stops the sales screen's automatic button test run, as its "Parar" does;
// nothing where no screen (and so no run) is there.
inline void ParaPruebaAutomatica(App &app)
{
    if (ServicioRegistrado<AccionesPantallaVentas>(app))
        ParaPruebaAutomatica(app, Servicio<AccionesPantallaVentas>(app));
}

// Runs `paso`; any error it meets, a lost connection included, first stops
// the automatic button test run and then goes on to the caller's own
// handling (the connection waited out, a log line, a notice), so that a
// sale procedure in trouble never has the run press on over it.
template<class F>
decltype(auto) ParaPruebaSiFalla(App &app, F &&paso)
{
    try {
        return std::forward<F>(paso)();
    } catch (...) {
        ParaPruebaAutomatica(app);
        throw;
    }
}

} // namespace tpv
