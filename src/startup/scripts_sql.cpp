/*
 * Runs the SQL script files waiting in the program folder against the main database, and answers
 * whether a named type, function, view or procedure exists there. One short number ties the parts
 * together: it picks the subfolder, the catalogue query, the drop statement and the log text. A
 * script is used up by its success, so what a run leaves in the folder is what failed or could not
 * be deleted. A file has to carry the name of the object it creates, since that is the name looked
 * up and dropped.
 */
#include "startup/scripts_sql.h"

#include "core/ficheros_carpeta.h"
#include "core/base_principal.h"
#include "state/ajustes_conexion.h"
#include "core/sondas_base.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/registro_diario.h"
#include "core/puntero_raton.h"
#include "core/rutas_ficheros.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tpv {

namespace {

// The subfolder of sql_script for a kind; "" for the folder itself.
QString subcarpeta(short tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("TYPES");
    case 2: return QStringLiteral("functions");
    case 4: return QStringLiteral("View");
    case 5: return QStringLiteral("Procedure");
    default: return QString();
    }
}

// The server object kind a script of that kind creates, and the catalogue
// query that tells whether one of that name exists.
struct ClaseObjeto {
    QString drop;    // %1: the object's name
    // Takes the name as its one parameter and answers a row whose column n is the count.
    QString existe;
    QString borrado;  // the day-log line after a drop, before the name
};

// The two statements take the name in different ways: the query binds it as a parameter, while the
// drop has it written into its text. Whoever fills %1 must therefore check the name first.
ClaseObjeto claseObjeto(short tipo)
{
    switch (tipo) {
    case 1:
        return {TPV_SQL_SERVIDOR_PLANTILLA("DROP TYPE IF EXISTS %1", "tpv_muestra"),
                TPV_SQL_SERVIDOR("SELECT count(*) AS n FROM pg_type t JOIN pg_namespace s ON s.oid = t.typnamespace "
                                 "WHERE s.nspname = current_schema() AND lower(t.typname) = lower(CAST(? AS text))"),
                QStringLiteral(" Borrado type ")};
    case 2:
        return {TPV_SQL_SERVIDOR_PLANTILLA("DROP FUNCTION IF EXISTS %1", "tpv_muestra"),
                TPV_SQL_SERVIDOR("SELECT count(*) AS n FROM information_schema.routines WHERE routine_schema = current_schema() "
                                 "AND routine_type = 'FUNCTION' AND lower(routine_name) = lower(CAST(? AS text))"),
                QStringLiteral(" Borrado funcion ")};
    case 4:
        return {TPV_SQL_SERVIDOR_PLANTILLA("DROP VIEW IF EXISTS %1", "tpv_muestra"),
                TPV_SQL_SERVIDOR("SELECT count(*) AS n FROM information_schema.views WHERE table_schema = current_schema() "
                                 "AND lower(table_name) = lower(CAST(? AS text))"),
                QStringLiteral(" Borrado VISTA ")};
    // Kinds 0, 3 and 5 all land here: a script lying directly in sql_script is taken for a
    // procedure.
    default:
        return {TPV_SQL_SERVIDOR_PLANTILLA("DROP PROCEDURE IF EXISTS %1", "tpv_muestra"),
                TPV_SQL_SERVIDOR("SELECT count(*) AS n FROM information_schema.routines WHERE routine_schema = current_schema() "
                                 "AND routine_type = 'PROCEDURE' AND lower(routine_name) = lower(CAST(? AS text))"),
                QStringLiteral(" Borrado proc ")};
    }
}

} // namespace

namespace {

bool existeObjeto(App &app, short tipo, const QString &nombre)
{
    if (!app.state<AjustesConexion>().EsSqlServer)
        return false;
    // The count can pass one, as each overload of a function has its own catalogue row; hence the
    // test for more than zero.
    return BasePrincipal(app).execute(claseObjeto(tipo).existe, {nombre}).integer(QStringLiteral("n")) > 0;
}

} // namespace

bool ExisteTipoSql(App &app, const QString &nombre) { return existeObjeto(app, 1, nombre); }
bool ExisteFuncionSql(App &app, const QString &nombre) { return existeObjeto(app, 2, nombre); }
bool ExisteVistaSql(App &app, const QString &nombre) { return existeObjeto(app, 4, nombre); }
bool ExisteProcedimientoAlmacenado(App &app, const QString &nombre) { return existeObjeto(app, 5, nombre); }

// The function query is sent only when no procedure was found. An error in either query ends as
// false, so false does not prove that the name is free.
bool DameProcedimientosAlmacenados(App &app, const QString &nombre)
{
    try {
        return ExisteProcedimientoAlmacenado(app, nombre) || ExisteFuncionSql(app, nombre);
    } catch (const std::exception &) {
        return false;
    }
}

bool ExisteActualizadorBaseDatos(App &app)
{
    return QFileInfo(RutaEnCarpetaPrograma(app, QStringLiteral("servidor/databaseupdater/databaseupdater.exe"))).isFile();
}

bool EjecutaScriptsActualizador(App &app)
{
    if (!QFileInfo(RutaEnCarpetaPrograma(app, QStringLiteral("CARTAWEB/servidor/databaseupdater/databaseupdater.exe")))
             .isFile())
        return false;
    return CarpetaTieneFicheros(RutaEnCarpetaPrograma(app, QStringLiteral("sql_script/procedure")));
}

void EjecutaScriptsSql(App &app, short tipo)
{
    const QString raiz = RutaEnCarpetaPrograma(app, QStringLiteral("sql_script"));
    QDir().mkpath(raiz);
    // The four subfolders are made whichever kind this call runs; mkpath also succeeds when the
    // folder is already there.
    for (short k : {1, 2, 4, 5})
        QDir().mkpath(RutaEnCarpetaPrograma(app, QStringLiteral("sql_script/") + subcarpeta(k)));
    const QString sub = subcarpeta(tipo);
    const QDir carpeta(sub.isEmpty() ? raiz : RutaEnCarpetaPrograma(app, QStringLiteral("sql_script/") + sub));
    // The list is fixed before the first script runs, so a file added during the run waits for the
    // next call. Name order lets one script build on an earlier one, as "01_a.sql" runs before
    // "02_b.sql".
    const QStringList ficheros = carpeta.entryList(QDir::Files, QDir::Name);
    if (ficheros.isEmpty()) {
        PonPunteroNormal();
        return;
    }

    // Asked for only once there is a file to run, so an empty folder does not need the database.
    DataConnection &c1 = BasePrincipal(app);
    const bool servidor = app.state<AjustesConexion>().EsSqlServer;
    for (const QString &fichero : ficheros) {
        // The screen is painted between two scripts; a key pressed
        // meanwhile waits, so the login is not entered twice.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QString ruta = carpeta.filePath(fichero);
        // Each file has its own try: a failure is logged and the loop goes on with the next file.
        try {
            QFile f(ruta);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error("no se puede leer");
            const QString texto = QString::fromUtf8(f.readAll());
            f.close();
            // Only the last suffix is cut: "ventas.sql" gives "ventas", "ventas.dia.sql" gives
            // "ventas.dia".
            const QString objeto = QFileInfo(fichero).completeBaseName();
            // The drop and the new object go together or not at all: a
            // script that fails leaves the object it was to replace.
            db::Transaction tx(c1.session());
            if (tipo == 4)
                EscribeLog(app, QStringLiteral("Existe vista ") + objeto);
            // Only a plain name is ever built into the drop statement.
            if (servidor && EsNombreTablaValido(objeto)) {
                // A file whose name does not pass the check skips the lookup and the drop, yet its
                // script still runs below; it must then cope by itself with an object that already
                // exists.
                const ClaseObjeto clase = claseObjeto(tipo);
                const db::Recordset rs = c1.execute(clase.existe, {objeto});
                if (rs.integer(QStringLiteral("n")) > 0) {
                    c1.session().executeScript(clase.drop.arg(objeto));
                    EscribeLog(app, clase.borrado + objeto);
                }
            }
            c1.session().executeScript(texto);
            tx.commit();
            // Deleted only after the commit, as a script removed earlier would be lost if the
            // commit failed. A file that cannot be deleted stays and is run again by the next
            // call.
            QFile::remove(ruta);
        } catch (const std::exception &) {
            EscribeLog(app, QStringLiteral("Fallo al añadir ") + fichero);
        }
    }
    PonPunteroNormal();
}

} // namespace tpv
