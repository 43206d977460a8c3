/*
 * Tests the state of restaurant tables kept in DefMesas: the operator who holds a table, the
 * kitchen send counter, the order numbers, the flags and the lists of open tables. Most tests
 * insert a table row directly, call the functions under test and read the columns back by SQL. The
 * lock exists only on the server engine, so those tests branch on isServer() and expect the
 * desktop engine to refuse nobody. Tests about two tills start a second TestApp on the same
 * database, with its own in-memory state, and some use threads and an open transaction to make the
 * tills meet on one row.
 */
#include "core/estado_mesas.h"
#include "core/numero_pedido.h"
#include "core/base_principal.h"
#include "core/conexiones.h"
#include "core/registro_diario.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/sesion_cortada.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

using tpv::db::DbError;
using tpv::db::Recordset;

// Table control is a setting in the memory of one app, not in the database, so a test with a
// second till must turn it on there as well.
class EstadoMesasTest : public tpv::test::AppTest
{
protected:
    // The places come first because a table counts as defined, and appears among the open ones,
    // only if its Lugar exists. L2 stays without tables so that a search by place can come back
    // empty.
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('L1', 'Salón')"));
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('L2', 'Terraza')"));
    }

    // By default the table is closed, stands in L1 and has no holder. Codigo is the table number
    // as an integer, so mesa should be numeric text.
    void defineMesa(const QString &mesa, const QString &lugar = QStringLiteral("L1"), bool abierta = false,
                    const QString &bloqueo = {})
    {
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, "
                                    "OperadorBloqueo) VALUES (?, ?, ?, ?, ?, ?)"),
                     {mesa, lugar, mesa.toInt(), QStringLiteral("Mesa ") + mesa, abierta, bloqueo});
    }

    // The column name is put into the SQL text because a placeholder can only stand for a value,
    // never for an identifier. Pass only literal names here.
    QVariant columna(const QString &mesa, const QString &columna)
    {
        return db()
            .query(QStringLiteral("SELECT %1 FROM DefMesas WHERE nMesa = ?").arg(columna), {mesa})
            .value(columna);
    }

    // Returns the text of the day log, or an empty string when the file does not exist, so that a
    // check on its contents fails normally instead of reading an empty optional.
    QString diario()
    {
        const auto bytes = t.folder().read(QStringLiteral("log_050324.dat"));
        return bytes ? QString::fromUtf8(*bytes) : QString();
    }

    void activaControlMesas() { t->state<tpv::ParametrosPantallaVentas>().ControlMesas = true; }
};

TEST_P(EstadoMesasTest, LockRefusesOtherOperatorsOnlyOnAnOpenServerTable)
{
    // The refusal needs three things at once: control turned on, the table open and a holder other
    // than the asking operator. Each case after the first takes away one of them, and the answer
    // is then empty.
    activaControlMesas();
    defineMesa(QStringLiteral("1"), QStringLiteral("L1"), true, QStringLiteral("2"));
    defineMesa(QStringLiteral("2"), QStringLiteral("L1"), false, QStringLiteral("2"));
    defineMesa(QStringLiteral("3"), QStringLiteral("L1"), true, QString());
    struct Caso {
        const char *mesa;
        const char *operador;
        const char *titular;  // on the server
    } casos[] = {
        {"1", "3", "2"},  // held by 2
        {"1", "2", ""},   // the holder may reopen
        {"2", "3", ""},   // closed: the leftover holder is ignored
        {"3", "3", ""},   // nobody holds it
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.mesa) + " / " + c.operador);
        // The answer is the code of the holder who stands in the way, or an empty string when the
        // operator may enter. On the desktop engine the expected answer is empty in all four
        // cases.
        EXPECT_EQ(tpv::DameOperadorBloqueoMesa(t.app(), QString::fromLatin1(c.mesa), QString::fromLatin1(c.operador)),
                  isServer() ? QString::fromLatin1(c.titular) : QString());
    }

    // The same table and operator as the first case, which was refused on the server; with control
    // off the stored holder 2 no longer counts.
    t->state<tpv::ParametrosPantallaVentas>().ControlMesas = false;
    EXPECT_EQ(tpv::DameOperadorBloqueoMesa(t.app(), QStringLiteral("1"), QStringLiteral("3")), QString());
}

// Control is not turned on here: storing a holder depends on the engine and not on that setting.
TEST_P(EstadoMesasTest, StoringTheHolderWritesOnlyOnTheServer)
{
    defineMesa(QStringLiteral("1"));
    tpv::GrabaBloqueoMesa(t.app(), QStringLiteral("1"), QStringLiteral("4"));
    EXPECT_EQ(columna(QStringLiteral("1"), QStringLiteral("OperadorBloqueo")).toString(),
              isServer() ? QStringLiteral("4") : QString());
    // An empty operator releases the table.
    tpv::GrabaBloqueoMesa(t.app(), QStringLiteral("1"), QString());
    EXPECT_EQ(columna(QStringLiteral("1"), QStringLiteral("OperadorBloqueo")).toString(), QString());
}

// Both tills see the table free, then both open it.
TEST_P(EstadoMesasTest, TwoTillsOpeningOneTableAtOnceCannotBothHoldIt)
{
    activaControlMesas();
    defineMesa(QStringLiteral("5"), QStringLiteral("L1"), true);
    // The second till shares the database but not the state, so both apps must have control on for
    // the refusal to be tested from either side.
    tpv::test::TestApp otra(connectionString());
    otra->state<tpv::ParametrosPantallaVentas>().ControlMesas = true;

    // Asking who holds the table reserves nothing, so both tills get the same empty answer. Only
    // TomaBloqueoMesa decides, and it has to look at the row again instead of relying on this
    // earlier reading.
    EXPECT_EQ(tpv::DameOperadorBloqueoMesa(t.app(), QStringLiteral("5"), QStringLiteral("2")), QString());
    EXPECT_EQ(tpv::DameOperadorBloqueoMesa(otra.app(), QStringLiteral("5"), QStringLiteral("3")), QString());
    // An empty result means that the lock was taken; otherwise the result is the operator who
    // already has it.
    EXPECT_EQ(tpv::TomaBloqueoMesa(t.app(), QStringLiteral("5"), QStringLiteral("2")), QString());
    const QString rechazo = tpv::TomaBloqueoMesa(otra.app(), QStringLiteral("5"), QStringLiteral("3"));

    if (isServer()) {
        // The refused till learns the holder's code, and the row still names operator 2: a failed
        // attempt must not overwrite it.
        EXPECT_EQ(rechazo, QStringLiteral("2"));
        EXPECT_EQ(columna(QStringLiteral("5"), QStringLiteral("OperadorBloqueo")).toString(), QStringLiteral("2"));
        // Once the holder leaves the table, the other till gets it.
        tpv::GrabaBloqueoMesa(t.app(), QStringLiteral("5"), QString());
        EXPECT_EQ(tpv::TomaBloqueoMesa(otra.app(), QStringLiteral("5"), QStringLiteral("3")), QString());
        // The roles are now swapped, which shows that the release by the first till really passed
        // the table on and that the former holder has no privilege left.
        EXPECT_EQ(tpv::TomaBloqueoMesa(t.app(), QStringLiteral("5"), QStringLiteral("2")), QStringLiteral("3"));
    } else {
        // The desktop database has no table lock.
        EXPECT_EQ(rechazo, QString());
        EXPECT_EQ(columna(QStringLiteral("5"), QStringLiteral("OperadorBloqueo")).toString(), QString());
    }
}

// Both tills' attempts wait on one row lock and then run at the same moment:
// a read-then-write would let both through.
TEST_P(EstadoMesasTest, TwoTillsWaitingOnTheSameTableOneGetsItTheOtherIsToldWho)
{
    if (!isServer())
        GTEST_SKIP() << "the desktop database has no table lock";
    activaControlMesas();
    defineMesa(QStringLiteral("5"), QStringLiteral("L1"), true);
    tpv::test::TestApp otra(connectionString());
    otra->state<tpv::ParametrosPantallaVentas>().ControlMesas = true;

    // This transaction keeps the row locked until the commit below, so that neither till can
    // finish its attempt early.
    db().begin();
    // Setting a column to itself changes no data but still takes the row lock, which is all that
    // is needed here.
    db().execute(QStringLiteral("UPDATE DefMesas SET Descripcion = Descripcion WHERE nMesa = '5'"));
    QString respuesta[2];
    std::string fallo[2];
    // Starts one till's attempt in its own thread and leaves the result in slot i. The index and
    // the operator are copied into the thread because they are parameters of this lambda and are
    // gone once it returns; the apps outlive both threads.
    const auto abre = [&](int i, tpv::App &app, const char *operador) {
        return std::thread([&, i, operador] {
            // An exception that leaves a thread function ends the whole process, so its text is
            // kept and checked after the join.
            try {
                respuesta[i] = tpv::TomaBloqueoMesa(app, QStringLiteral("5"), QString::fromLatin1(operador));
            } catch (const std::exception &e) {
                fallo[i] = e.what();
            }
        });
    };
    std::thread a = abre(0, t.app(), "2");
    std::thread b = abre(1, otra.app(), "3");
    // The waiting sessions are counted from a separate connection. PostgreSQL keeps one snapshot
    // of pg_stat_activity for the length of a transaction, so db(), which has one open, could go
    // on reading the same count.
    auto observador = database().openAnother();
    int esperando = 0;
    // Polls until both sessions wait on a lock, pausing 10 ms before each of up to 1000 tries, so
    // it gives up after roughly ten seconds plus the time of the queries.
    for (int i = 0; i < 1000 && esperando < 2; ++i) {
        QThread::msleep(10);
        esperando = int(observador
                            ->query(QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity "
                                                   "WHERE datname = current_database() AND wait_event_type = 'Lock'"))
                            .integer(QStringLiteral("n")));
    }
    // EXPECT and not ASSERT: an early return would destroy two threads not yet joined, which ends
    // the process, and would leave the row locked by this test.
    EXPECT_EQ(esperando, 2);
    // Releases the row, and both waiting attempts go on. The joins must come after this, since
    // neither thread can finish before it.
    db().commit();
    a.join();
    b.join();

    EXPECT_EQ(fallo[0], "");
    EXPECT_EQ(fallo[1], "");
    // Read after both joins, when the row is settled and the threads no longer write to respuesta
    // and fallo.
    const QString titular = columna(QStringLiteral("5"), QStringLiteral("OperadorBloqueo")).toString();
    // Which till wins is up to the database, so either operator is right, but an empty holder or
    // another value is not.
    ASSERT_TRUE(titular == u"2" || titular == u"3") << titular.toStdString();
    // Operator 2 ran in slot 0 and operator 3 in slot 1. If the row says 3, ganador is 1:
    // respuesta[1] must be empty and respuesta[0] must be "3".
    const int ganador = titular == u"2" ? 0 : 1;
    EXPECT_EQ(respuesta[ganador], QString());
    EXPECT_EQ(respuesta[1 - ganador], titular);
}

TEST_P(EstadoMesasTest, TakingTheLockWithControlOffStoresTheHolderAndAnUnknownTableIsAnError)
{
    // The table is open and held by operator 2. With control off operator 3 is not refused: on the
    // server the new holder replaces the old one, while the desktop engine leaves the 2 in place.
    defineMesa(QStringLiteral("6"), QStringLiteral("L1"), true, QStringLiteral("2"));
    EXPECT_EQ(tpv::TomaBloqueoMesa(t.app(), QStringLiteral("6"), QStringLiteral("3")), QString());
    EXPECT_EQ(columna(QStringLiteral("6"), QStringLiteral("OperadorBloqueo")).toString(),
              isServer() ? QStringLiteral("3") : QStringLiteral("2"));
    activaControlMesas();
    // On the server, taking the lock of a table with no row is an error and not a silent success,
    // which would let an operator work on a table nobody can lock. The desktop engine has no lock
    // to take and answers empty.
    if (isServer())
        EXPECT_THROW(tpv::TomaBloqueoMesa(t.app(), QStringLiteral("99"), QStringLiteral("3")), DbError);
    else
        EXPECT_EQ(tpv::TomaBloqueoMesa(t.app(), QStringLiteral("99"), QStringLiteral("3")), QString());
}

TEST_P(EstadoMesasTest, KitchenSendCounterCountsMovesAndResets)
{
    defineMesa(QStringLiteral("1"));
    defineMesa(QStringLiteral("2"));
    // Table 1 starts from NULL and table 2 from the value its insert left. Both must show nothing,
    // and the first increment must take the NULL as 0 and give 1.
    db().execute(QStringLiteral("UPDATE DefMesas SET CantidadEnvioCocina = NULL WHERE nMesa = '1'"));
    EXPECT_EQ(tpv::DameEnvioCocina(t.app(), QStringLiteral("1")), QString());
    EXPECT_EQ(tpv::DameEnvioCocina(t.app(), QStringLiteral("2")), QString());  // 0 shows nothing

    tpv::IncrementaEnvioCocina(t.app(), QStringLiteral("1"));
    EXPECT_EQ(tpv::DameEnvioCocina(t.app(), QStringLiteral("1")), QStringLiteral("1"));
    tpv::IncrementaEnvioCocina(t.app(), QStringLiteral("1"));
    tpv::IncrementaEnvioCocina(t.app(), QStringLiteral("1"));
    for (int i = 0; i < 5; ++i)
        tpv::IncrementaEnvioCocina(t.app(), QStringLiteral("2"));

    // The move replaces the target's count and does not add to it: table 1 has 3 and table 2 has
    // 5, and the result is 3, not 8. The source goes back to 0.
    tpv::TraspasaEnvioCocina(t.app(), QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(tpv::DameEnvioCocina(t.app(), QStringLiteral("2")), QStringLiteral("3"));
    EXPECT_EQ(columna(QStringLiteral("1"), QStringLiteral("CantidadEnvioCocina")).toInt(), 0);
    // A second move carries the 0 now in table 1, which wipes the 3 in table 2.
    tpv::TraspasaEnvioCocina(t.app(), QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(columna(QStringLiteral("2"), QStringLiteral("CantidadEnvioCocina")).toInt(), 0);

    tpv::IncrementaEnvioCocina(t.app(), QStringLiteral("2"));
    tpv::EnvioCocinaCero(t.app(), QStringLiteral("2"));
    EXPECT_EQ(tpv::DameEnvioCocina(t.app(), QStringLiteral("2")), QString());

    // A table that does not exist gives an empty text and no exception; by this point the day log
    // must hold the error message.
    EXPECT_EQ(tpv::DameEnvioCocina(t.app(), QStringLiteral("77")), QString());
    EXPECT_TRUE(diario().contains(QStringLiteral("error al incremento Envio cocina")));
}

TEST_P(EstadoMesasTest, OpeningMarksTheTableAndCertifiedInvoicingFixesTheOrderNumber)
{
    defineMesa(QStringLiteral("1"));
    defineMesa(QStringLiteral("2"));
    // Table 1 is opened before certified invoicing is turned on and table 2 after it, so the order
    // of these calls is part of the test. The number of guests is given once as a number and once
    // as text.
    tpv::MarcaMesaAbierta(t.app(), QStringLiteral("1"), QStringLiteral("C7"), 4, QStringLiteral("TA0000000000012"),
                          QStringLiteral("3"));
    t->state<tpv::EstadoFacturacionCertificada>().FacturacionCertificada = true;
    tpv::MarcaMesaAbierta(t.app(), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2"),
                          QStringLiteral("TA0000000000013"), QStringLiteral("3"));

    const Recordset rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = '1'"));
    EXPECT_TRUE(rs.yes(QStringLiteral("MesaAbierta")));
    EXPECT_TRUE(rs.yes(QStringLiteral("Impreso")));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C7"));
    EXPECT_EQ(rs.integer(QStringLiteral("Comensales")), 4);
    EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("3"));
    // Without certified invoicing the order number passed in is kept whole. With it the table gets
    // the fixed TA0, whatever number the caller gave, here TA0000000000013.
    EXPECT_EQ(tpv::DameNordenMesaImpresa(t.app(), QStringLiteral("1")), QStringLiteral("TA0000000000012"));
    EXPECT_EQ(tpv::DameNordenMesaImpresa(t.app(), QStringLiteral("2")), QStringLiteral("TA0"));
    EXPECT_EQ(tpv::DameOperadorMesa(t.app(), QStringLiteral("2")), QStringLiteral("3"));
}

TEST_P(EstadoMesasTest, TableValuesFallBackWhenNotPrintedMissingOrNull)
{
    defineMesa(QStringLiteral("1"));
    // Norden has a value, but the table is not marked as printed, so the lookup must still answer
    // "0" instead of giving out that number.
    db().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000042', NPedido = NULL, Operador = NULL "
                                "WHERE nMesa = '1'"));
    // The current operator is what DameOperadorMesa falls back on, both for a NULL operator and
    // for a table without a row.
    t->state<tpv::EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("9"));

    EXPECT_EQ(tpv::DameNordenMesaImpresa(t.app(), QStringLiteral("1")), QStringLiteral("0"));
    EXPECT_EQ(tpv::DameNordenMesaImpresa(t.app(), QStringLiteral("77")), QStringLiteral("0"));
    EXPECT_EQ(tpv::DamePedidoMesa(t.app(), QStringLiteral("1")), QStringLiteral("0"));
    db().execute(QStringLiteral("UPDATE DefMesas SET NPedido = 7 WHERE nMesa = '1'"));
    EXPECT_EQ(tpv::DamePedidoMesa(t.app(), QStringLiteral("1")), QStringLiteral("7"));
    // Unlike the order number and the operator, the kitchen order of an unknown table has no
    // fallback: a NULL gives "0", but a missing row throws.
    EXPECT_THROW(tpv::DamePedidoMesa(t.app(), QStringLiteral("77")), DbError);
    EXPECT_EQ(tpv::DameOperadorMesa(t.app(), QStringLiteral("1")), QStringLiteral("9"));
    EXPECT_EQ(tpv::DameOperadorMesa(t.app(), QStringLiteral("77")), QStringLiteral("9"));
}

TEST_P(EstadoMesasTest, ModifiedFlagAndParkingRemark)
{
    defineMesa(QStringLiteral("1"));
    // The flag travels as text. The check asks only for a value other than 0, not for a given one,
    // and text that is no number ends in a database error.
    tpv::MarcaMesaModificada(t.app(), QStringLiteral("-1"), QStringLiteral("1"));
    EXPECT_NE(columna(QStringLiteral("1"), QStringLiteral("Modificado")).toInt(), 0);
    tpv::MarcaMesaModificada(t.app(), QStringLiteral("0"), QStringLiteral("1"));
    EXPECT_EQ(columna(QStringLiteral("1"), QStringLiteral("Modificado")).toInt(), 0);
    EXPECT_THROW(tpv::MarcaMesaModificada(t.app(), QStringLiteral("quizá"), QStringLiteral("1")), DbError);

    db().execute(QStringLiteral("UPDATE DefMesas SET ObservaParking = 'para Ana' WHERE nMesa = '1'"));
    EXPECT_EQ(tpv::DameObservaParkingMesa(t.app(), QStringLiteral("1")), QStringLiteral("para Ana"));
    tpv::BorraObservaParkingMesa(t.app(), QStringLiteral("1"));
    EXPECT_EQ(tpv::DameObservaParkingMesa(t.app(), QStringLiteral("1")), QString());
    // An unknown table and a cleared remark look the same to the caller: both give an empty
    // string.
    EXPECT_EQ(tpv::DameObservaParkingMesa(t.app(), QStringLiteral("77")), QString());
}

TEST_P(EstadoMesasTest, DefinedTablesAndListsOfOpenTables)
{
    // Table 2 is closed and table 3 stands in a place that does not exist, so only 1 and 4 belong
    // in the lists of open tables.
    defineMesa(QStringLiteral("1"), QStringLiteral("L1"), true);
    defineMesa(QStringLiteral("2"), QStringLiteral("L1"), false);
    defineMesa(QStringLiteral("3"), QStringLiteral("NOPLACE"), true);
    defineMesa(QStringLiteral("4"), QStringLiteral("L1"), true);

    EXPECT_TRUE(tpv::EstaDefinidaMesa(t.app(), QStringLiteral("1")));
    EXPECT_FALSE(tpv::EstaDefinidaMesa(t.app(), QStringLiteral("3")));  // its place is missing
    EXPECT_FALSE(tpv::EstaDefinidaMesa(t.app(), QStringLiteral("77")));
    // A lost link is no missing table: with a connection to get back it
    // reaches the caller's retry.
    t->state<tpv::EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    // Wraps the main connection so that the reply to a statement naming DefMesas is lost. The
    // comparison ignores case because the SQL comes from the function under test.
    auto &cortada = tpv::test::SesionCortada::envuelve(t->state<tpv::DataEnvironment>().Connection1());
    cortada.respuestaPerdida = [](const QString &sql) { return sql.contains(QStringLiteral("DefMesas"), Qt::CaseInsensitive); };
    // Caught by hand because the kind of the error has to be checked as well as its type. Reaching
    // the line after the call is itself a failure.
    try {
        tpv::EstaDefinidaMesa(t.app(), QStringLiteral("1"));
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), tpv::db::ErrorKind::ConnectionLost);
    }
    // Connects again before going on; the queries below also read DefMesas and would otherwise
    // lose their replies too.
    t.connectMain(connectionString());

    Recordset abiertas = tpv::BuscaMesasAbiertas(t.app());
    QStringList numeros;
    for (abiertas.moveFirst(); !abiertas.eof(); abiertas.moveNext()) {
        numeros << abiertas.text(QStringLiteral("nMesa"));
        EXPECT_EQ(abiertas.text(QStringLiteral("Nombre")), QStringLiteral("Salón"));
    }
    // The rows are compared after sorting, so the test does not depend on the order in which the
    // general list returns them.
    numeros.sort();
    EXPECT_EQ(numeros, QStringList({QStringLiteral("1"), QStringLiteral("4")}));

    Recordset lugar = tpv::BuscaMesasAbiertasLugar(t.app(), QStringLiteral("L1"));
    // ASSERT because the next line reads the first row. Here the order does count: table 1 must
    // come before table 4.
    ASSERT_EQ(lugar.recordCount(), 2);
    EXPECT_EQ(lugar.text(QStringLiteral("nMesa")), QStringLiteral("1"));
    EXPECT_EQ(tpv::BuscaMesasAbiertasLugar(t.app(), QStringLiteral("L2")).recordCount(), 0);
}

// Two tills send one table to the kitchen at once: both read it without an
// order number, both take one; the first number written stays, so the
// kitchen tickets and the table agree.
TEST_P(EstadoMesasTest, AnOrderNumberAnotherTillGaveTheTableMeanwhileStays)
{
    defineMesa(QStringLiteral("6"), QStringLiteral("L1"), true);
    tpv::test::TestApp otra(connectionString());
    tpv::db::Connection &c = tpv::SesionPrincipal(otra.app());
    // Held in an optional so that the transaction object can be ended in the middle of the test,
    // before the thread is joined.
    std::optional<tpv::db::Transaction> envio(std::in_place, c);
    // The number 41 is written but not yet committed, so the other till can still see the table
    // without an order number while this session holds the row.
    c.execute(QStringLiteral("UPDATE DefMesas SET NPedido = 41 WHERE nMesa = '6'"));

    bool puesto = false;
    std::string fallo;
    // The first app asks for an order number in its own thread, since the call may have to wait
    // for the row until the commit below.
    std::thread tecla([&] {
        try {
            puesto = tpv::AseguraNumeroPedido(t.app(), QStringLiteral("6"));
        } catch (const std::exception &e) {
            fallo = e.what();
        }
    });
    // Gives the thread time to reach the table before 41 is committed.
    QThread::msleep(300);
    envio->commit();
    envio.reset();
    tecla.join();

    EXPECT_EQ(fallo, "");
    // The call reports success although the number stored is not one it wrote: what counts is that
    // the table has a number, and 41 must not be replaced.
    EXPECT_TRUE(puesto);
    EXPECT_EQ(columna(QStringLiteral("6"), QStringLiteral("NPedido")).toInt(), 41);
    EXPECT_EQ(tpv::DamePedidoMesa(t.app(), QStringLiteral("6")), QStringLiteral("41"));
}

TPV_ENGINE_TEST_SUITE(EstadoMesasTest);

} // namespace
