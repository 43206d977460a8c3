/*
 * Checks the connection and settings helpers against real database files, a test server and small
 * files on disk. The ConexionesTest cases run once per engine: they open a numbered connection of
 * DataEnvironment through a helper or directly, then read back its state, its session and the
 * strings kept in EstadoConexiones. Marker tables tell which database a connection ended on, and
 * temporary tables tell which session it holds. The remaining tests need no engine parameter; they
 * set AjustesConexion or write files into the folder of a TestApp, call one helper and compare the
 * result. Every test builds its own TestApp, so remembered strings and files do not pass from one
 * test to the next.
 */
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "state/ajustes_conexion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using tpv::AjustesConexion;
using tpv::DataEnvironment;
using tpv::EstadoConexiones;

// A desktop database file of its own, with one table to tell it apart.
QString creaFicheroDesktop(tpv::App &app, const QString &ruta, const QString &tabla)
{
    // The extra key lets the open create a file that is not there yet. The same string without it
    // is what the tests use to get a failed open on a missing file.
    auto conn = tpv::db::openConnection(tpv::CadenaConexionBaseDatos(app, ruta) + QStringLiteral(";Create=True"));
    conn->executeScript(QStringLiteral("CREATE TABLE %1 (x INTEGER)").arg(tabla));
    // Closed before returning, so the caller's own open does not compete with this session for the
    // file.
    conn->close();
    return ruta;
}

// ------------------------------------------------------------ connections

class ConexionesTest : public tpv::test::EngineTest
{
protected:
    tpv::test::TestApp t;
    DataEnvironment &de() { return t->state<DataEnvironment>(); }
    // Always a desktop file, even when the suite runs on the server, so switching to it there also
    // changes engine. Call it at most once per test: a second call would run the same CREATE TABLE
    // on the same file.
    QString otraBase()
    {
        return tpv::CadenaConexionBaseDatos(
            t.app(), creaFicheroDesktop(t.app(), t.folder().file(QStringLiteral("otra.db")), QStringLiteral("SoloOtra")));
    }
};

TEST_P(ConexionesTest, EmptyTextBeforeAnyStringLeavesTheMainConnectionClosed)
{
    t.connectMain(connectionString());  // opened by other means
    // Empty text means "use the remembered string". connectMain did not go through this helper, so
    // none is remembered, and the connection that was open must end closed instead of staying as
    // it was.
    tpv::ReabreConexionPrincipal(t.app(), QString());
    EXPECT_EQ(de().Connection1().state(), 0);
    tpv::ReabreConexionRecordada(t.app());
    EXPECT_EQ(de().Connection1().state(), 0);
}

TEST_P(ConexionesTest, ReopeningSwitchesDatabasesAndRemembersTheString)
{
    const QString otra = otraBase();
    tpv::ReabreConexionPrincipal(t.app(), otra);
    ASSERT_EQ(de().Connection1().state(), 1);
    // The marker table proves which file is open; the state alone would also be 1 if the old
    // connection had been left in place.
    EXPECT_TRUE(de().Connection1().session().tableExists(QStringLiteral("SoloOtra")));

    // Open on the other database: ends open on the test database.
    tpv::ReabreConexionPrincipal(t.app(), connectionString());
    ASSERT_EQ(de().Connection1().state(), 1);
    EXPECT_EQ(de().Connection1().engine(), engine());
    EXPECT_FALSE(de().Connection1().session().tableExists(QStringLiteral("SoloOtra")));
    // The string remembered is the last one passed in, not the first.
    EXPECT_EQ(t->state<EstadoConexiones>().CadenaConexionPrincipal, connectionString());

    // The remembered string, from closed.
    tpv::CierraConexionPrincipal(t.app());
    EXPECT_EQ(de().Connection1().state(), 0);
    tpv::CierraConexionPrincipal(t.app());  // already closed: nothing
    // Closing must not forget the string: this call gets no text and still has to come back on the
    // test database.
    tpv::ReabreConexionRecordada(t.app());
    ASSERT_EQ(de().Connection1().state(), 1);
    EXPECT_EQ(de().Connection1().engine(), engine());
}

TEST_P(ConexionesTest, ReopeningOnTheSameStringGivesAFreshSession)
{
    tpv::ReabreConexionPrincipal(t.app(), connectionString());
    // Leaves a row uncommitted on purpose. The reopen below is on the same string, so a helper
    // that skipped the work because nothing changed would keep this transaction alive.
    de().Connection1().beginTrans();
    de().Connection1().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (?, ?)"),
                               {QStringLiteral("7"), QStringLiteral("sin confirmar")});
    tpv::ReabreConexionPrincipal(t.app(), QString());
    ASSERT_EQ(de().Connection1().state(), 1);
    EXPECT_FALSE(de().Connection1().session().inTransaction());
    // Zero rows shows that the insert of box 7 went away with the old session and was not
    // committed by the reopen.
    EXPECT_EQ(tpv::EjecutaConsulta(t.app(), QStringLiteral("SELECT ncaja FROM Cajas")).recordCount(), 0);
}

TEST_P(ConexionesTest, UnreachableDatabaseEndsClosedWithoutError)
{
    // Starts from an open connection, so the closed state at the end shows that a failed reopen
    // does not fall back to the earlier database.
    tpv::ReabreConexionPrincipal(t.app(), connectionString());
    // The server case names a database that does not exist; the desktop case names a file that was
    // never created, without the key that would create it.
    const QString inalcanzable = isServer()
                                     ? QStringLiteral("Provider=PostgreSQL;Database=tpv_no_existe_nunca")
                                     : tpv::CadenaConexionBaseDatos(t.app(), t.folder().file(QStringLiteral("no.db")));
    tpv::ReabreConexionPrincipal(t.app(), inalcanzable);
    EXPECT_EQ(de().Connection1().state(), 0);
}

TEST_P(ConexionesTest, EmergencyConnectionIsTheSevenKeepingItsOwnString)
{
    // The main connection goes to the other database first, so the two remembered strings differ
    // and a mix-up between them would show below.
    tpv::ReabreConexionPrincipal(t.app(), otraBase());
    tpv::ReabreConexionEmergencias(t.app(), connectionString());
    ASSERT_EQ(de().Connection7().state(), 1);
    EXPECT_EQ(de().Connection7().engine(), engine());
    EXPECT_EQ(t->state<EstadoConexiones>().CadenaConexionEmergencias, connectionString());
    EXPECT_NE(t->state<EstadoConexiones>().CadenaConexionPrincipal, connectionString());
    // Empty text here falls back on the emergency string, kept apart from the main one.
    tpv::ReabreConexionEmergencias(t.app(), QString());
    EXPECT_EQ(de().Connection7().state(), 1);
}

TEST_P(ConexionesTest, EjecutaConsultaReturnsAWholeResultAndRaisesErrors)
{
    t.connectMain(connectionString());
    de().Connection1().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Barra'), "
                                              "('2', 'Terraza')"));
    tpv::db::Recordset rs = tpv::EjecutaConsulta(t.app(), QStringLiteral("SELECT * FROM Cajas ORDER BY ncaja"));
    // The rows are deleted while the recordset is still held. It must still report 2 and move to
    // the last one, which works only if the result was fetched whole, not read from the table on
    // demand.
    de().Connection1().execute(QStringLiteral("DELETE FROM Cajas"));
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveLast();
    // The name is asked for in lower case although the insert spells it DescripcionCaja, so
    // looking up a column must not depend on letter case.
    EXPECT_EQ(rs.text(QStringLiteral("descripcioncaja")), QStringLiteral("Terraza"));
    EXPECT_THROW(tpv::EjecutaConsulta(t.app(), QStringLiteral("SELECT * FROM NoExiste")), tpv::db::DbError);
}

TEST_P(ConexionesTest, EjecutaSentenciaIgnoresEmptyAndInvalidTextAndKeepsTheTransaction)
{
    tpv::EjecutaSentencia(t.app(), QString());           // closed and empty: nothing
    tpv::EjecutaSentencia(t.app(), QStringLiteral("x"));  // closed: ignored
    t.connectMain(connectionString());
    tpv::EjecutaSentencia(t.app(), QString());
    // A statement the engine rejects must not throw here, unlike EjecutaConsulta, which raises
    // DbError.
    tpv::EjecutaSentencia(t.app(), QStringLiteral("ALTER TABLE NoExiste ADD COLUMN x INTEGER"));

    de().Connection1().beginTrans();
    tpv::EjecutaSentencia(t.app(), QStringLiteral("INSERT INTO Cajas (ncaja) VALUES ('1')"));
    // PostgreSQL refuses further statements in a transaction once one has failed, so the failure
    // has to be undone on its own. Otherwise the insert of '2' would be lost and the count after
    // the commit would not be 2.
    tpv::EjecutaSentencia(t.app(), QStringLiteral("INSERT INTO Cajas (ncaja) VALUES ('1')"));  // duplicate key
    tpv::EjecutaSentencia(t.app(), QStringLiteral("INSERT INTO Cajas (ncaja) VALUES ('2')"));
    de().Connection1().commitTrans();
    EXPECT_EQ(tpv::EjecutaConsulta(t.app(), QStringLiteral("SELECT ncaja FROM Cajas")).recordCount(), 2);
}

// A session opened ahead is waited for only on the string it was opened
// for and only until it is done; open() then takes it.
TEST_P(ConexionesTest, OpeningAheadIsPendingOnlyOnItsOwnStringUntilDone)
{
    tpv::DataConnection &c = de().Connection3();
    // A desktop file held by another session keeps the open from ending
    // until that session lets go.
    const QString cadena = connectionString() + (isServer() ? QString() : QStringLiteral(";Busy Timeout=30000"));
    // The string must match the one given to openAhead below, busy timeout included, because a
    // pending open counts only for its own string.
    c.setConnectionString(cadena);
    EXPECT_FALSE(c.openingAhead());
    std::unique_ptr<tpv::db::Connection> otra;
    if (!isServer()) {
        otra = database().openAnother();
        // The exclusive lock keeps the background open waiting, which makes "still pending"
        // certain on the desktop engine. The server has no such lock, so there the open may
        // already be done and the first check is skipped.
        otra->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    c.openAhead(cadena);
    if (otra) {
        EXPECT_TRUE(c.openingAhead());
    }
    // Moving to another string hides the pending open without ending it; setting the first string
    // again brings it back into view.
    c.setConnectionString(otraBase());
    EXPECT_FALSE(c.openingAhead());
    c.setConnectionString(cadena);
    if (otra)
        otra->executeScript(QStringLiteral("COMMIT"));
    // Polls for at most 30 seconds, the same span as the busy timeout, so an open that never ends
    // fails the test instead of hanging it.
    const QDeadlineTimer plazo(30000);
    while (c.openingAhead() && !plazo.hasExpired())
        QThread::msleep(2);
    EXPECT_FALSE(c.openingAhead());
    c.open();
    EXPECT_TRUE(c.session().tableExists(QStringLiteral("Cajas")));
    EXPECT_FALSE(c.openingAhead());
}

// A session closed for its callers but kept is the one the next open on
// the same string takes (its temporary table is still there); another
// string, or a transaction left open, gets a session of its own.
TEST_P(ConexionesTest, ASessionKeptAtCloseIsTakenByTheNextOpenOnItsString)
{
    tpv::DataConnection &c = de().Connection3();
    // A temporary table is visible only to the session that created it, so being able to read it
    // identifies the session, not just the database.
    const auto tieneTemporal = [&c] {
        try {
            c.session().query(QStringLiteral("SELECT n FROM guardada")).recordCount();
            return true;
        } catch (const tpv::db::DbError &) {
            return false;
        }
    };
    c.setConnectionString(connectionString());
    c.open();
    c.session().execute(QStringLiteral("CREATE TEMP TABLE guardada (n INTEGER)"));
    c.closeKeepingSession();
    EXPECT_FALSE(c.isOpen());
    c.open();
    EXPECT_TRUE(tieneTemporal());

    // Second round: the kept session belongs to the first string, so opening on another must not
    // hand it over.
    c.closeKeepingSession();
    c.setConnectionString(otraBase());
    c.open();
    EXPECT_FALSE(tieneTemporal());
    c.close();

    c.setConnectionString(connectionString());
    c.open();
    // Creating the table again also shows that this is a new session: in the one kept earlier the
    // name would already be taken.
    c.session().execute(QStringLiteral("CREATE TEMP TABLE guardada (n INTEGER)"));
    // With a transaction open the session must not be reused, or the next caller would inherit
    // unfinished work.
    c.beginTrans();
    c.closeKeepingSession();
    EXPECT_FALSE(c.isOpen());
    c.open();
    EXPECT_FALSE(tieneTemporal());
    EXPECT_FALSE(c.inTransaction());
    c.close();
}

// The TEST_P bodies above get their engine from this instantiation; without one they would have no
// cases to run.
TPV_ENGINE_TEST_SUITE(ConexionesTest);

// ------------------------------------------------------- hotel database

TEST(AbreBaseDatosMdb, KeepsTheFirstPathAndEndsOpenOnTheLast)
{
    tpv::test::TestApp t;
    const QString a = creaFicheroDesktop(t.app(), t.folder().file(QStringLiteral("hotelA.db")), QStringLiteral("SoloA"));
    const QString b = creaFicheroDesktop(t.app(), t.folder().file(QStringLiteral("hotelB.db")), QStringLiteral("SoloB"));
    tpv::CierraBaseDatosMdb(t.app());  // closed: nothing

    tpv::AbreBaseDatosMdb(t.app(), a);
    // Opened without closing first: the connection moves on to the second file, while
    // RutaBaseHotel stays on the first.
    tpv::AbreBaseDatosMdb(t.app(), b);
    auto &hotel = t->state<DataEnvironment>().Connection3();
    EXPECT_EQ(t->state<EstadoConexiones>().RutaBaseHotel, a);
    ASSERT_EQ(hotel.state(), 1);
    EXPECT_TRUE(hotel.session().tableExists(QStringLiteral("SoloB")));
    // Null means the stack of override cursors is empty, so every cursor set while opening has
    // been restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    tpv::CierraBaseDatosMdb(t.app());
    EXPECT_EQ(hotel.state(), 0);
}

TEST(AbreBaseDatosMdb, MissingFileRaisesAndPutsTheCursorBack)
{
    tpv::test::TestApp t;
    EXPECT_THROW(tpv::AbreBaseDatosMdb(t.app(), t.folder().file(QStringLiteral("no.db"))), tpv::db::DbError);
    EXPECT_EQ(t->state<DataEnvironment>().Connection3().state(), 0);
    // The cursor has to be restored on the exception path too, or the application would keep it
    // after the error.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(CadenaConexionBaseDatos, BuildsTheDesktopStringWithTheInstallationPassword)
{
    tpv::test::TestApp t;
    t->state<AjustesConexion>().ClaveBasesDatos = QStringLiteral("clave");
    // Backslashes in the path come out as forward slashes: \\servidor\datos becomes
    // //servidor/datos. The text is compared exactly, including the space after the semicolon.
    EXPECT_EQ(tpv::CadenaConexionBaseDatos(t.app(), QStringLiteral("\\\\servidor\\datos\\hotel.mdb")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=//servidor/datos/hotel.mdb; "
                             "Jet OLEDB:DataBase Password=clave"));
}

TEST(CadenaConexionBaseDatos, APathOrPasswordCannotAddKeys)
{
    tpv::test::TestApp t;
    t->state<AjustesConexion>().ClaveBasesDatos = QStringLiteral("a;Provider=PostgreSQL");
    // Path and password both carry semicolons and key=value text, and the path has quotes too.
    // Building and then parsing must return each value whole, with no Host key and the engine
    // unchanged.
    const QString ruta = QStringLiteral("/datos/x.db;Provider=PostgreSQL;Host=otro \"y\"");
    const auto cs = tpv::db::ConnectionString::parse(tpv::CadenaConexionBaseDatos(t.app(), ruta));
    EXPECT_EQ(cs.engine(), tpv::db::Engine::SQLite);
    EXPECT_EQ(cs.path(), ruta);
    EXPECT_EQ(cs.password(), QStringLiteral("a;Provider=PostgreSQL"));
    EXPECT_FALSE(cs.contains(QStringLiteral("host")));
}

// ------------------------------------------------------------ small files

TEST(LeePrimeraLineaFichero, FirstLineOrTheDefault)
{
    tpv::test::TestApp t;
    auto &f = t.folder();
    f.write(QStringLiteral("dos.txt"), "1500\r\nsegunda\r\n");
    f.write(QStringLiteral("vacia.txt"), "\r\n1500\r\n");
    f.write(QStringLiteral("nada.txt"), "");
    f.write(QStringLiteral("sinfin.txt"), "ultima");
    // The byte F1 is ñ in the Windows Latin code page and is not valid UTF-8 here. The literal is
    // split because the following "a" would otherwise be read as part of the hex escape.
    f.write(QStringLiteral("ansi.txt"), "Ca\xf1" "a\n");
    const QString d = QStringLiteral("defecto");
    EXPECT_EQ(tpv::LeePrimeraLineaFichero(f.file(QStringLiteral("dos.txt")), d), QStringLiteral("1500"));
    // A blank first line gives the default; the search does not go on to the 1500 on the second
    // line.
    EXPECT_EQ(tpv::LeePrimeraLineaFichero(f.file(QStringLiteral("vacia.txt")), d), d);
    EXPECT_EQ(tpv::LeePrimeraLineaFichero(f.file(QStringLiteral("nada.txt")), d), d);
    EXPECT_EQ(tpv::LeePrimeraLineaFichero(f.file(QStringLiteral("sinfin.txt")), d), QStringLiteral("ultima"));
    EXPECT_EQ(tpv::LeePrimeraLineaFichero(f.file(QStringLiteral("ansi.txt")), d), QStringLiteral("Caña"));
    EXPECT_EQ(tpv::LeePrimeraLineaFichero(f.file(QStringLiteral("no.txt")), d), d);
    EXPECT_EQ(tpv::LeePrimeraLineaFichero(f.path(), d), d);  // a folder
    EXPECT_EQ(tpv::LeePrimeraLineaFichero(QString(), d), d);
}

TEST(LeePuertoSql, PortFileOrThePostgreSqlPort)
{
    // The same first-line rule applied to the port: a blank first line gives 5432 even though 6000
    // follows. Text that is not a number is kept, in capitals.
    const struct {
        const char *contenido;  // nullptr: no file
        const char *puerto;
    } casos[] = {{nullptr, "5432"}, {"\r\n6000\r\n", "5432"}, {"6543\r\n", "6543"}, {"uno", "UNO"}};
    for (const auto &c : casos) {
        // A new application per case, so a file written for one case cannot be found by the next.
        tpv::test::TestApp t;
        if (c.contenido)
            t.folder().write(QStringLiteral("SQL_PUERTO_ventas.DAT"), c.contenido);
        tpv::LeePuertoSql(t.app());
        EXPECT_EQ(t->state<EstadoConexiones>().PuertoSql, QString::fromUtf8(c.puerto)) << (c.contenido ? c.contenido : "-");
    }
}

TEST(LeeInstanciaSql, InstanceFileInCapitalsOrCreatedWithTheDefault)
{
    tpv::test::TestApp t;
    t.folder().write(QStringLiteral("SQL_INSTANCIA_ventas.DAT"), "tpvbar\r\n");
    tpv::LeeInstanciaSql(t.app());
    // The stored value carries a leading backslash, ready to follow a server name, while the file
    // holds the bare name.
    EXPECT_EQ(t->state<EstadoConexiones>().InstanciaSql, QStringLiteral("\\TPVBAR"));

    tpv::test::TestApp nueva;
    tpv::LeeInstanciaSql(nueva.app());
    EXPECT_EQ(nueva->state<EstadoConexiones>().InstanciaSql, QStringLiteral("\\SQLEXPRESS"));
    const auto creado = nueva.folder().read(QStringLiteral("SQL_INSTANCIA_ventas.DAT"));
    ASSERT_TRUE(creado.has_value());
    // The file created holds the name without the backslash, on a single line, so reading it later
    // gives the same value as the default.
    EXPECT_EQ(QString::fromUtf8(*creado).trimmed(), QStringLiteral("SQLEXPRESS"));
    EXPECT_EQ(creado->count('\n'), 1);

    tpv::test::TestApp vacia;  // empty first line: the default
    vacia.folder().write(QStringLiteral("SQL_INSTANCIA_ventas.DAT"), "");
    tpv::LeeInstanciaSql(vacia.app());
    EXPECT_EQ(vacia->state<EstadoConexiones>().InstanciaSql, QStringLiteral("\\SQLEXPRESS"));
}

TEST(ExisteCarpetaDatos, LocalOrAnExistingFolder)
{
    tpv::test::TestApp t;
    t.folder().write(QStringLiteral("Datos/base.db"), "x");
    EXPECT_TRUE(tpv::ExisteCarpetaDatos(QStringLiteral("local")));
    EXPECT_TRUE(tpv::ExisteCarpetaDatos(QStringLiteral("LOCAL")));
    EXPECT_TRUE(tpv::ExisteCarpetaDatos(t.folder().file(QStringLiteral("Datos"))));
    EXPECT_TRUE(tpv::ExisteCarpetaDatos(t.folder().file(QStringLiteral("DATOS\\"))));  // as the settings write it
    // The path exists but is a file, which does not count as a data folder.
    EXPECT_FALSE(tpv::ExisteCarpetaDatos(t.folder().file(QStringLiteral("Datos/base.db"))));
    EXPECT_FALSE(tpv::ExisteCarpetaDatos(t.folder().file(QStringLiteral("Otra"))));
    EXPECT_FALSE(tpv::ExisteCarpetaDatos(QString()));
}

TEST(DameDirFichero, NameOfTheFileFound)
{
    tpv::test::TestApp t;
    t.folder().write(QStringLiteral("Datos/Ventas.db"), "x");
    const QString datos = t.folder().file(QStringLiteral("Datos"));
    EXPECT_EQ(tpv::DameDirFichero(datos + QStringLiteral("/Ventas.db")), QStringLiteral("Ventas.db"));
    // The answer is the name as it is on disk, not as it was asked for; folder and file are
    // matched in any letter case and with either slash.
    EXPECT_EQ(tpv::DameDirFichero(t.folder().file(QStringLiteral("DATOS\\VENTAS.DB"))), QStringLiteral("Ventas.db"));
    // A wildcard is accepted and gives the name of the file that matches.
    EXPECT_EQ(tpv::DameDirFichero(datos + QStringLiteral("/*.DB")), QStringLiteral("Ventas.db"));
    EXPECT_EQ(tpv::DameDirFichero(datos + QStringLiteral("/Otra.db")), QString());
    EXPECT_EQ(tpv::DameDirFichero(datos), QString());  // a folder is not a file
    EXPECT_EQ(tpv::DameDirFichero(QStringLiteral("/no/existe/nunca/x.db")), QString());
    EXPECT_EQ(tpv::DameDirFichero(QString()), QString());
}

class ExisteFicheroBaseDatosTest : public testing::Test
{
protected:
    tpv::test::TestApp t;
    };

TEST_F(ExisteFicheroBaseDatosTest, ProgramFolderForLocal)
{
    t.folder().write(QStringLiteral("Ventas.db"), "x");
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    t->state<AjustesConexion>().NombreBase = QStringLiteral("Ventas.db");
    EXPECT_TRUE(tpv::ExisteFicheroBaseDatos(t.app()));
    t->state<AjustesConexion>().NombreBase = QStringLiteral("Otra.db");
    EXPECT_FALSE(tpv::ExisteFicheroBaseDatos(t.app()));
}

TEST_F(ExisteFicheroBaseDatosTest, AlwaysFalseOnTheServer)
{
    // Same file and settings as the local case that returns true, so only the server flag can turn
    // the answer to false.
    t.folder().write(QStringLiteral("Ventas.db"), "x");
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    t->state<AjustesConexion>().NombreBase = QStringLiteral("Ventas.db");
    t->state<AjustesConexion>().EsSqlServer = true;
    EXPECT_FALSE(tpv::ExisteFicheroBaseDatos(t.app()));
}

TEST_F(ExisteFicheroBaseDatosTest, DataFolderThenTheSecondFolderInCapitals)
{
    t.folder().write(QStringLiteral("servidor/Ventas.db"), "x");
    t.folder().write(QStringLiteral("copia/Ventas.db"), "x");
    t->state<AjustesConexion>().NombreBase = QStringLiteral("Ventas.db");
    t->state<AjustesConexion>().RutaServidorDatos = t.folder().file(QStringLiteral("servidor")) + u'/';
    EXPECT_TRUE(tpv::ExisteFicheroBaseDatos(t.app()));

    // The first folder no longer exists and no second one is set, so the file lying in copia is
    // not found until RutaSecundaria points there.
    t->state<AjustesConexion>().RutaServidorDatos = t.folder().file(QStringLiteral("caida")) + u'/';
    EXPECT_FALSE(tpv::ExisteFicheroBaseDatos(t.app()));
    // The folder's own name in capitals: the temporary folder above it is
    // the machine's, whose other letter cases may exist too.
    t->state<AjustesConexion>().RutaSecundaria = t.folder().file(QStringLiteral("COPIA")) + u'/';
    EXPECT_TRUE(tpv::ExisteFicheroBaseDatos(t.app()));
}

TEST_F(ExisteFicheroBaseDatosTest, NameCannotLeaveItsFolder)
{
    t.folder().write(QStringLiteral("fuera.db"), "x");
    // Writing a file makes the datos folder exist, so the false below is due to the name and not
    // to a missing folder.
    t.folder().write(QStringLiteral("datos/.keep"), "");
    t->state<AjustesConexion>().RutaServidorDatos = t.folder().file(QStringLiteral("datos")) + u'/';
    // Joined as plain text this would be datos/../fuera.db, which does exist, so the name has to
    // be held to its folder for the result to be false.
    t->state<AjustesConexion>().NombreBase = QStringLiteral("../fuera.db");
    EXPECT_FALSE(tpv::ExisteFicheroBaseDatos(t.app()));
}

} // namespace
