#include "access/boton_operador.h"

#include "core/app.h"
#include "core/servicios.h"
#include "core/venta_abierta.h"

namespace tpv {

void CmdOperador_click(App &app)
{
    BotonOperador &boton = Servicio<BotonOperador>(app);
    boton.EnvioAutococina(app);
    const QString anterior = app.state<EstadoVenta>().CodigoOperadorActual;
    boton.Accion(app);
    boton.ParkingPorOperador(app, anterior);
}

} // namespace tpv
