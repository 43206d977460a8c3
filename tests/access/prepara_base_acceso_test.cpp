#include "startup/prepara_base_acceso.h"
#include "core/registro_diario.h"
#include "platform/schema.h"
#include "platform/wait.h"
#include "startup/datos_varios.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_moneda.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class PreparaBaseAccesoTest : public test::AppTest
{
protected:
    // Objects a test made stay out of the next test's database.
    void TearDown() override
    {
        // IF EXISTS covers the tests that make no view and those that stopped before making one.
        for (const char *vista : {"vista_uno", "vista_dos"})
            db().execute(QStringLiteral("DROP VIEW IF EXISTS ") + QString::fromUtf8(vista));
        if (isServer()) {
            db().execute(QStringLiteral("DROP TABLE IF EXISTS DatosVarios"));
            // Only the test that drops ImporteTexto itself sets the flag. For the others the
            // schema's own table stays in place.
            if (rehaceEsquema)
                db().execute(QStringLiteral("DROP TABLE IF EXISTS ImporteTexto"));
            // Both belong to the schema: the next test finds them again.
            db::applySchema(db());
        }
        // The base tear-down comes last because the statements above still need db().
        EngineTest::TearDown();
    }
    // Writes a file below the test folder. The ASSERT ends only this helper: after a failed write
    // the calling test is marked failed but runs on.
    void escribe(const QString &nombre, const QByteArray &texto, bool ejecutable = false)
    {
        ASSERT_TRUE(t.folder().write(nombre, texto));
        if (ejecutable)
            QFile::setPermissions(t.folder().file(nombre), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool existe(const QString &nombre) { return QFile::exists(t.folder().file(nombre)); }
    // Probes the view by reading its column uno, so a test view must have that column. A DbError
    // of whatever cause counts as no view.
    bool hayVista(const char *vista)
    {
        try {
            db().query(QStringLiteral("SELECT uno FROM ") + QString::fromUtf8(vista));
            return true;
        } catch (const db::DbError &) {
            return false;
        }
    }
    // Reads the whole log of the test clock's day. A log that cannot be opened gives an empty
    // string, so a contains() check fails instead of stopping the test.
    QString registro()
    {
        QFile log(DameRutaLogDiario(t.app(), t->clock().today()));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    // Waits for a file a started program writes.
    QByteArray esperaFichero(const QString &nombre)
    {
        // The file exists as soon as the program opens it, before its text is complete, hence the
        // extra pause before reading. Running out of time is not reported here: the empty result
        // makes the caller's comparison fail.
        platform::waitUntil([&] { return existe(nombre); }, 5000, 20);
        platform::sleepKeepingAlive(100);
        return t.folder().read(nombre).value_or(QByteArray());
    }
    // Set by a test before it drops ImporteTexto and read by TearDown. Each test gets a new
    // fixture, so it starts false again.
    bool rehaceEsquema = false;
};

// Scripts lying directly in sql_script run on every engine. The good one is deleted after running,
// while the bad one is logged and stays on disk without keeping the good one from running.
TEST_P(PreparaBaseAccesoTest, LooseScriptsRunOnceAndAreRemoved)
{
    escribe(QStringLiteral("sql_script/vista_uno.sql"), "CREATE VIEW vista_uno AS SELECT 1 AS uno");
    escribe(QStringLiteral("sql_script/mala.sql"), "CREATE ESTO NO ES SQL");
    PreparaBaseAcceso(t.app());
    EXPECT_TRUE(hayVista("vista_uno"));
    EXPECT_FALSE(existe(QStringLiteral("sql_script/vista_uno.sql")));
    EXPECT_TRUE(existe(QStringLiteral("sql_script/mala.sql")));
    EXPECT_TRUE(registro().contains(QStringLiteral("Fallo al añadir mala.sql")));
    // A second accept finds nothing more to run.
    PreparaBaseAcceso(t.app());
    EXPECT_TRUE(hayVista("vista_uno"));
}

TEST_P(PreparaBaseAccesoTest, ScriptFoldersRunOnlyOnTheServer)
{
    escribe(QStringLiteral("sql_script/view/vista_dos.sql"), "CREATE VIEW vista_dos AS SELECT 2 AS uno");
    PreparaBaseAcceso(t.app());
    // The two checks mirror each other: on the server the view exists and its file is gone,
    // elsewhere there is no view and the file is untouched.
    EXPECT_EQ(hayVista("vista_dos"), isServer());
    EXPECT_EQ(existe(QStringLiteral("sql_script/view/vista_dos.sql")), !isServer());
    if (!isServer())
        return;
    // A new version replaces the view of the same name.
    escribe(QStringLiteral("sql_script/view/vista_dos.sql"), "CREATE VIEW vista_dos AS SELECT 3 AS uno");
    PreparaBaseAcceso(t.app());
    // A plain CREATE VIEW fails while the name is taken, so reading 3 instead of 2 shows that the
    // old view was dropped first.
    EXPECT_EQ(db().query(QStringLiteral("SELECT uno FROM vista_dos")).integer(QStringLiteral("uno")), 3);
    EXPECT_TRUE(registro().contains(QStringLiteral("Existe vista vista_dos")));
    EXPECT_TRUE(registro().contains(QStringLiteral(" Borrado VISTA vista_dos")));
}

TEST_P(PreparaBaseAccesoTest, PeruvianSolesGetTheirFiscalTablesAndParametersOnce)
{
    if (!isServer())
        GTEST_SKIP() << "the fiscal tables are made on the server only";
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre) VALUES ('1', '1', 'CLIENTE')"));
    // An unescaped underscore in LIKE matches any character, so a code such as PUERTO would be
    // counted along with P_DETRACCION_COD.
    const QString parametrosPeru = QStringLiteral("SELECT count(*) AS n FROM parametros WHERE codigo LIKE 'P\\_%' ESCAPE '\\'");

    // The schema's ImporteTexto is there: no parameter rows, customers untouched.
    PreparaBaseAcceso(t.app());
    EXPECT_EQ(db().query(parametrosPeru).integer(QStringLiteral("n")), 0);
    EXPECT_TRUE(t->state<DatosVarios>().Leidos);

    // Set before the drop, so that TearDown restores the table even if a later step ends the test.
    rehaceEsquema = true;
    db().execute(QStringLiteral("DROP TABLE ImporteTexto"));
    PreparaBaseAcceso(t.app());
    // The missing table is what sets off the work: with it there the count was 0, now it is 10.
    // The last call below must leave 10, not 20.
    EXPECT_EQ(db().query(parametrosPeru).integer(QStringLiteral("n")), 10);
    // The value is compared as text because its leading zero counts.
    EXPECT_EQ(db().query(QStringLiteral("SELECT valor FROM parametros WHERE codigo = 'P_DETRACCION_COD'"))
                  .text(QStringLiteral("valor")),
              QStringLiteral("037"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT fax FROM Clientes")).text(QStringLiteral("fax")), QStringLiteral("RUC"));
    PreparaBaseAcceso(t.app());
    EXPECT_EQ(db().query(parametrosPeru).integer(QStringLiteral("n")), 10);
}

TEST_P(PreparaBaseAccesoTest, WebMenuServerProgramIsRestartedAtEveryAccept)
{
    if (!isServer())
        GTEST_SKIP() << "companion programs are started with the server database only";
    escribe(QStringLiteral("web/html/index.html"), "");
    // The script appends, so a second start would leave two lines. Its path is relative, so the
    // file lands in servidor only if the program starts in its own folder.
    escribe(QStringLiteral("servidor/dozudarizir.exe"), "#!/bin/sh\necho arrancado >> arranques.txt\n", true);
    PreparaBaseAcceso(t.app());
    EXPECT_EQ(esperaFichero(QStringLiteral("servidor/arranques.txt")), QByteArray("arrancado\n"));
    EXPECT_TRUE(registro().contains(QStringLiteral("Falta procedimientos almacenados en la base de datos.")));
}

TEST_P(PreparaBaseAccesoTest, WaitingProceduresGoToTheUpdaterThroughTheSiteLauncher)
{
    if (!isServer())
        GTEST_SKIP() << "the updater works on the server database only";
    t->state<AjustesConexion>().ServidorSql = QStringLiteral("servidor; rm -rf /");
    t->state<AjustesConexion>().NombreBase = QStringLiteral("ventas");
    escribe(QStringLiteral("CARTAWEB/servidor/databaseupdater/databaseupdater.exe"), "");
    escribe(QStringLiteral("sql_script/procedure/insertlines.sql"), "CREATE PROCEDURE p() LANGUAGE sql AS $$ $$");

    // Without the launcher nothing runs and the scripts wait.
    PreparaBaseAcceso(t.app());
    EXPECT_TRUE(registro().contains(QStringLiteral("No existe el lanzador del actualizador")));
    EXPECT_TRUE(existe(QStringLiteral("sql_script/procedure/insertlines.sql")));

    escribe(QStringLiteral("RevisarParametrosWeb.sh"), "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > args.txt\n", true);
    PreparaBaseAcceso(t.app());
    // The launcher writes one argument per line. The last newline adds an empty element, so four
    // arguments give a list of five, and the size check guards the indexes used below.
    const QList<QByteArray> args = esperaFichero(QStringLiteral("CARTAWEB/servidor/databaseupdater/args.txt")).split('\n');
    ASSERT_GE(args.size(), 4);
    EXPECT_TRUE(args[0].endsWith("CARTAWEB/servidor/databaseupdater/databaseupdater.exe")) << args[0].toStdString();
    EXPECT_EQ(args[1], QByteArray("servidor; rm -rf /"));  // one argument, never a command
    EXPECT_EQ(args[2], QByteArray("ventas"));
    EXPECT_TRUE(args[3].endsWith("/sql_script"));
    EXPECT_TRUE(existe(QStringLiteral("sql_script/procedure/insertlines.sql")));

    // With the main updater installed too, the main one is started, and
    // its old log is removed first.
    escribe(QStringLiteral("servidor/databaseupdater/databaseupdater.exe"), "");
    escribe(QStringLiteral("servidor/databaseupdater/log.txt"), "anterior");
    PreparaBaseAcceso(t.app());
    const QList<QByteArray> principal = esperaFichero(QStringLiteral("servidor/databaseupdater/args.txt")).split('\n');
    ASSERT_GE(principal.size(), 4);
    EXPECT_TRUE(principal[0].endsWith("servidor/databaseupdater/databaseupdater.exe")) << principal[0].toStdString();
    // The CARTAWEB path ends in the same text, so the check above would pass for either updater.
    // This one tells them apart.
    EXPECT_FALSE(principal[0].contains("CARTAWEB")) << principal[0].toStdString();
    EXPECT_FALSE(existe(QStringLiteral("servidor/databaseupdater/log.txt")));
}

TPV_ENGINE_TEST_SUITE(PreparaBaseAccesoTest);

} // namespace
} // namespace tpv
