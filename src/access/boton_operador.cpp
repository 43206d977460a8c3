/*
 * Runs the operator key through the three steps of the BotonOperador service, and offers a prompt
 * that writes only a non-blank choice into EstadoVenta.
 */
#include "access/boton_operador.h"

#include "access/login_camarero.h"
#include "state/ajustes_pantalla_ventas.h"
#include "core/app.h"
#include "core/servicios.h"
#include "core/venta_abierta.h"

namespace tpv {

void CmdOperador_click(App &app)
{
    BotonOperador &boton = Servicio<BotonOperador>(app);
    boton.EnvioAutococina(app);
    // Read before Accion, which can change the current operator: the parking step needs the
    // previous code.
    const QString anterior = app.state<EstadoVenta>().CodigoOperadorActual;
    boton.Accion(app);
    boton.ParkingPorOperador(app, anterior);
}

void PideOperador(App &app)
{
    const std::optional<QString> elegido =
        app.state<AjustesPantallaVentas>().OperadorGrafico ? MuestraCamareroGrafico(app) : MuestraLoginCamarero(app);
    if (elegido && !elegido->trimmed().isEmpty())
        app.state<EstadoVenta>().PonCodigoOperadorActual(*elegido);
}

} // namespace tpv
