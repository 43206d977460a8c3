// The stored-object scripts of the program folder's sql_script on the server.
#include "startup/scripts_sql.h"

#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include "core/puntero_raton.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ScriptsSqlTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().executeScript(QStringLiteral("CREATE OR REPLACE FUNCTION tpv_doble(x integer) RETURNS integer "
                                          "AS 'SELECT x * 2' LANGUAGE sql"));
    }
    void TearDown() override
    {
        db().executeScript(QStringLiteral("DROP FUNCTION IF EXISTS tpv_doble"));
        EngineTest::TearDown();
    }

    void script(const char *texto)
    {
        ASSERT_TRUE(t.folder().write(QStringLiteral("sql_script/functions/tpv_doble.sql"), texto));
    }
    int doble(int x)
    {
        return db().query(QStringLiteral("SELECT tpv_doble(%1) AS n").arg(x)).value(0).toInt();
    }
};

TEST_P(ScriptsSqlTest, AScriptThatFailsLeavesTheObjectItWasToReplace)
{
    script("CREATE FUNCTION tpv_doble(x integer RETURNS integer");  // broken
    EjecutaScriptsSql(t.app(), 2);
    EXPECT_EQ(doble(4), 8);
    EXPECT_TRUE(t.folder().exists(QStringLiteral("sql_script/functions/tpv_doble.sql")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo al añadir tpv_doble.sql")));

    script("CREATE FUNCTION tpv_doble(x integer) RETURNS integer AS 'SELECT x + x + 1' LANGUAGE sql");
    EjecutaScriptsSql(t.app(), 2);
    EXPECT_EQ(doble(4), 9);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("sql_script/functions/tpv_doble.sql")));
}

TEST_P(ScriptsSqlTest, EachKindOfStoredObjectIsFoundByItsNameInAnyCase)
{
    db().executeScript(QStringLiteral("CREATE OR REPLACE VIEW tpv_vista AS SELECT 1 AS uno"));
    db().executeScript(QStringLiteral("CREATE OR REPLACE PROCEDURE tpv_proc() LANGUAGE sql AS 'SELECT 1'"));
    db().executeScript(QStringLiteral("DROP TYPE IF EXISTS tpv_tipo; CREATE TYPE tpv_tipo AS (a integer)"));
    const struct {
        bool (*prueba)(App &, const QString &);
        const char *nombre;
        bool existe;
    } casos[] = {
        {ExisteFuncionSql, "TPV_Doble", true},   {ExisteFuncionSql, "tpv_proc", false},
        {ExisteProcedimientoAlmacenado, "tpv_proc", true}, {ExisteProcedimientoAlmacenado, "tpv_doble", false},
        {ExisteVistaSql, "TPV_VISTA", true},     {ExisteVistaSql, "tpv_doble", false},
        {ExisteTipoSql, "tpv_tipo", true},       {ExisteTipoSql, "tpv_nada", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.prueba(t.app(), QString::fromLatin1(c.nombre)), c.existe) << c.nombre;
    db().executeScript(QStringLiteral("DROP VIEW tpv_vista; DROP PROCEDURE tpv_proc; DROP TYPE tpv_tipo"));
}

// The login's question about a stored routine asks the database's own
// schema, as the script runs do: a routine of that name kept in another
// schema is not one the tills can call.
TEST_P(ScriptsSqlTest, TheLoginsRoutineTestLooksInTheDatabasesOwnSchema)
{
    db().executeScript(QStringLiteral("CREATE OR REPLACE PROCEDURE tpv_proc() LANGUAGE sql AS 'SELECT 1'"));
    db().executeScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS tpv_otro; "
                                      "CREATE OR REPLACE PROCEDURE tpv_otro.tpv_ajena() LANGUAGE sql AS 'SELECT 1'"));
    const struct {
        const char *nombre;
        bool existe;
    } casos[] = {{"TPV_PROC", true}, {"tpv_doble", true}, {"tpv_ajena", false}, {"tpv_nada", false}};
    for (const auto &c : casos)
        EXPECT_EQ(DameProcedimientosAlmacenados(t.app(), QString::fromLatin1(c.nombre)), c.existe) << c.nombre;
    db().executeScript(QStringLiteral("DROP PROCEDURE tpv_proc; DROP SCHEMA tpv_otro CASCADE"));
}

// A run paints the screen before each script (a call queued before it has
// run by its end) and leaves the default arrow, with scripts to apply or
// with none.
TEST_P(ScriptsSqlTest, ARunPaintsTheScreenAndEndsWithTheDefaultPointer)
{
    for (const bool conScript : {true, false}) {
        if (conScript)
            script("CREATE FUNCTION tpv_doble(x integer) RETURNS integer AS 'SELECT x * 2' LANGUAGE sql");
        bool pintada = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&pintada] { pintada = true; }, Qt::QueuedConnection);
        PonPunteroEspera();
        EjecutaScriptsSql(t.app(), 2);
        if (conScript) {
            EXPECT_TRUE(pintada);
        }
        EXPECT_FALSE(QGuiApplication::overrideCursor()) << conScript;
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(t.folder().exists(QStringLiteral("sql_script/functions/tpv_doble.sql")));
}

// A run on an empty folder makes the folder of every kind, each spelled as
// the scripts are delivered, and runs nothing.
TEST_P(ScriptsSqlTest, AnEmptyFolderGetsTheFolderOfEveryKind)
{
    QDir(t.folder().file(QStringLiteral("sql_script"))).removeRecursively();
    EjecutaScriptsSql(t.app(), 0);
    QStringList carpetas = QDir(t.folder().file(QStringLiteral("sql_script"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    carpetas.sort();
    EXPECT_EQ(carpetas, (QStringList{"Procedure", "TYPES", "View", "functions"}));
    EXPECT_EQ(doble(4), 8);
}

// The web-menu updater is to run the waiting scripts only when it is
// installed and the procedures' folder holds a file; the program's own
// updater is looked for on its own.
TEST_P(ScriptsSqlTest, TheUpdatersAreToldByTheirProgramsAndTheWaitingScripts)
{
    const QString web = QStringLiteral("CARTAWEB/servidor/databaseupdater/databaseupdater.exe");
    const QString propio = QStringLiteral("servidor/databaseupdater/databaseupdater.exe");
    const struct {
        const char *caso;
        QStringList ficheros;
        QStringList carpetas;
        bool ejecuta;
        bool existePropio;
    } casos[] = {
        {"nothing installed", {}, {}, false, false},
        {"web updater, no script folder", {web}, {}, false, false},
        {"web updater, empty script folder", {web}, {QStringLiteral("sql_script/procedure")}, false, false},
        {"web updater, one script", {web, QStringLiteral("sql_script/procedure/alta.sql")}, {}, true, false},
        {"own updater only, one script", {propio, QStringLiteral("sql_script/procedure/alta.sql")}, {}, false, true},
        {"both updaters, one script", {web, propio, QStringLiteral("sql_script/procedure/alta.sql")}, {}, true, true},
        {"names spelled as installed",
         {QStringLiteral("CartaWeb/servidor/DatabaseUpdater/DatabaseUpdater.exe"), QStringLiteral("sql_script/Procedure/alta.sql")},
         {},
         true,
         false},
    };
    for (const auto &c : casos) {
        for (const char *raiz : {"CartaWeb", "CARTAWEB", "servidor", "sql_script"})
            QDir(t.folder().file(QString::fromLatin1(raiz))).removeRecursively();
        for (const QString &f : c.ficheros)
            ASSERT_TRUE(t.folder().write(f, "x")) << c.caso;
        for (const QString &d : c.carpetas)
            ASSERT_TRUE(QDir().mkpath(t.folder().file(d))) << c.caso;
        EXPECT_EQ(EjecutaScriptsActualizador(t.app()), c.ejecuta) << c.caso;
        EXPECT_EQ(ExisteActualizadorBaseDatos(t.app()), c.existePropio) << c.caso;
    }
}

TPV_SERVER_TEST_SUITE(ScriptsSqlTest);

} // namespace
} // namespace tpv
