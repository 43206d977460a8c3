#include "sales/cambio_mesa.h"

#include "printing/visor_totales.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "sales/abrir_mesa.h"
#include "orders/cargar_mesa.h"
#include "orders/cierra_mesa.h"
#include "platform/vb_format.h"
#include "state/acciones_pantalla_ventas.h"
#include "orders/mesa_abierta.h"
#include "core/reintento_conexion.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "core/servicios.h"
#include "core/prueba_automatica.h"

namespace tpv {

namespace {

// One step of the switch: any failure first stops the automatic test run;
// a lost connection is then waited out and the step run again, any other
// error is logged and the switch goes on.
template<class Paso>
bool pasoCambioMesa(App &app, Paso &&p)
{
    return bool(IntentaPaso(app, QStringLiteral("cambiomesa"),
                            [&] { ReintentaPulsacion(app, [&] { ParaPruebaSiFalla(app, p); }); }));
}

bool esMesaBarra(App &app, const QString &mesa)
{
    const auto &aj = app.state<AjustesCaja>();
    return mesa == aj.MesaDefecto && aj.MesaDefectoBarra;
}

} // namespace

void cambiomesa(App &app, QString mesa)
{
    auto &venta = app.state<EstadoVenta>();
    auto &pantalla = app.state<EstadoPantallaVentas>();
    auto &estado = app.state<EstadoCambioMesa>();
    auto &acciones = Servicio<AccionesPantallaVentas>(app);

    pasoCambioMesa(app, [&] {
        acciones.ActivaModificacion(app, false);
    });
    pasoCambioMesa(app, [&] { GrabaBloqueoMesa(app, venta.MesaActual, QString()); });
    pasoCambioMesa(app, [&] {
        if (estalamesavacia(app))
            CierraMesa(app, venta.MesaActual);
    });
    estado.FamiliasBarra = esMesaBarra(app, venta.MesaActual);
    venta.PonMesaActual(mesa);
    // AbrirMesa may hand back another table when this one is held elsewhere.
    pasoCambioMesa(app, [&] {
        AbrirMesa(app, mesa, false);
        venta.PonMesaActual(mesa);
    });
    // Loaded also when it could not be opened: the lines of the table left
    // must not stay on the screen under the new table's number.
    pasoCambioMesa(app, [&] { CargarMesa(app, venta.MesaActual); });

    const bool barra = esMesaBarra(app, venta.MesaActual);
    if (barra != estado.FamiliasBarra) {
        pasoCambioMesa(app, [&] {
            Servicio<AccionesPantallaVentas>(app).RefrescaFamilias(app, barra);
        });
        estado.FamiliasBarra = barra;
    }
    pasoCambioMesa(app, [&] {
        acciones.Cargagrid(app);
    });
    pantalla.LineaActual = venta.SiguienteLinea - 1;
    if (venta.MesaImpresa)
        pasoCambioMesa(app, [&] {
            acciones.ActivaModificacion(app, pantalla.ModificadaTrasPreticket);
        });
    pasoCambioMesa(app, [&] {
        acciones.Colocacursor(app);
    });
    pasoCambioMesa(app, [&] {
        const auto &totales = app.state<TotalesPantallaVentas>();
        if (fmt::parseNumber(totales.LblTotal).value_or(0) > 0 && !totales.FpbTotalVisible)
            ImprimeMensajeTotales(app, QString(), totales.LblTotal, QString());
    });
}

} // namespace tpv
