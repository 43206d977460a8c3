/*
 * Checks the column probes and the start-up upgrades that bring older databases to the present
 * tables. The upgrade fixtures begin with an empty database, build tables in an older shape, run
 * an upgrade through the till's connection and then read columns, rows and the day log. Two
 * sessions work on one database: db() belongs to the test and prepares it, while principal() is
 * the till's own. The same tests serve a server engine and a desktop file, and isServer() marks
 * where the two differ. Upgrades run at each start, so several tests run one twice to see that the
 * second pass keeps what is there.
 */
#include "core/data_environment.h"
#include "core/registro_diario.h"
#include "core/sondas_columnas.h"
#include "platform/schema.h"
#include "state/ajustes_caja.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include "core/mensajes.h"

#include <QDialog>
#include <optional>
#include <gtest/gtest.h>

namespace {

using tpv::db::DbError;
using tpv::db::Recordset;

// Names are lowered because the engines report them differently: PostgreSQL folds unquoted names
// to lower case, while SQLite keeps them as written. The order of the columns is kept, so lists
// can be compared whole.
QStringList columnas(tpv::db::Connection &c, const QString &tabla)
{
    QStringList out;
    for (const QString &n : c.columnNames(tabla))
        out << n.toLower();
    return out;
}

// ---------------------------------------------------------------- probes

class SondasColumnasTest : public tpv::test::AppTest
{
protected:
    bool existe(const char *campo, const char *tabla)
    {
        return tpv::ExisteCampoEnTabla(t.app(), QString::fromLatin1(campo), QString::fromLatin1(tabla));
    }
};

TEST_P(SondasColumnasTest, MainDatabaseProbeFindsColumnsInAnyCaseAndAnswersFalseOnAnyError)
{
    EXPECT_TRUE(existe("Codigo", "MaestroArticulos"));
    EXPECT_TRUE(existe("descripciontactil", "maestroarticulos"));
    EXPECT_TRUE(existe("CLAVEWEB", "Operadores"));
    EXPECT_FALSE(existe("NoHay", "MaestroArticulos"));
    EXPECT_FALSE(existe("Codigo", "NoHayTabla"));
    // Only plain names reach the statement.
    EXPECT_FALSE(existe("Codigo FROM Operadores; DROP TABLE Cajas; --", "Operadores"));
    EXPECT_FALSE(existe("Codigo", "Cajas; DROP TABLE Cajas"));
    // Both names above carried a DROP for this table, so its presence shows that neither ran.
    EXPECT_TRUE(db().tableExists(QStringLiteral("Cajas")));

    // With the connection closed, the same question that was answered true at the start now gives
    // false. A false answer from this probe therefore does not prove that the column is missing.
    t->state<tpv::DataEnvironment>().Connection1().close();
    EXPECT_FALSE(existe("Codigo", "MaestroArticulos"));
}

// The counterpart for the settings file makes errors visible: a closed connection or a name
// containing a quote throws, and false is left for a column or table that is not there.
TEST_P(SondasColumnasTest, SettingsFileProbeComparesInCapitalsAndLetsErrorsThrough)
{
    auto &local = t->state<tpv::DataEnvironment>().Connection2();
    // Create=true lets open() make the file, which does not exist yet; the probe before that call
    // meets a closed connection and must throw.
    local.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Create=true")
                                  .arg(t.folder().path() + QStringLiteral("/ParametrosLocales.mdb")));
    EXPECT_THROW(tpv::ExisteCampoEnBaseLocal(t.app(), QStringLiteral("Linea"), QStringLiteral("DefTi")), DbError);
    local.open();
    local.execute(QStringLiteral("CREATE TABLE DefTi (cod INTEGER, Linea TEXT, Mostrar INTEGER)"));

    EXPECT_TRUE(tpv::ExisteCampoEnBaseLocal(t.app(), QStringLiteral("LINEA"), QStringLiteral("DefTi")));
    EXPECT_TRUE(tpv::ExisteCampoEnBaseLocal(t.app(), QStringLiteral("mostrar"), QStringLiteral("defti")));
    EXPECT_FALSE(tpv::ExisteCampoEnBaseLocal(t.app(), QStringLiteral("Negrita"), QStringLiteral("DefTi")));
    EXPECT_FALSE(tpv::ExisteCampoEnBaseLocal(t.app(), QStringLiteral("Linea"), QStringLiteral("NoHay")));
    EXPECT_THROW(tpv::ExisteCampoEnBaseLocal(t.app(), QStringLiteral("Linea"), QStringLiteral("DefTi\")")), DbError);
}

TEST_P(SondasColumnasTest, UpgradesOnTheCurrentSchemaChangeNothing)
{
    // Gathers the columns of the tables that the four upgrades work on, so one comparison catches
    // a column added, dropped or moved.
    const auto todas = [&] {
        QStringList out;
        for (const char *tabla : {"Extras", "Escandallos", "Operadores", "Clientes", "Ventas", "VentasSinZeta"})
            out << columnas(db(), QString::fromLatin1(tabla));
        return out;
    };
    const QStringList antes = todas();
    tpv::ActualizaEstructuraClientes(t.app());
    tpv::ActualizaEstructuraExtras(t.app());
    tpv::ActualizaEstructuraEscandallos(t.app());
    tpv::ActualizaEstructuraOperadores(t.app());
    EXPECT_EQ(todas(), antes);
    // The upgrades write their failures to the day log, so the absence of its file shows that none
    // was reported.
    EXPECT_FALSE(t.folder().read(QStringLiteral("log_050324.dat")).has_value());
}

TPV_ENGINE_TEST_SUITE(SondasColumnasTest);

// ---------------------------------------------------------------- upgrades of older databases

class ActualizaTablasTest : public tpv::test::EngineTest
{
protected:
    // No tables at the start: each test creates the old shape it needs, and an upgrade can be
    // tried on a missing table as well.
    tpv::test::Schema schema() const override { return tpv::test::Schema::Empty; }

    void SetUp() override
    {
        // The base must run first, because db() and connectionString() are used right after it.
        EngineTest::SetUp();
        // citext is the PostgreSQL type that compares text without regard to case. A database has
        // to install it before any column can use it.
        if (isServer())
            db().execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        // Opens the till's connection to the same database that db() uses, so tables made by the
        // test are there for the upgrade.
        t.connectMain(connectionString());
    }

    // Creates tables of the current schema (the others stay missing).
    void creaDelEsquema(const QStringList &nombres)
    {
        // The tables keep the order of the schema, not that of the names passed in. A name the
        // schema does not know is passed over silently.
        std::vector<tpv::db::SchemaTable> tablas;
        for (const auto &tabla : tpv::db::currentSchema())
            if (nombres.contains(tabla.name, Qt::CaseInsensitive))
                tablas.push_back(tabla);
        tpv::db::applySchema(db(), tablas);
    }

    // Reads after an upgrade go through the till's own session, which made the change.
    tpv::db::Connection &principal() { return t->state<tpv::DataEnvironment>().Connection1().session(); }

    // The type of a yes/no column in hand-made tables, which differs between the engines.
    QString siNo() const { return isServer() ? QStringLiteral("smallint") : QStringLiteral("INTEGER"); }

    // Empty text when no day log was written, which the tests take as "no failure reported"; on
    // error they print the log itself.
    QString diario()
    {
        const auto bytes = t.folder().read(QStringLiteral("log_050324.dat"));
        return bytes ? QString::fromUtf8(*bytes) : QString();
    }

    tpv::test::TestApp t;
};

class ActualizaClientesTest : public ActualizaTablasTest
{
protected:
    void SetUp() override
    {
        ActualizaTablasTest::SetUp();
        // A customer table from before the upgrade. The columns on offer for filling the new ones
        // are the telephone, address, town, identity and remarks fields.
        db().execute(QStringLiteral("CREATE TABLE clientes (CodInterno integer, Nombre varchar(50), Telefono varchar(20), "
                                    "Direccion varchar(50), poblacion varchar(50), Dni varchar(20), Observaciones varchar(255))"));
        db().execute(QStringLiteral("CREATE TABLE ventas (Documento varchar(20))"));
        db().execute(QStringLiteral("CREATE TABLE ventasSinzeta (Documento varchar(20))"));
        // One stored sale, so that adding columns to the sales table is tried on a table with
        // rows.
        db().execute(QStringLiteral("INSERT INTO ventas (Documento) VALUES ('TA0000000000001')"));
        const QString insert = QStringLiteral("INSERT INTO clientes VALUES (?, ?, ?, ?, ?, ?, ?)");
        // In this row the identity field holds a date, which becomes the joining date when points
        // cards are in use. The next row has an identity number there, which cannot be read as
        // one.
        db().execute(insert, {1, "ANA", "600111222", "Mayor 1", "Bilbao", "12/05/1980", "Sin Observaciones"});
        db().execute(insert, {2, "LUIS", "600333444", "Sol 2", "Getxo", "12345678Z", QStringLiteral(" ") + largo()});
        // Nulls in all the source fields, to see that one incomplete customer neither stops the
        // fill nor is left out of it.
        db().execute(insert, {3, "MARTA", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    }

    // Two runs of letters with a blank between, 200 characters in all. The caller puts another
    // blank in front, and the email expected from it is the 74 letters of the first run.
    static QString largo() { return QString(74, u'x') + QStringLiteral(" ") + QString(125, u'y'); }

    Recordset clientes()
    {
        return principal().query(QStringLiteral("SELECT * FROM clientes ORDER BY CodInterno"));
    }
};

TEST_P(ActualizaClientesTest, AddsTheColumnsOnceAndFillsTheCustomersWithPointsCards)
{
    // With points cards on, the fill takes the joining date from Dni and the email from
    // Observaciones; the test after this one covers the setting switched off.
    t->state<tpv::AjustesCaja>().TarjetaPuntos = true;
    tpv::ActualizaEstructuraClientes(t.app());

    for (const char *c : {"ccc", "fax", "banco", "email", "fechaalta", "nombrecomercial", "direccionpedido",
                          "poblacionpedido", "vencimiento", "vencimientodia", "cuentacontable", "tarifapresupuesto",
                          "receverqr"})
        EXPECT_TRUE(columnas(db(), QStringLiteral("clientes")).contains(QLatin1String(c))) << c;
    // Compares the whole list, so the two new columns must stand behind the old one and no other
    // may appear.
    for (const char *tabla : {"ventas", "ventasSinzeta"})
        EXPECT_EQ(columnas(db(), QString::fromLatin1(tabla)),
                  QStringList({"documento", "receverqr", "receverqrcliente"}));

    Recordset rs = clientes();
    ASSERT_EQ(rs.recordCount(), 3);
    // Read from the identity field, as it is a real date. The second customer's is not, so that
    // one gets the clock's day.
    EXPECT_EQ(rs.text(QStringLiteral("FechaAlta")), QStringLiteral("12/05/1980"));
    EXPECT_EQ(rs.text(QStringLiteral("email")), QStringLiteral("Sin Email"));
    EXPECT_EQ(rs.text(QStringLiteral("CCC")), QStringLiteral("-"));
    EXPECT_EQ(rs.text(QStringLiteral("banco")), QStringLiteral("-"));
    // The new fax field starts as a copy of the telephone, as the commercial name and the order
    // address do of the name and address.
    EXPECT_EQ(rs.text(QStringLiteral("fax")), QStringLiteral("600111222"));
    EXPECT_EQ(rs.text(QStringLiteral("NombreComercial")), QStringLiteral("ANA"));
    EXPECT_EQ(rs.text(QStringLiteral("DireccionPedido")), QStringLiteral("Mayor 1"));
    EXPECT_EQ(rs.text(QStringLiteral("PoblacionPedido")), QStringLiteral("Bilbao"));
    EXPECT_EQ(rs.integer(QStringLiteral("Vencimiento")), 0);
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("FechaAlta")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(rs.text(QStringLiteral("email")), QString(74, u'x'));
    rs.moveNext();
    // A customer with empty fields is filled like the others.
    EXPECT_EQ(rs.text(QStringLiteral("CCC")), QStringLiteral("-"));
    EXPECT_EQ(rs.text(QStringLiteral("email")), QString());
    EXPECT_EQ(rs.text(QStringLiteral("FechaAlta")), QStringLiteral("05/03/2024"));

    EXPECT_EQ(principal().query(QStringLiteral("SELECT ReceverQr FROM ventas")).text(QStringLiteral("ReceverQr")), QString());
    // A customer added after the upgrade did not go through the fill, so the values read next come
    // from the defaults of the columns.
    db().execute(QStringLiteral("INSERT INTO clientes (CodInterno, Nombre) VALUES (4, 'NUEVO')"));
    Recordset nuevo = principal().query(QStringLiteral("SELECT CuentaContable, TarifaPresupuesto, ReceverQr FROM clientes WHERE CodInterno = 4"));
    EXPECT_EQ(nuevo.text(QStringLiteral("CuentaContable")), QStringLiteral("00000000"));
    EXPECT_EQ(nuevo.text(QStringLiteral("TarifaPresupuesto")), QStringLiteral("1"));

    // A second run only probes: the fill does not run again.
    const QStringList antes = columnas(db(), QStringLiteral("clientes"));
    // A value that the fill would overwrite. It must outlast the second run, and customer 4 must
    // keep the null email that a fill would have replaced.
    db().execute(QStringLiteral("UPDATE clientes SET email = 'ana@bar.es' WHERE CodInterno = 1"));
    tpv::ActualizaEstructuraClientes(t.app());
    EXPECT_EQ(columnas(db(), QStringLiteral("clientes")), antes);
    EXPECT_EQ(clientes().text(QStringLiteral("email")), QStringLiteral("ana@bar.es"));
    EXPECT_TRUE(principal().query(QStringLiteral("SELECT email FROM clientes WHERE CodInterno = 4")).isNull(QStringLiteral("email")));
}

// Without points cards the old fields are ignored: even the first customer, whose identity field
// holds a good date, gets today's.
TEST_P(ActualizaClientesTest, WithoutPointsCardsEveryCustomerGetsTheFixedEmailAndToday)
{
    tpv::ActualizaEstructuraClientes(t.app());
    Recordset rs = clientes();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text(QStringLiteral("email")), QStringLiteral("sinEMail"));
        EXPECT_EQ(rs.text(QStringLiteral("FechaAlta")), QStringLiteral("05/03/2024"));
    }
}

TEST_P(ActualizaClientesTest, WhenTheFirstColumnExistsTheFillDoesNotRun)
{
    // CCC is the column whose absence starts the first group and the fill. With it in place the
    // whole group is skipped, so banco stays missing, while vencimiento is probed separately and
    // still added.
    db().execute(QStringLiteral("ALTER TABLE clientes ADD CCC varchar(50)"));
    db().execute(QStringLiteral("ALTER TABLE clientes ADD email varchar(100)"));
    tpv::ActualizaEstructuraClientes(t.app());
    EXPECT_FALSE(columnas(db(), QStringLiteral("clientes")).contains(QStringLiteral("banco")));
    EXPECT_TRUE(columnas(db(), QStringLiteral("clientes")).contains(QStringLiteral("vencimiento")));
    // The email column was made by hand and is still null, which shows that no row was filled.
    EXPECT_TRUE(clientes().isNull(QStringLiteral("email")));
}

TPV_ENGINE_TEST_SUITE(ActualizaClientesTest);

class ActualizaExtrasTest : public ActualizaTablasTest
{
protected:
    void SetUp() override
    {
        ActualizaTablasTest::SetUp();
        creaDelEsquema({QStringLiteral("MaestroArticulos")});
        // One article with a price and one at zero: the price of an extra is taken from its
        // article, and a zero leads to another result than 2.5.
        const QString articulo = QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1) VALUES (?, '01', ?, ?)");
        db().execute(articulo, {"A25", "Con precio", 2.5});
        db().execute(articulo, {"A0", "Gratis", 0});
    }

    // Names its columns, so it fits the old tables of both tests even though one of them has a
    // column more.
    void extra(int grupo, const char *articulo, bool pvpcero)
    {
        db().execute(QStringLiteral("INSERT INTO extras (codextras, CodArticulo, Descripcion, pvpcero) VALUES (?, ?, 'G', ?)"),
                     {grupo, articulo, pvpcero});
    }

    Recordset fila(int grupo, const char *articulo)
    {
        return principal().query(QStringLiteral("SELECT * FROM extras WHERE codextras = ? AND CodArticulo = ?"), {grupo, articulo});
    }
};

TEST_P(ActualizaExtrasTest, OldTableGetsItsColumnsAndPricesInOneRun)
{
    db().execute(QStringLiteral("CREATE TABLE extras (codextras integer, CodArticulo varchar(20), Descripcion varchar(100), "
                                "pvpcero %1)").arg(siNo()));
    // Four cases: an article with a price, one at zero, one that does not exist, and an extra
    // already marked free whose article does have a price.
    extra(1, "A25", false);
    extra(1, "A0", false);
    extra(1, "NOEXISTE", false);
    extra(2, "A25", true);

    tpv::ActualizaEstructuraExtras(t.app());
    EXPECT_TRUE(diario().isEmpty()) << diario().toStdString();
    // The new columns follow the old ones in this order, and all four come from a single run.
    EXPECT_EQ(columnas(db(), QStringLiteral("extras")),
              QStringList({"codextras", "codarticulo", "descripcion", "pvpcero", "orden", "cantidadmaxima", "pvp",
                           "pedircantidad"}));

    Recordset conPrecio = fila(1, "A25");
    EXPECT_DOUBLE_EQ(conPrecio.number(QStringLiteral("pvp")), 2.5);
    EXPECT_FALSE(conPrecio.yes(QStringLiteral("pvpcero")));
    EXPECT_FALSE(conPrecio.yes(QStringLiteral("PedirCantidad")));
    EXPECT_EQ(conPrecio.integer(QStringLiteral("CantidadMaxima")), 0);
    // An extra with no price to take, be it zero or from an unknown article, is marked free and
    // not left as a priced extra at 0.
    for (const char *gratis : {"A0", "NOEXISTE"}) {
        Recordset r = fila(1, gratis);
        EXPECT_TRUE(r.yes(QStringLiteral("pvpcero"))) << gratis;
        EXPECT_DOUBLE_EQ(r.number(QStringLiteral("pvp")), 0);
    }
    EXPECT_DOUBLE_EQ(fila(2, "A25").number(QStringLiteral("pvp")), 0);  // free already: not touched

    // Every start: prices follow the articles; a free extra stays free.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP1 = 3 WHERE Codigo = 'A25'"));
    // The article now costs 5, but its extra was marked free in the first run, so its price must
    // stay 0.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP1 = 5 WHERE Codigo = 'A0'"));
    // Set on both extras of group 1 to show the difference: the next run clears it on the one
    // whose price it updates and leaves it on the free one.
    db().execute(QStringLiteral("UPDATE extras SET PedirCantidad = ? WHERE codextras = 1"), {true});
    tpv::ActualizaEstructuraExtras(t.app());
    EXPECT_DOUBLE_EQ(fila(1, "A25").number(QStringLiteral("pvp")), 3);
    EXPECT_FALSE(fila(1, "A25").yes(QStringLiteral("PedirCantidad")));
    EXPECT_DOUBLE_EQ(fila(1, "A0").number(QStringLiteral("pvp")), 0);
    EXPECT_TRUE(fila(1, "A0").yes(QStringLiteral("PedirCantidad")));
    EXPECT_EQ(columnas(db(), QStringLiteral("extras")).size(), 8);
    EXPECT_TRUE(diario().isEmpty());

    // Prices already in step write nothing: on the desktop file the next
    // start goes through while another connection holds the write lock.
    std::optional<tpv::db::Transaction> cerrojo;
    if (!isServer()) {
        // Reconnects with a wait of 50 ms, so an attempt to write against the lock would fail
        // quickly and show in the day log instead of hanging the test.
        t->state<tpv::DataEnvironment>().Connection1().close();
        t.connectMain(connectionString() + QStringLiteral(";Busy Timeout=50"));
        // Opened on the test's own session. The till's session can still read the file, which is
        // all an upgrade with nothing to change needs.
        cerrojo.emplace(db());
    }
    tpv::ActualizaEstructuraExtras(t.app());
    cerrojo.reset();
    EXPECT_TRUE(diario().isEmpty()) << diario().toStdString();
    EXPECT_DOUBLE_EQ(fila(1, "A25").number(QStringLiteral("pvp")), 3);
    EXPECT_TRUE(fila(1, "A0").yes(QStringLiteral("pvpcero")));
}

TEST_P(ActualizaExtrasTest, ExtrasThatAskForAQuantityGetAMaximumOfFive)
{
    // PedirCantidad exists here but CantidadMaxima does not. When the second is added it is filled
    // from the first: 5 where a quantity is asked for and 0 elsewhere.
    db().execute(QStringLiteral("CREATE TABLE extras (codextras integer, CodArticulo varchar(20), Descripcion varchar(100), "
                                "pvpcero %1, PedirCantidad %1)").arg(siNo()));
    extra(1, "A25", true);
    extra(1, "A0", true);
    db().execute(QStringLiteral("UPDATE extras SET PedirCantidad = ? WHERE CodArticulo = 'A25'"), {true});
    tpv::ActualizaEstructuraExtras(t.app());
    EXPECT_EQ(fila(1, "A25").integer(QStringLiteral("CantidadMaxima")), 5);
    EXPECT_EQ(fila(1, "A0").integer(QStringLiteral("CantidadMaxima")), 0);
    EXPECT_TRUE(columnas(db(), QStringLiteral("extras")).contains(QStringLiteral("pvp")));
}

TEST_P(ActualizaExtrasTest, FailureIsWrittenToTheDayLog)
{
    // The call returns normally although it failed; the day log is the one place where the failure
    // can be seen.
    tpv::ActualizaEstructuraExtras(t.app());  // no extras table at all
    EXPECT_TRUE(diario().contains(QStringLiteral("Error al actualizar los extras")));
}

TPV_ENGINE_TEST_SUITE(ActualizaExtrasTest);

class ActualizaEscandallosTest : public ActualizaTablasTest {};

TEST_P(ActualizaEscandallosTest, AnOldRecipeTableGetsTheVariantColumnsGroupOnceAndKeepsItsRows)
{
    db().execute(QStringLiteral("CREATE TABLE Escandallos (Codigo varchar(20) PRIMARY KEY, Descripcion varchar(100), "
                                "CodExtras integer)"));
    // A stored recipe that must come through unchanged, with the new column null and not zero.
    db().execute(QStringLiteral("INSERT INTO Escandallos VALUES ('1052', 'Hamburguesa', 1)"));
    tpv::ActualizaEstructuraEscandallos(t.app());
    EXPECT_EQ(columnas(db(), QStringLiteral("Escandallos")), QStringList({"codigo", "descripcion", "codextras", "loca"}));
    Recordset rs = principal().query(QStringLiteral("SELECT * FROM Escandallos"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.integer(QStringLiteral("CodExtras")), 1);
    EXPECT_TRUE(rs.isNull(QStringLiteral("loca")));

    // A second start only probes; a value stored since is kept.
    principal().execute(QStringLiteral("UPDATE Escandallos SET loca = 2"));
    tpv::ActualizaEstructuraEscandallos(t.app());
    EXPECT_EQ(columnas(db(), QStringLiteral("Escandallos")).size(), 4);
    EXPECT_EQ(principal().query(QStringLiteral("SELECT loca FROM Escandallos")).integer(QStringLiteral("loca")), 2);
    EXPECT_TRUE(diario().isEmpty()) << diario().toStdString();
}

// Two situations that must not be confused: a missing table is no error and leaves the log empty,
// while a table that cannot be reached is reported.
TEST_P(ActualizaEscandallosTest, WithoutTheTableNothingIsDoneAndAFailureIsLogged)
{
    tpv::ActualizaEstructuraEscandallos(t.app());  // the schema pass makes the table
    EXPECT_FALSE(db().tableExists(QStringLiteral("Escandallos")));
    EXPECT_TRUE(diario().isEmpty());

    db().execute(QStringLiteral("CREATE TABLE Escandallos (Codigo varchar(20))"));
    // Closes the till's connection after the test's own session has created the table, so the next
    // call fails for lack of a connection and not of a table.
    t->state<tpv::DataEnvironment>().Connection1().close();
    tpv::ActualizaEstructuraEscandallos(t.app());
    EXPECT_TRUE(diario().contains(QStringLiteral("Error al actualizar los escandallos")));
}

TPV_ENGINE_TEST_SUITE(ActualizaEscandallosTest);

class ActualizaOperadoresTest : public ActualizaTablasTest {};

TEST_P(ActualizaOperadoresTest, WebPasswordColumnIsAddedEmptyOnce)
{
    db().execute(QStringLiteral("CREATE TABLE Operadores (Codigo varchar(10), Nombre varchar(50))"));
    db().execute(QStringLiteral("INSERT INTO Operadores VALUES ('1', 'ANA')"));
    tpv::ActualizaEstructuraOperadores(t.app());
    EXPECT_EQ(columnas(db(), QStringLiteral("Operadores")), QStringList({"codigo", "nombre", "claveweb"}));
    Recordset rs = principal().query(QStringLiteral("SELECT ClaveWeb FROM Operadores"));
    // The new column must hold empty text and not null. text() alone would not tell them apart,
    // hence the separate check.
    EXPECT_FALSE(rs.isNull(QStringLiteral("ClaveWeb")));
    EXPECT_EQ(rs.text(QStringLiteral("ClaveWeb")), QString());

    // A password set after the upgrade; the second run must find the column and leave its content
    // alone.
    db().execute(QStringLiteral("UPDATE Operadores SET ClaveWeb = 'x'"));
    tpv::ActualizaEstructuraOperadores(t.app());
    EXPECT_EQ(principal().query(QStringLiteral("SELECT ClaveWeb FROM Operadores")).text(QStringLiteral("ClaveWeb")),
              QStringLiteral("x"));
}

TEST_P(ActualizaOperadoresTest, CounterKeyIsWidenedOnTheServerOnly)
{
    db().execute(QStringLiteral("CREATE TABLE ContadorDocumentos (Codigo varchar(2) PRIMARY KEY, Numero integer)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos VALUES ('TA', 7)"));
    // Three letters for a key of two. The server enforces the length of a varchar, whereas SQLite
    // ignores it, which is why the desktop branch does not try this insert.
    const QString insertaLargo = QStringLiteral("INSERT INTO ContadorDocumentos VALUES ('XTA', 0)");
    if (!isServer()) {
        // The expectation has to stand before the call, because the message box opens inside it.
        // Accepting the box lets the call return.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_EQ(t->state<tpv::EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Error fatal") + QChar(13)
                          + QStringLiteral("No se puede ampliar el campo de la tabla ContadorDocumentos"));
            d.accept();
        });
        tpv::AmpliaCodigoContadores(t.app());
        return;
    }
    // Shows first that the old width refuses the code, so the same insert passing afterwards
    // proves the widening.
    EXPECT_THROW(db().execute(insertaLargo), DbError);
    tpv::AmpliaCodigoContadores(t.app());
    db().execute(insertaLargo);
    // Two things at once: the old row kept its number 7, and "TA" is found when asked for as "ta",
    // so the widened column compares without regard to case.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'ta'")).integer(QStringLiteral("Numero")), 7);
    try {
        // The same code a second time. It must be refused as a constraint violation, since
        // widening the column may not cost the table its primary key.
        db().execute(QStringLiteral("INSERT INTO ContadorDocumentos VALUES ('XTA', 1)"));
        ADD_FAILURE() << "the key was lost";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), tpv::db::ErrorKind::Constraint);
    }
}

TEST_P(ActualizaOperadoresTest, CounterTableWithoutKeyIsLeftAsItWas)
{
    if (!isServer())
        GTEST_SKIP() << "the desktop file is never changed";
    db().execute(QStringLiteral("CREATE TABLE ContadorDocumentos (Codigo varchar(2), Numero integer)"));
    tpv::AmpliaCodigoContadores(t.app());
    // The code still does not fit, so the column kept its two letters.
    EXPECT_THROW(db().execute(QStringLiteral("INSERT INTO ContadorDocumentos VALUES ('XTA', 0)")), DbError);
    // Asks the till's session and not the one that just failed: the abandoned change must not
    // leave a transaction open there, or later work would run inside it.
    EXPECT_FALSE(t->state<tpv::DataEnvironment>().Connection1().session().inTransaction());
}

TPV_ENGINE_TEST_SUITE(ActualizaOperadoresTest);

} // namespace
