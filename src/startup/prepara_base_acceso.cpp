#include "startup/prepara_base_acceso.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/schema.h"
#include "services/carta_web.h"
#include "services/programa_servidor.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_moneda.h"
#include "startup/datos_varios.h"
#include "startup/scripts_sql.h"
#include "core/rutas_ficheros.h"
#include "core/sondas_base.h"
#include "platform/statement_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <new>

namespace tpv {

namespace {

// Creates the table as the schema files declare it, when the database lacks it.
void creaTablaDelEsquema(DataConnection &c, const QString &nombre)
{
    for (const db::SchemaTable &t : db::currentSchema())
        if (t.name.compare(nombre, Qt::CaseInsensitive) == 0)
            db::applySchema(c.session(), {t});
}

struct ParametroPeru {
    const char *codigo;
    const char *valor;
    const char *descripcion;
};

const ParametroPeru kParametrosPeru[] = {
    {"P_NOMCOMERCIAL", "MI EMPRESA", "NOMBRE COMERCIAL PERU"},
    {"P_EMPDIRECCION", "LIMA", "DIRECCION PERU"},
    {"P_DISTRITO", "LIMA", "DISTRITO PERU"},
    {"P_DEPARTAMENTO", "", "DEPARTAMENTO PERU"},
    {"P_TIPO_OP", "0101", "CODIGO TIPO OPERACION PERU"},
    {"P_CODANEXO", "0000", "CODIGO DOMICILIO FISCAL PERU"},
    {"P_GUIAREM", "", "NUMERO GUIA REMISION PERU"},
    {"P_DETRACCION_CTABN", "00-000-000000", "NUMERO CUENTA DETRACTORA PERU"},
    {"P_DETRACCION_COD", "037", "CODIGO DE BIENES PERU"},
    {"P_DETRACCION_PORCENT", "12", "PORCENTAJE DETRACCION PERU"},
};

// One step: its failure goes to the day log and the next step runs. Out of
// memory is the start form's to handle.
void pasoPreparaBaseAcceso(App &app, const std::function<void()> &accion)
{
    IntentaPaso<std::bad_alloc>(app, QString(), accion);
}

// The updater chosen for the waiting scripts: the main one, else the
// web-menu one, else the receipt connector's. Its folder and its log file.
struct Actualizador {
    QString carpeta;
    QString programa;
    QString log;
};

Actualizador eligeActualizador(App &app)
{
    if (ExisteActualizadorBaseDatos(app))
        return {QStringLiteral("servidor/databaseupdater"), QStringLiteral("databaseupdater.exe"),
                QStringLiteral("servidor/databaseupdater/log.txt")};
    if (QFileInfo(RutaEnCarpetaPrograma(app, QStringLiteral("CartaWeb/servidor/databaseupdater/DatabaseUpdater.exe"))).isFile())
        return {QStringLiteral("CartaWeb/servidor/databaseupdater"), QStringLiteral("DatabaseUpdater.exe"),
                QStringLiteral("cartavirtual/CartaWeb/servidor/databaseupdater/log.txt")};
    return {QStringLiteral("ConectorRecever/databaseupdater"), QStringLiteral("DatabaseUpdater.exe"),
            QStringLiteral("ConectorRecever/databaseupdater/log.txt")};
}

// The site's launcher of the updater in the program folder, or "".
QString buscaLanzador(App &app)
{
    const QFileInfoList ficheros = QDir(DameRutaPrograma(app)).entryInfoList(QDir::Files | QDir::Executable);
    for (const QFileInfo &f : ficheros)
        if (f.completeBaseName().compare(QLatin1String(kLanzadorActualizador), Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return QString();
}

void entregaScriptsActualizador(App &app)
{
    // The Windows batch of older installations is never run here.
    const QString bat = RutaEnCarpetaPrograma(app, QStringLiteral("RevisarParametrosWeb.bat"));
    if (QFileInfo::exists(bat))
        QFile::remove(bat);
    const Actualizador act = eligeActualizador(app);
    const QString log = RutaEnCarpetaPrograma(app, act.log);
    if (QFileInfo::exists(log))
        QFile::remove(log);
    const QString lanzador = buscaLanzador(app);
    if (lanzador.isEmpty()) {
        EscribeLog(app, QStringLiteral("No existe el lanzador del actualizador de base de datos (RevisarParametrosWeb)"));
        return;
    }
    const auto &aj = app.state<AjustesConexion>();
    // The values go as separate arguments: nothing stored becomes a command.
    IniciaProceso(app, lanzador,
                  {RutaEnCarpetaPrograma(app, act.carpeta + u'/' + act.programa), aj.ServidorSql, aj.NombreBase,
                   DameRutaPrograma(app) + QStringLiteral("/sql_script")},
                  RutaEnCarpetaPrograma(app, act.carpeta));
    Espera(1000);
}

void preparaPeru(App &app)
{
    DataConnection &c1 = BasePrincipal(app);
    pasoPreparaBaseAcceso(app, [&] {
        if (!ExisteTabla(app, QStringLiteral("DatosVarios")))
            creaTablaDelEsquema(c1, QStringLiteral("DatosVarios"));
    });
    bool creada = false;
    pasoPreparaBaseAcceso(app, [&] {
        if (!ExisteTabla(app, QStringLiteral("ImporteTexto"))) {
            creaTablaDelEsquema(c1, QStringLiteral("ImporteTexto"));
            creada = true;
        }
    });
    if (creada) {
        for (const ParametroPeru &p : kParametrosPeru)
            pasoPreparaBaseAcceso(app, [&] {
                c1.execute(TPV_SQL("INSERT INTO parametros (codigo, valor, descripcion) VALUES (?, ?, ?)"),
                           {QString::fromLatin1(p.codigo), QString::fromLatin1(p.valor), QString::fromLatin1(p.descripcion)});
            });
        pasoPreparaBaseAcceso(app, [&] { c1.execute(TPV_SQL("UPDATE Clientes SET FAX = 'RUC'")); });
    }
    pasoPreparaBaseAcceso(app, [&] { LeeDatosVarios(app); });
}

} // namespace

void PreparaBaseAcceso(App &app)
{
    if (!app.state<AjustesConexion>().EsSqlServer) {
        pasoPreparaBaseAcceso(app, [&] { EjecutaScriptsSql(app, 0); });
        return;
    }
    pasoPreparaBaseAcceso(app, [&] {
        if (EjecutaScriptsActualizador(app)) {
            entregaScriptsActualizador(app);
        } else {
            for (short tipo : {1, 2, 3, 4, 5})
                EjecutaScriptsSql(app, tipo);
        }
    });
    pasoPreparaBaseAcceso(app, [&] {
        if (!ExisteCarpetaWeb(app, true))
            return;
        if (!DameProcedimientosAlmacenados(app, QStringLiteral("insertlines")))
            EscribeLog(app, QStringLiteral("Falta procedimientos almacenados en la base de datos. Las tablets web no "
                                           "funcionaran . Solicite los ficheros al distribuidor. "));
        ArrancaProgramaServidor(app, QStringLiteral("servidor"), QStringLiteral("dozudarizir.exe"), QString(), true);
    });
    pasoPreparaBaseAcceso(app, [&] { EjecutaScriptsSql(app, 0); });
    pasoPreparaBaseAcceso(app, [&] {
        if (!ExisteConectorRecever(app))
            return;
        EscribeLog(app, QStringLiteral("Esta la carpeta recever"));
        ArrancaProgramaServidor(app, QStringLiteral("conectorrecever"), QStringLiteral("conectorrecever.exe"), QString(),
                                true);
    });
    if (app.state<ParametrosMoneda>().TipoMoneda == QLatin1String("SOL"))
        preparaPeru(app);
}

} // namespace tpv
