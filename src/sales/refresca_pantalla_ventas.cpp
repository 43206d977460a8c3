/*
 * Passes the refresh on through the AccionesPantallaVentas service.
 */
#include "sales/refresca_pantalla_ventas.h"

#include "core/app.h"
#include "core/servicios.h"

namespace tpv {

void RefrescaPantallaVentas(App &app)
{
    Servicio<AccionesPantallaVentas>(app).Refresca(app);
}

} // namespace tpv
