/*
 * Exercises the probes that ask whether a table exists or a database file can be opened, and
 * checks that they answer with a value instead of raising. The parameterised tests run per engine
 * on the fixture's application and database; the plain ones make their own TestApp and real files
 * in its folder: missing, foreign, damaged, locked or read-only. The file check goes through
 * Connection4 with the password kept in AjustesConexion, tells a failed open once as the text of a
 * FalloFicheroBase, and leaves the connection closed. Dialogs are therefore scripted before the
 * call that shows them.
 */
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "state/ajustes_conexion.h"
#include "core/sondas_base.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QFile>
#include <QProcess>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using tpv::test::TestApp;

class SondasBaseTest : public tpv::test::AppTest {};

// The steps share one application, so their order counts: the main connection is closed last
// because the earlier probes need it open, and the log is looked for after them.
TEST_P(SondasBaseTest, TableProbesAnswerWithoutRaisingOrLogging)
{
    // Parametros is empty in a fresh database: empty tables exist too.
    EXPECT_TRUE(tpv::ExisteTabla(t.app(), QStringLiteral("Parametros")));
    EXPECT_TRUE(tpv::ExisteTabla(t.app(), QStringLiteral("parametros")));
    EXPECT_FALSE(tpv::ExisteTabla(t.app(), QStringLiteral("NoHayTalTabla")));
    // Not an identifier: refused before it reaches the database.
    EXPECT_FALSE(tpv::ExisteTabla(t.app(), QStringLiteral("Parametros; DROP TABLE Parametros")));
    EXPECT_FALSE(tpv::ExisteTabla(t.app(), QString()));
    // Still there, so the text with the DROP in it was not run as a statement.
    EXPECT_TRUE(db().tableExists(QStringLiteral("Parametros")));

    // The emergency connection, closed: false; open on the same database: true.
    auto &de = t->state<tpv::DataEnvironment>();
    EXPECT_FALSE(tpv::ExisteTablaEmergencias(t.app(), QStringLiteral("Parametros")));
    // Connection4 now points at the fixture's own database, so the table name that gave false
    // while it was closed gives true.
    de.Connection4().setConnectionString(connectionString());
    de.Connection4().open();
    EXPECT_TRUE(tpv::ExisteTablaEmergencias(t.app(), QStringLiteral("Parametros")));
    EXPECT_FALSE(tpv::ExisteTablaEmergencias(t.app(), QStringLiteral("12")));
    // A name that gives false does not cost the connection: it stays open for the next probe.
    EXPECT_TRUE(de.Connection4().isOpen());

    // A closed main connection: false, nothing raised.
    de.Connection1().close();
    EXPECT_FALSE(tpv::ExisteTabla(t.app(), QStringLiteral("Parametros")));
    // The day log is named by day, month and year, here 5 March 2024; no such file means that none
    // of the probes above wrote a line.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("log_050324.dat")));
}

TEST_P(SondasBaseTest, DatabaseFileCheckIsTrueOnTheServerWhateverThePath)
{
    // On a desktop engine the path does count, as the missing-file test below shows, so the
    // expectation holds for the server alone.
    if (!isServer())
        GTEST_SKIP() << "server only";
    EXPECT_TRUE(tpv::CompruebaBaseDatosMdb(t.app(), QStringLiteral("/no/existe/base.mdb")));
}

TPV_ENGINE_TEST_SUITE(SondasBaseTest);

// Create=True lets openConnection make a file that does not exist yet. An empty clave gives a
// plain SQLite file; otherwise the file opens only with that same key.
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
        // The inner block ends the connection before the check, so the check opens a finished
        // file. The key comes from the settings, where the check takes its own.
        auto c = tpv::db::openConnection(nuevoFichero(ruta, t->state<tpv::AjustesConexion>().ClaveBasesDatos));
        c->execute(QStringLiteral("CREATE TABLE prueba (a int)"));
    }
    EXPECT_TRUE(tpv::CompruebaBaseDatosMdb(t.app(), ruta));
    EXPECT_FALSE(t->state<tpv::DataEnvironment>().Connection4().isOpen());
}

TEST(CompruebaBaseDatosMdb, AFileThatDoesNotOpenIsToldAsWhatItIsOnceAndIsFalse)
{
    TestApp t;
    const QString clave = t->state<tpv::AjustesConexion>().ClaveBasesDatos;
    ASSERT_FALSE(clave.isEmpty());
    // The connection ends with the lambda, so the file is closed when its path is returned and can
    // then be overwritten through QFile.
    const auto nuestra = [&](const QString &nombre) {
        const QString ruta = t.folder().file(nombre);
        auto c = tpv::db::openConnection(nuevoFichero(ruta, clave));
        c->execute(QStringLiteral("CREATE TABLE prueba (a int)"));
        c->execute(QStringLiteral("INSERT INTO prueba VALUES (1)"));
        return ruta;
    };
    // Another program's plain SQLite file.
    {
        auto c = tpv::db::openConnection(nuevoFichero(t.folder().file(QStringLiteral("ajena.db")), QString()));
        c->execute(QStringLiteral("CREATE TABLE clientes (id int)"));
    }
    // One of ours with its first page overwritten past the salt.
    const QString rota = nuestra(QStringLiteral("rota.mdb"));
    {
        QFile f(rota);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Bytes 100 to 2099 are replaced and the first 100 stay. The formula gives the same bytes
        // on each run, beginning 13, 151, 38, so the damage does not vary.
        f.seek(100);
        QByteArray basura(2000, '\0');
        for (int i = 0; i < basura.size(); ++i)
            basura[i] = char((i * 7919 + 13) % 251);
        f.write(basura);
    }
    ASSERT_TRUE(t.folder().write(QStringLiteral("texto.mdb"), QByteArray(4096, 'x')));
    const struct {
        const char *nombre;
        tpv::FalloFicheroBase fallo;
    } casos[] = {
        {"texto.mdb", tpv::FalloFicheroBase::OtroPrograma},
        {"ajena.db", tpv::FalloFicheroBase::OtroPrograma},
        {"rota.mdb", tpv::FalloFicheroBase::Danado},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = t.folder().file(QString::fromLatin1(c.nombre));
        // A new list for each file: comparing it with a one-element list checks both the wording
        // and that the notice came exactly once.
        QStringList avisos;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            avisos << t->state<tpv::EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        EXPECT_FALSE(tpv::CompruebaBaseDatosMdb(t.app(), ruta));
        EXPECT_EQ(avisos, QStringList{tpv::TextoFalloFicheroBase(c.fallo, ruta)});
        EXPECT_FALSE(t->state<tpv::DataEnvironment>().Connection4().isOpen());
    }
    EXPECT_TRUE(tpv::TextoFalloFicheroBase(tpv::FalloFicheroBase::SinPermiso, QStringLiteral("/x/base.mdb"))
                    .startsWith(QStringLiteral("No se puede abrir /x/base.mdb: permiso denegado.")));
}

TEST(DiagnosticaFicheroBase, ALockHeldByAnotherProcessIsTold)
{
    TestApp t;
    const QString ruta = t.folder().file(QStringLiteral("bloqueada.mdb"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("bloqueada.mdb"), QByteArray(4096, 'x')));
    // The lock has to come from a second process: POSIX record locks do not conflict within the
    // process that holds them, so one taken here would go unnoticed.
    QProcess otro;
    otro.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QStringLiteral("import fcntl,sys\nf=open(sys.argv[1],'r+b')\nfcntl.lockf(f,fcntl.LOCK_EX)\n"
                                                     "print('ya',flush=True)\nsys.stdin.read()"),
                ruta});
    ASSERT_TRUE(otro.waitForStarted(10000));
    // The child prints only after lockf returns, so its first output proves that the lock is held;
    // a started process alone does not.
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    // The lock outranks the contents: 4096 times 'x' is no database, yet the answer is Bloqueado.
    // With the third argument false the lock is not told and the same file is judged by its
    // contents.
    EXPECT_EQ(tpv::DiagnosticaFicheroBase(ruta, true), tpv::FalloFicheroBase::Bloqueado);
    EXPECT_EQ(tpv::DiagnosticaFicheroBase(ruta, true, false), tpv::FalloFicheroBase::OtroPrograma);
    // End of input lets the child's read return; it exits and the system drops its lock, so the
    // last diagnosis gets as far as the contents.
    otro.closeWriteChannel();
    otro.waitForFinished(5000);
    EXPECT_EQ(tpv::DiagnosticaFicheroBase(ruta, true), tpv::FalloFicheroBase::OtroPrograma);
}

TEST(DiagnosticaFicheroBase, AFileWithoutTheRightToWriteItIsNoPermission)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "run as root: permission bits do not stop root's reads and writes";
    TestApp t;
    const QString ruta = t.folder().file(QStringLiteral("solo_lectura.mdb"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("solo_lectura.mdb"), QByteArray(4096, 'x')));
    // The contents alone would give OtroPrograma, as in the lock test; the missing write
    // permission is told first.
    QFile::setPermissions(ruta, QFile::ReadOwner);
    EXPECT_EQ(tpv::DiagnosticaFicheroBase(ruta, true), tpv::FalloFicheroBase::SinPermiso);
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
    // The settings still hold a different key, so the file cannot be read. One dialog is scripted
    // for this call and none for the second check, which succeeds.
    EXPECT_FALSE(tpv::CompruebaBaseDatosMdb(t.app(), ruta));
    // With the right password (holding a ';') it opens.
    t->state<tpv::AjustesConexion>().ClaveBasesDatos = QStringLiteral("otra;clave");
    EXPECT_TRUE(tpv::CompruebaBaseDatosMdb(t.app(), ruta));
}

} // namespace
