#include "sales/refresca_pantalla_ventas.h"

#include "core/app.h"

namespace tpv {

void RefrescaPantallaVentas(App &app)
{
    // Copied, so an action that installs another one runs to its end.
    const auto accion = app.state<AccionesPantallaVentas>().Refresca;
    if (accion)
        accion(app);
}

} // namespace tpv
