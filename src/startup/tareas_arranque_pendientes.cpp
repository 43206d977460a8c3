#include "startup/tareas_arranque_pendientes.h"

#include "access/presencia.h"
#include "access/presencia_externa.h"

#include "core/ajustes_maquina.h"
#include "core/puntero_raton.h"
#include "core/sistema.h"
#include "services/enlace_camaras.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "startup/actualiza_esquema.h"
#include "startup/avisos_inicio.h"
#include "startup/frm_inicio.h"
#include "startup/secuencia_arranque.h"

#include "core/base_principal.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "startup/servicios_arranque.h"
#include "state/interruptores_inicio.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "core/registro_diario.h"

#include "state/parametros_filas_creadas.h"

#include <QProgressBar>
#include <QSet>

#include <algorithm>

namespace tpv {

void ArrancaEnlaceCamarasInicio(App &app)
{
    if (!app.state<AjustesDispositivos>().UsaCamaras)
        return;
    TerminaProceso(app, QStringLiteral("ControlCamaras.exe"));
    FrmInicio *form = FormularioInicio(app);
    if (form)
        form->MuestraProgreso(form->Barra->maximum() - 10);
    {
        const PunteroEsperaMientras espera;
        MuestraEstadoArranque(app, QStringLiteral("Conectando con las camaras"));
        AbreEnlaceCamaras(app);
        // The camera program is started even when the link stays off for
        // want of its file: that file belongs to the camera program.
        ArrancaControlCamaras(app);
        if (form)
            form->MuestraProgreso(form->Barra->maximum());
        MuestraEstadoArranque(app, QString());
    }
}
void PreparaControlPresencia(App &app)
{
    // Without attendance control nobody clocks in: the step would take
    // every operator out of service. CONTROL_PRESENCIA_ON only marks the
    // fingerprint columns and is not this switch.
    if (!app.state<InterruptoresInicio>().ConControlPresencia)
        return;
    // With attendance control opening a table never changes the operator.
    app.state<ParametrosFilasCreadas>().CambiaOperAbre = false;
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

// Parametros rows of the upgrade: the version it last completed to, and
// the older version a till was last told about. An older program writes
// its own version back at each of its starts; these tell that apart from
// a database still to upgrade.
const QString kEsquemaActualizado = QStringLiteral("VERSION_ACTUALIZADA");
const QString kVersionAnteriorAvisada = QStringLiteral("VERSION_ANTERIOR_AVISADA");

int LeeVersionParametro(db::Connection &conn, const QString &codigo)
{
    const db::Recordset rs = conn.query(TPV_SQL("SELECT Valor FROM Parametros WHERE Codigo = ?"), {codigo});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("Valor")))
        return -1;
    bool ok = false;
    const int v = rs.text(QStringLiteral("Valor")).trimmed().toInt(&ok);
    return ok ? v : -1;
}

// Sets the row from `leida` (-1: missing) to `version` in one conditional
// statement; false when another till changed it first.
bool CambiaVersionParametro(db::Connection &conn, const QString &codigo, int leida, int version,
                            const QString &descripcion)
{
    if (leida >= 0)
        return conn.execute(TPV_SQL("UPDATE Parametros SET Valor = ? WHERE Codigo = ? AND Valor = ?"),
                            {QString::number(version), codigo, QString::number(leida)})
               == 1;
    return conn.execute(conn.engine() == db::Engine::PostgreSQL
                            ? TPV_SQL_SERVIDOR("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES (?, ?, ?) "
                                               "ON CONFLICT DO NOTHING")
                            : TPV_SQL_ESCRITORIO("INSERT OR IGNORE INTO Parametros (Codigo, Valor, Descripcion) "
                                                 "VALUES (?, ?, ?)"),
                        {codigo, QString::number(version), descripcion})
           == 1;
}

} // namespace

bool ActualizaEsquemaArranque(App &app, AvisoEsquema *aviso)
{
    if (aviso)
        *aviso = {};
    const int desde = app.state<ParametrosCierre>().VersionBaseDatos;
    const int hasta = app.state<InterruptoresInicio>().VersionEsquemaPrograma;
    if (desde >= hasta) {
        app.state<InterruptoresInicio>().EsquemaAlDia = true;
        return false;
    }
    db::Connection &conn = BasePrincipal(app).session();
    const std::vector<db::SchemaTable> esquema = db::currentSchema();
    const EstructuraBase antes = LeeEstructura(conn, esquema);
    // This program upgraded the database already and the version stored now
    // is lower: a till that still runs an older program wrote it back. Read
    // in this order, a till that merely read the version before another's
    // upgrade finished is not taken for one.
    const bool yaActualizada = LeeVersionParametro(conn, kEsquemaActualizado) >= hasta;
    const int guardada = LeeVersionParametro(conn, QStringLiteral("VERSION_ACTUALIZA"));
    const bool escritaPorAnterior = yaActualizada && guardada >= 0 && guardada < hasta;
    MuestraEstadoArranque(app, QStringLiteral("Actualizando base de datos ..."));
    // The named steps first, while the columns they fill are still missing;
    // each absorbs its own failure, and one that failed keeps the version
    // as it was so that the next start runs them all again.
    bool todos = true;
    todos &= AgregaOperadorOrdenesImpresion(app);
    todos &= CreaCampoResponsableAparcados(app);
    todos &= CreaTablasIdiomas(app);
    todos &= CreaArticuloPrepago(app);
    todos &= CreaCamposCapacidadMesas(app);
    todos &= CreaTablasIvasTotales(app);
    todos &= ActualizaEstructuraArticulosFamilias(app);
    todos &= CreaCamposAlmacenProductos(app);
    todos &= RellenaNulosClientes(app);
    todos &= CorrigePrecioUnitarioLineas(app) >= 0;
    todos &= ActualizaEstructuraCartaVirtual(app);
    todos &= ConvierteNumeroPresupuesto(app);
    todos &= CreaEstoyAnulado(app);
    todos &= QuitaIdVentas(app);
    todos &= ActualizaDescripcionCajonTipo(app);
    todos &= CreaCampoEnvioCocina(app);
    todos &= ConvierteCantidadPedida(app);
    todos &= ActualizaCalificadores(app);
    todos &= CreaCamposReferenciaLinea(app);
    todos &= CreaCamposReservasPlano(app);
    todos &= CreaTextoImpresoraRemota(app);
    todos &= CreaTablaMesas(app);
    todos &= CreaTablaAvisoWeb(app);
    // The mark that a server database has been brought up to date here.
    if (app.state<AjustesConexion>().EsSqlServer)
        GuardaAjuste(app, "ValoresDefecto", QStringLiteral("ENVIO_PALVO_CLOUD"), QStringLiteral("S"));
    todos &= ActualizaFaxClientes(app);
    todos &= ActualizaEstructuraPedidosOnline(app);
    todos &= CreaTablaAvisoCocina(app);
    todos &= ConvierteMesaAvisoCocina(app);
    todos &= AgregaCamposErp(app);
    todos &= CreaTablaControlPresencia(app);
    todos &= CreaBloqueoMesas(app);
    todos &= AgregaCamposHuellaOperadores(app);
    todos &= CreaRecargoEquivalencia(app);
    int prepagos = 0;
    todos &= ConviertePrepagosReservas(app, &prepagos);
    todos &= CreaPerfilCocinaDefecto(app);
    // Then every other table, column and index of the current schema.
    db::applySchema(conn);
    if (!todos) {
        conn.execute(TPV_SQL("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"), {QString::number(desde)});
        EscribeLog(app, QStringLiteral("La actualización de la base de datos a la versión %1 no ha terminado: "
                                       "se repetirá en el próximo arranque")
                            .arg(hasta));
        return false;
    }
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
    const QString detalle = QStringLiteral("Tablas nuevas: %1. Columnas nuevas: %2. Prepagos de reservas convertidos en cobros: %3")
                                .arg(tablas.isEmpty() ? QStringLiteral("ninguna") : tablas.join(QStringLiteral(", ")))
                                .arg(columnas.isEmpty() ? QStringLiteral("ninguna") : columnas.join(QStringLiteral(", ")))
                                .arg(prepagos);
    if (yaActualizada) {
        // Only what was still unconverted, and no upgrade's notice.
        if (!tablas.isEmpty() || !columnas.isEmpty() || prepagos > 0)
            EscribeLog(app, QStringLiteral("Filas aún sin convertir convertidas a la versión %1. ").arg(hasta) + detalle);
        // The older till is told once for each older version, by the one
        // till whose change of the row took effect.
        const int avisada = escritaPorAnterior ? LeeVersionParametro(conn, kVersionAnteriorAvisada) : guardada;
        if (avisada != guardada
            && CambiaVersionParametro(conn, kVersionAnteriorAvisada, avisada, guardada,
                                      QStringLiteral("Versión anterior de caja avisada"))) {
            EscribeLog(app, QStringLiteral("Una caja con una versión anterior ha escrito la versión %1 en la base de datos")
                                .arg(guardada));
            if (aviso)
                *aviso = {QStringLiteral("Una caja con una versión anterior del programa sigue trabajando con esta base "
                                        "de datos (versión %1; la de esta caja es la %2).")
                             .arg(guardada)
                             .arg(hasta)
                              + QString(2, QChar(kSaltoLinea)) + QStringLiteral("Actualice esa caja como las demás."),
                          true};
        }
        return true;
    }
    const int actualizada = LeeVersionParametro(conn, kEsquemaActualizado);
    if (actualizada < hasta)
        CambiaVersionParametro(conn, kEsquemaActualizado, actualizada, hasta,
                               QStringLiteral("Versión a la que se actualizó la base de datos"));
    if (aviso)
        *aviso = {QStringLiteral("Base de datos actualizada a la versión %1").arg(hasta), false};
    EscribeLog(app, QStringLiteral("Base de datos actualizada de la versión %1 a la versión %2. ").arg(desde).arg(hasta) + detalle);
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
