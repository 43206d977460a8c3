// The main database shrunk, and put back from the backup the program made
// of it, on either engine.
#include "startup/mantenimiento_base.h"

#include "platform/database_backup.h"
#include "state/ajustes_conexion.h"
#include "support/test_app.h"
#include "support/test_database.h"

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

} // namespace
} // namespace tpv
