// Installs the sale's procedures that the kitchen's dispatch and
// cancellations call.
#include "sales/borrado_linea.h"
#include "sales/caja_codigo.h"
#include "sales/cambio_mesa.h"
#include "sales/preticket.h"
#include "state/acciones_venta_cocina.h"

namespace tpv {

namespace {

AccionesVentaCocina accionesVentaCocina()
{
    AccionesVentaCocina a;
    a.RetiraLineas = [](App &app, const QString &mesa, const QList<RetiradaLinea> &items) {
        return RetiraLineas(app, mesa, items);
    };
    a.ImprimePreticket = [](App &app, const QString &impresora) { ImprimirPreticket(app, true, {}, impresora); };
    a.CambiaMesa = [](App &app, const QString &mesa) { cambiomesa(app, mesa); };
    a.PonerFocoCodigo = [](App &app) { PonerFocoCodigo(app); };
    return a;
}

[[maybe_unused]] const bool kAccionesCocinaInstaladas = (AccionesDeVentaCocina() = accionesVentaCocina(), true);

} // namespace

} // namespace tpv
