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
#include "core/registro_diario.h"

#include <QSet>

#include <algorithm>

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
    // every operator out of service.
    if (!app.state<ParametrosCobro>().ControlPresenciaOn)
        return;
    PreparaPresenciaExterna(app);
    DesactivaOperadoresSinFichaje(app);
}

namespace {

// The declared tables a database has and their columns ("Tabla.Columna"),
// as the schema spells them.
struct EstructuraBase {
    QSet<QString> tablas;
    QSet<QString> columnas;
};

EstructuraBase LeeEstructura(db::Connection &conn, const std::vector<db::SchemaTable> &esquema)
{
    EstructuraBase e;
    for (const db::SchemaTable &t : esquema) {
        if (t.extends || !conn.tableExists(t.name))
            continue;
        e.tablas.insert(t.name);
        const QStringList tiene = conn.columnNames(t.name);
        for (const db::SchemaColumn &c : t.columns)
            if (tiene.contains(c.name, Qt::CaseInsensitive))
                e.columnas.insert(t.name + u'.' + c.name);
    }
    return e;
}

} // namespace

bool ActualizaEsquemaArranque(App &app)
{
    const int desde = app.state<ParametrosCierre>().VersionBaseDatos;
    const int hasta = app.state<InterruptoresInicio>().VersionEsquemaPrograma;
    if (desde >= hasta) {
        app.state<InterruptoresInicio>().EsquemaAlDia = true;
        return false;
    }
    db::Connection &conn = BasePrincipal(app).session();
    const std::vector<db::SchemaTable> esquema = db::currentSchema();
    const EstructuraBase antes = LeeEstructura(conn, esquema);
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
    int prepagos = 0;
    ConviertePrepagosReservas(app, &prepagos);
    // Then every other table, column and index of the current schema.
    db::applySchema(conn);
    app.state<InterruptoresInicio>().EsquemaAlDia = true;
    const EstructuraBase despues = LeeEstructura(conn, esquema);
    QStringList tablas, columnas;
    for (const QString &t : despues.tablas)
        if (!antes.tablas.contains(t))
            tablas << t;
    for (const QString &c : despues.columnas)
        if (!antes.columnas.contains(c) && !tablas.contains(c.section(u'.', 0, 0)))
            columnas << c;
    std::sort(tablas.begin(), tablas.end());
    std::sort(columnas.begin(), columnas.end());
    EscribeLog(app, QStringLiteral("Base de datos actualizada de la versión %1 a la versión %2. Tablas nuevas: %3. "
                                   "Columnas nuevas: %4. Prepagos de reservas convertidos en cobros: %5")
                        .arg(desde)
                        .arg(hasta)
                        .arg(tablas.isEmpty() ? QStringLiteral("ninguna") : tablas.join(QStringLiteral(", ")))
                        .arg(columnas.isEmpty() ? QStringLiteral("ninguna") : columnas.join(QStringLiteral(", ")))
                        .arg(prepagos));
    return true;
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
