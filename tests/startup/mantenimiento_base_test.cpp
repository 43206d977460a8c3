// The main database shrunk, and put back from the backup the program made
// of it, on either engine.
#include "startup/mantenimiento_base.h"

#include "startup/base_offline.h"

#include "platform/database_backup.h"
#include "platform/schema.h"
#include "state/ajustes_conexion.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class MantenimientoBaseTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(copias.isValid());
    }
    int bonos(db::Connection &c)
    {
        return int(c.query(QStringLiteral("SELECT COUNT(*) AS n FROM Bonos")).integer(QStringLiteral("n")));
    }
    void bono(const char *tarjeta)
    {
        db().execute(QStringLiteral("INSERT INTO Bonos (CodigoTarjeta) VALUES (?)"), {QString::fromLatin1(tarjeta)});
    }

    QTemporaryDir copias;
};

TEST_P(MantenimientoBaseTest, TheBackupComesBackWholeAndAMissingOneIsToldAndChangesNothing)
{
    bono("1");
    const db::ConnectionString cs = db::ConnectionString::parse(connectionString());
    const QString copia = copias.filePath(QStringLiteral("copia"));
    if (isServer())
        db::dumpPostgresDatabase(cs, copia);
    else
        db::backupSqliteFile(cs.path(), cs.password(), copia);
    bono("2");
    CompactaBaseSqlPrincipal(t.app(), QString());
    ASSERT_EQ(bonos(db()), 2);

    QString titulo;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        titulo = d.windowTitle();
        d.accept();
    });
    const QString base = isServer() ? cs.libpqParams().value(QStringLiteral("dbname")) : cs.path();
    t->state<AjustesConexion>().ClaveBasesDatos = cs.password();
    EXPECT_FALSE(RestauraBaseDatos(t.app(), copias.filePath(QStringLiteral("no_existe")), base));
    EXPECT_EQ(titulo, QStringLiteral("Error al restaurar datos"));
    EXPECT_EQ(bonos(db()), 2);

    ASSERT_TRUE(RestauraBaseDatos(t.app(), copia, base));
    if (isServer()) {
        EXPECT_EQ(bonos(db()), 1);
    } else {
        // The desktop file is replaced whole: a session opened after it sees the copy.
        const auto nueva = db::openConnection(db::ConnectionString::desktop(cs.path(), cs.password()));
        EXPECT_EQ(bonos(*nueva), 1);
    }
}

TPV_ENGINE_TEST_SUITE(MantenimientoBaseTest);

// The start-up's normalisation of a server database of the desktop layout:
// the budgets' FechaHora, the installation's script run once line by line,
// the per-table line tables and movcajab dropped, never one of the
// program's own tables. On the desktop engine it does nothing.
class NormalizacionTest : public test::AppTest
{
protected:
    // The database is shared with the suite's next tests: what a case
    // changed in its layout is put back.
    void TearDown() override
    {
        if (isServer()) {
            for (const char *sql : {"DROP TABLE IF EXISTS norma_uno", "DROP TABLE IF EXISTS norma_dos",
                                    "DROP TABLE IF EXISTS \"12\"", "DROP TABLE IF EXISTS movcajab",
                                    "ALTER TABLE rapidoshorario ALTER COLUMN HoraFin TYPE time(0) USING NULL"})
                db().execute(QString::fromLatin1(sql));
            db::applySchema(db());
        }
        AppTest::TearDown();
    }
    bool existe(const QString &tabla)
    {
        try {
            db().query(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"));
            return true;
        } catch (const db::DbError &) {
            return false;
        }
    }
    bool conFechaHora()
    {
        return db().columnNames(QStringLiteral("presupuesto")).contains(QStringLiteral("fechahora"), Qt::CaseInsensitive);
    }
    // A database of the desktop layout: a line table for floor table 12,
    // table movcajab, budgets without FechaHora, and a script whose lines
    // are an empty one, a refused one and two good ones.
    void basePlana()
    {
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar) VALUES ('12', '000')"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar) VALUES ('Bonos', '000')"));
        db().execute(QStringLiteral("CREATE TABLE \"12\" (codigo text)"));
        db().execute(QStringLiteral("CREATE TABLE movcajab (codigo text)"));
        db().execute(QStringLiteral("ALTER TABLE presupuesto DROP COLUMN FechaHora"));
        t.folder().write(QStringLiteral("normalizar_sql_server.txt"),
                         QByteArrayLiteral("CREATE TABLE norma_uno (a int)\n\nNO ES SQL\r\nCREATE TABLE norma_dos (a int)\n"));
    }
};

TEST_P(NormalizacionTest, ADesktopLayoutIsNormalisedOnceAndAServerLayoutIsLeftAlone)
{
    if (!isServer()) {
        t.folder().write(QStringLiteral("normalizar_sql_server.txt"), QByteArrayLiteral("CREATE TABLE norma_uno (a int)\n"));
        CompruebaNormalizacion(t.app());
        EXPECT_TRUE(t.folder().exists(QStringLiteral("normalizar_sql_server.txt")));
        EXPECT_FALSE(existe(QStringLiteral("norma_uno")));
        return;
    }
    // The server layout: nothing runs, the script stays for later.
    t.folder().write(QStringLiteral("normalizar_sql_server.txt"), QByteArrayLiteral("CREATE TABLE norma_uno (a int)\n"));
    CompruebaNormalizacion(t.app());
    EXPECT_TRUE(t.folder().exists(QStringLiteral("normalizar_sql_server.txt")));
    EXPECT_FALSE(existe(QStringLiteral("norma_uno")));

    // Hours kept in another type than time: the normalisation runs.
    basePlana();
    db().execute(QStringLiteral("ALTER TABLE rapidoshorario ALTER COLUMN HoraFin TYPE timestamp(0) USING NULL"));
    CompruebaNormalizacion(t.app());
    EXPECT_TRUE(existe(QStringLiteral("norma_uno")));
    EXPECT_TRUE(existe(QStringLiteral("norma_dos")));  // after the refused line
    EXPECT_FALSE(t.folder().exists(QStringLiteral("normalizar_sql_server.txt")));
    EXPECT_FALSE(existe(QStringLiteral("\"12\"")));
    EXPECT_FALSE(existe(QStringLiteral("movcajab")));
    EXPECT_TRUE(existe(QStringLiteral("Bonos")));  // a table number naming a table of the program
    EXPECT_TRUE(conFechaHora());
}

TEST_P(NormalizacionTest, AMissingOpenTableStoreNormalisesAndComesBack)
{
    if (!isServer())
        GTEST_SKIP() << "the normalisation is the server's";
    basePlana();
    db().execute(QStringLiteral("DROP TABLE mesas"));
    CompruebaNormalizacion(t.app());
    EXPECT_TRUE(existe(QStringLiteral("norma_dos")));
    EXPECT_FALSE(existe(QStringLiteral("movcajab")));
    EXPECT_TRUE(existe(QStringLiteral("mesas")));
    EXPECT_TRUE(conFechaHora());
}

TPV_ENGINE_TEST_SUITE(NormalizacionTest);

} // namespace
} // namespace tpv
