#include "core/data_environment.h"
#include "core/mensajes.h"
#include "state/ajustes_conexion.h"
#include "core/sondas_base.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using tpv::test::TestApp;

class SondasBaseTest : public tpv::test::AppTest {};

TEST_P(SondasBaseTest, TableProbesAnswerWithoutRaisingOrLogging)
{
    // Parametros is empty in a fresh database: empty tables exist too.
    EXPECT_TRUE(tpv::ExisteTabla(t.app(), QStringLiteral("Parametros")));
    EXPECT_TRUE(tpv::ExisteTabla(t.app(), QStringLiteral("parametros")));
    EXPECT_FALSE(tpv::ExisteTabla(t.app(), QStringLiteral("NoHayTalTabla")));
    // Not an identifier: refused before it reaches the database.
    EXPECT_FALSE(tpv::ExisteTabla(t.app(), QStringLiteral("Parametros; DROP TABLE Parametros")));
    EXPECT_FALSE(tpv::ExisteTabla(t.app(), QString()));
    EXPECT_TRUE(db().tableExists(QStringLiteral("Parametros")));

    // The emergency connection, closed: false; open on the same database: true.
    auto &de = t->state<tpv::DataEnvironment>();
    EXPECT_FALSE(tpv::ExisteTablaEmergencias(t.app(), QStringLiteral("Parametros")));
    de.Connection4().setConnectionString(connectionString());
    de.Connection4().open();
    EXPECT_TRUE(tpv::ExisteTablaEmergencias(t.app(), QStringLiteral("Parametros")));
    EXPECT_FALSE(tpv::ExisteTablaEmergencias(t.app(), QStringLiteral("12")));
    EXPECT_TRUE(de.Connection4().isOpen());

    // A closed main connection: false, nothing raised.
    de.Connection1().close();
    EXPECT_FALSE(tpv::ExisteTabla(t.app(), QStringLiteral("Parametros")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("log_050324.dat")));
}

TEST_P(SondasBaseTest, DatabaseFileCheckIsTrueOnTheServerWhateverThePath)
{
    if (!isServer())
        GTEST_SKIP() << "server only";
    EXPECT_TRUE(tpv::CompruebaBaseDatosMdb(t.app(), QStringLiteral("/no/existe/base.mdb")));
}

TPV_ENGINE_TEST_SUITE(SondasBaseTest);

tpv::db::ConnectionString nuevoFichero(const QString &ruta, const QString &clave)
{
    auto cs = tpv::db::ConnectionString::desktop(ruta, clave);
    cs.setValue(QStringLiteral("Create"), QStringLiteral("True"));
    return cs;
}

TEST(CompruebaBaseDatosMdb, MissingFileIsFalseWithoutNotice)
{
    TestApp t;
    EXPECT_FALSE(tpv::CompruebaBaseDatosMdb(t.app(), t.folder().file(QStringLiteral("falta.mdb"))));
}

TEST(CompruebaBaseDatosMdb, GoodFileOpensAndConnection4IsLeftClosed)
{
    TestApp t;
    const QString ruta = t.folder().file(QStringLiteral("base.mdb"));
    {
        auto c = tpv::db::openConnection(nuevoFichero(ruta, t->state<tpv::AjustesConexion>().ClaveBasesDatos));
        c->execute(QStringLiteral("CREATE TABLE prueba (a int)"));
    }
    EXPECT_TRUE(tpv::CompruebaBaseDatosMdb(t.app(), ruta));
    EXPECT_FALSE(t->state<tpv::DataEnvironment>().Connection4().isOpen());
}

TEST(CompruebaBaseDatosMdb, DamagedFileShowsTheNoticeOnceAndIsFalse)
{
    TestApp t;
    const QString ruta = t.folder().file(QStringLiteral("rota.mdb"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("rota.mdb"), QByteArray(4096, 'x')));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_FALSE(tpv::CompruebaBaseDatosMdb(t.app(), ruta));
    EXPECT_EQ(aviso, QStringLiteral("La base de datos ") + ruta + QStringLiteral(" esta dañada y no se puede recuperar"));
    EXPECT_FALSE(t->state<tpv::DataEnvironment>().Connection4().isOpen());
}

TEST(CompruebaBaseDatosMdb, FileWithAnotherPasswordIsDamaged)
{
    TestApp t;
    const QString ruta = t.folder().file(QStringLiteral("otra.mdb"));
    {
        auto c = tpv::db::openConnection(nuevoFichero(ruta, QStringLiteral("otra;clave")));
        c->execute(QStringLiteral("CREATE TABLE prueba (a int)"));
    }
    t.dialogs().expect(QStringLiteral("FrmMensaje"), tpv::platform::ScriptedDialogs::accept());
    EXPECT_FALSE(tpv::CompruebaBaseDatosMdb(t.app(), ruta));
    // With the right password (holding a ';') it opens.
    t->state<tpv::AjustesConexion>().ClaveBasesDatos = QStringLiteral("otra;clave");
    EXPECT_TRUE(tpv::CompruebaBaseDatosMdb(t.app(), ruta));
}

} // namespace
