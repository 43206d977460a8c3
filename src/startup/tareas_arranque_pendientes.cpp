#include "startup/tareas_arranque_pendientes.h"

#include "access/presencia.h"
#include "access/presencia_externa.h"

#include "core/ajustes_maquina.h"
#include "core/sistema.h"
#include "services/enlace_camaras.h"
#include "state/ajustes_dispositivos.h"
#include "startup/actualiza_esquema.h"

#include "core/base_principal.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "startup/servicios_arranque.h"
#include "state/interruptores_inicio.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/schema.h"

namespace tpv {

void ArrancaEnlaceCamarasInicio(App &app)
{
    if (!app.state<AjustesDispositivos>().UsaCamaras)
        return;
    TerminaProceso(app, QStringLiteral("ControlCamaras.exe"));
    MuestraEstadoArranque(app, QStringLiteral("Conectando con las camaras"));
    AbreEnlaceCamaras(app);
    if (app.state<EstadoCamaras>().ConCamaras)
        ArrancaControlCamaras(app);
    MuestraEstadoArranque(app, QString());
}
void PreparaControlPresencia(App &app)
{
    // Without attendance control nobody clocks in: the step would take
    // every operator out of service. CONTROL_PRESENCIA_ON only marks the
    // fingerprint columns and is not this switch.
    if (!app.state<InterruptoresInicio>().ConControlPresencia)
        return;
    PreparaPresenciaExterna(app);
    DesactivaOperadoresSinFichaje(app);
}

void ActualizaEsquemaArranque(App &app)
{
    if (app.state<ParametrosCierre>().VersionBaseDatos >= app.state<InterruptoresInicio>().VersionEsquemaPrograma)
        return;
    MuestraEstadoArranque(app, QStringLiteral("Actualizando base de datos ..."));
    // The named steps first, while the columns they fill are still missing;
    // each absorbs its own failure.
    CreaCampoResponsableAparcados(app);
    CreaTablasIdiomas(app);
    CreaArticuloPrepago(app);
    CreaCamposCapacidadMesas(app);
    CreaTablasIvasTotales(app);
    ActualizaEstructuraArticulosFamilias(app);
    CreaCamposAlmacenProductos(app);
    RellenaNulosClientes(app);
    CorrigePrecioUnitarioLineas(app);
    ActualizaEstructuraCartaVirtual(app);
    ConvierteNumeroPresupuesto(app);
    CreaEstoyAnulado(app);
    ActualizaDescripcionCajonTipo(app);
    CreaCampoEnvioCocina(app);
    ConvierteCantidadPedida(app);
    ActualizaCalificadores(app);
    CreaCamposReferenciaLinea(app);
    CreaCamposReservasPlano(app);
    CreaTextoImpresoraRemota(app);
    CreaTablaMesas(app);
    CreaTablaAvisoWeb(app);
    ActualizaFaxClientes(app);
    ActualizaEstructuraPedidosOnline(app);
    CreaTablaAvisoCocina(app);
    AgregaCamposErp(app);
    CreaTablaControlPresencia(app);
    CreaBloqueoMesas(app);
    AgregaCamposHuellaOperadores(app);
    CreaRecargoEquivalencia(app);
    // Then every other table, column and index of the current schema.
    db::applySchema(BasePrincipal(app).session());
}

void ActualizaEsquemaTardio(App &app)
{
    if (app.state<ParametrosCierre>().VersionBaseDatos >= app.state<InterruptoresInicio>().VersionEsquemaPrograma)
        return;
    RellenaPadreFamilias(app);
    // Not again on a day the daily tasks of this start have already run.
    const QDate ultimo = QDate::fromString(
        LeeAjuste(app, "ValoresDefecto", QStringLiteral("UltimoAcceso"), QStringLiteral("01/01/2001")), QStringLiteral("dd/MM/yyyy"));
    if (!ultimo.isValid() || app.clock().today() > ultimo)
        ActualizaComensalesVentas(app);
}

} // namespace tpv
