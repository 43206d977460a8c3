/*
 * Drives the closing of a restaurant table against a real database and reads the DefMesas row back
 * to see which columns were reset. A test seeds table 7 with mesaAbierta, calls CierraMesa,
 * CierraMesaCobradaEnTransaccion or PonClienteMesa, and checks the row, mostly through fila. The
 * expected result depends on the engine: with isServer() order lines share the table mesas,
 * otherwise they sit in a table named after the number, and only the server clears
 * OperadorBloqueo. The clock and current operator are fixed in SetUp, so the stamps a closing
 * writes are known values. The last test adds a second till and a thread to check who wins when a
 * payment and a customer key meet.
 */
#include "core/base_principal.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/cierra_mesa.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

class CierraMesaTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the lines after it already use the database and the
        // application.
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('L1', 'Salón')"));
        // Fixed so that a closing stamps a known moment: Fecha 2024-03-05 and Hora "14:07".
        // Operator 3 differs from the operator 2 that mesaAbierta writes, so a test can tell
        // whether the closing put its own operator on the row.
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
        t->state<tpv::EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("3"));
    }

    // Table 7, open and held by operator 2, with a customer, an order number,
    // a discount, the modified and VAT flags, a parking remark and a kitchen
    // count; `reserva` in its Reserva column.
    void mesaAbierta(const QVariant &reserva, bool abierta = true)
    {
        // The seeded values differ from what a closing leaves, so a column that was not reset
        // shows: Cliente goes from '44' to '0', NPedido from 12 to 0. The bound values follow the
        // order of the question marks: MesaAbierta, Modificado, DesactivaIva, Avisado, Reserva. A
        // column added in the middle of the list must keep that order.
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Operador, "
                                    "OperadorBloqueo, Cliente, NPedido, Descuento, Modificado, DesactivaIva, "
                                    "ObservaParking, CantidadEnvioCocina, Prepago, Hora, HoraFin, Avisado, Reserva) "
                                    "VALUES ('7', 'L1', 7, 'Mesa 7', ?, '2', '2', '44', 12, 5, ?, ?, 'Llamar', 3, "
                                    "'9', '10:00', '11:00', ?, ?)"),
                     {abierta, true, true, true, reserva});
    }

    // Queries the row anew, so it has to be called after the closing under test, and again after a
    // later change. It finds the table only under the number '7'.
    tpv::db::Recordset fila()
    {
        tpv::db::Recordset rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = '7'"));
        rs.moveFirst();
        return rs;
    }
};

TEST_P(CierraMesaTest, AnOpenTableWithoutLinesIsClosedAndEmptied)
{
    mesaAbierta(QString());
    t->state<tpv::ParametrosPantallaVentas>().ArticulosTemporal = true;
    // This flag and the preparation hour below live in the application state, not in the row. They
    // are set here so that the last two expectations prove the closing cleared them too.
    t->state<tpv::EstadoPantallaVentas>().ModificadaTrasPreticket = true;
    t->state<tpv::EstadoVenta>().PonHoraPreparacionPedido(QStringLiteral("13:00"));

    tpv::CierraMesa(t.app(), QStringLiteral("7"));

    const auto rs = fila();
    EXPECT_FALSE(rs.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("3"));
    EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.text(QStringLiteral("Hora")), QStringLiteral("14:07"));
    EXPECT_EQ(rs.text(QStringLiteral("Prepago")), QStringLiteral("0"));
    // An end hour that is reset holds the word "SinHora", not an empty text, while Prepago goes
    // back to "0".
    EXPECT_EQ(rs.text(QStringLiteral("HoraFin")), QStringLiteral("SinHora"));
    EXPECT_FALSE(rs.yes(QStringLiteral("Avisado")));
    // The operator lock is released only on the server; on the desktop engine the closing leaves
    // the seeded "2" in place.
    EXPECT_EQ(rs.text(QStringLiteral("OperadorBloqueo")), isServer() ? QString() : QStringLiteral("2"));
    EXPECT_EQ(rs.integer(QStringLiteral("CantidadEnvioCocina")), 0);
    EXPECT_EQ(rs.integer(QStringLiteral("NPedido")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("0"));
    EXPECT_EQ(rs.number(QStringLiteral("Descuento")), 0);
    EXPECT_FALSE(rs.yes(QStringLiteral("Modificado")));
    EXPECT_FALSE(rs.yes(QStringLiteral("DesactivaIva")));
    EXPECT_TRUE(rs.text(QStringLiteral("ObservaParking")).isEmpty());
    EXPECT_FALSE(t->state<tpv::EstadoPantallaVentas>().ModificadaTrasPreticket);
    EXPECT_TRUE(t->state<tpv::EstadoVenta>().HoraPreparacionPedido.isEmpty());
}

TEST_P(CierraMesaTest, ASeatedReservationOnlyLosesTheLockAndKitchenCount)
{
    // The text "0" counts as a reservation just as "R15" does: what matters is that the column
    // holds something, not that it holds a number other than zero.
    for (const QString &reserva : {QStringLiteral("0"), QStringLiteral("R15")}) {
        // The row of the previous round must go first, because mesaAbierta inserts table 7 again
        // and fila reads only the first row it finds.
        db().execute(QStringLiteral("DELETE FROM DefMesas"));
        mesaAbierta(reserva);
        tpv::CierraMesa(t.app(), QStringLiteral("7"));
        const auto rs = fila();
        EXPECT_TRUE(rs.yes(QStringLiteral("MesaAbierta"))) << reserva.toStdString();
        EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("44"));
        EXPECT_EQ(rs.integer(QStringLiteral("NPedido")), 12);
        EXPECT_EQ(rs.integer(QStringLiteral("CantidadEnvioCocina")), 0);
        EXPECT_EQ(rs.text(QStringLiteral("OperadorBloqueo")), isServer() ? QString() : QStringLiteral("2"));
    }
}

TEST_P(CierraMesaTest, AClosedTableKeepsItsClosingButLosesItsValues)
{
    // Same row, but already closed. The closing stamp (operator, hour, prepayment, end hour) is
    // written only when an open table closes, so operator 2 and "10:00" stay; the customer and the
    // remark are emptied all the same.
    mesaAbierta(QString(), false);
    tpv::CierraMesa(t.app(), QStringLiteral("7"));
    const auto rs = fila();
    EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("2"));
    EXPECT_EQ(rs.text(QStringLiteral("Hora")), QStringLiteral("10:00"));
    EXPECT_EQ(rs.text(QStringLiteral("Prepago")), QStringLiteral("9"));
    EXPECT_EQ(rs.text(QStringLiteral("HoraFin")), QStringLiteral("11:00"));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("0"));
    EXPECT_TRUE(rs.text(QStringLiteral("ObservaParking")).isEmpty());
}

TEST_P(CierraMesaTest, ATableThatStillHoldsLinesStaysOpen)
{
    mesaAbierta(QString());
    auto &venta = t->state<tpv::EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("7"));
    // Must come before the inserts: on the desktop engine the lines go into a table named "7",
    // which has to exist. Its name needs the double quotes because it starts with a digit. On the
    // server the table number is a column of mesas instead.
    tpv::AseguraTablaLineasMesa(t.app(), QStringLiteral("7"));
    if (isServer())
        db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, descripcion, cantidad) VALUES (7, 'A', 'a', 1)"));
    else
        db().execute(QStringLiteral("INSERT INTO \"7\" (codigo, descripcion, cantidad) VALUES ('A', 'a', 1)"));
    tpv::CierraMesa(t.app(), QStringLiteral("7"));
    const auto rs = fila();
    EXPECT_TRUE(rs.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("44"));
    // The line itself must survive as well: a refused closing neither empties the row nor drops
    // what was ordered.
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), QStringLiteral("7")).recordCount(), 1);
}

// A paid table loses its code, covers, operator and values; on the server a
// seated reservation, or a line another till has added meanwhile, keeps its
// order number, customer, discount and switches.
TEST_P(CierraMesaTest, APaidTableKeepsItsValuesOnlyWhenReservedOrStillHoldingLines)
{
    // One round of the test. `guarda` says whether NPedido, Cliente, Descuento, Modificado and
    // DesactivaIva are expected to survive the payment.
    struct Caso {
        QString reserva;
        bool conLinea;
        bool guarda;
    };
    // A reservation keeps the values on both engines. A leftover line without a reservation keeps
    // them only on the server, hence isServer() in the third case: NPedido stays 12 there and
    // becomes 0 on the desktop engine.
    const Caso casos[] = {
        {QString(), false, false},
        {QStringLiteral("R15"), false, true},
        {QString(), true, isServer()},
        {QStringLiteral("R15"), true, true},
    };
    for (const Caso &c : casos) {
        const std::string caso = c.reserva.toStdString() + (c.conLinea ? " con línea" : " sin líneas");
        db().execute(QStringLiteral("DELETE FROM DefMesas"));
        mesaAbierta(c.reserva);
        tpv::AseguraTablaLineasMesa(t.app(), QStringLiteral("7"));
        // Emptying DefMesas does not touch the lines, so they are deleted apart; otherwise a case
        // without a line could start with the one left by an earlier round.
        if (isServer())
            db().execute(QStringLiteral("DELETE FROM mesas WHERE nmesa = 7"));
        else
            db().execute(QStringLiteral("DELETE FROM \"7\""));
        // The line is inserted as printed, so that finding it unprinted at the end proves the
        // closing reset it.
        if (c.conLinea && isServer())
            db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, descripcion, cantidad, impreso) "
                                        "VALUES (7, 'A', 'a', 1, ?)"),
                         {true});
        else if (c.conLinea)
            db().execute(QStringLiteral("INSERT INTO \"7\" (codigo, descripcion, cantidad, impreso) VALUES ('A', 'a', 1, ?)"),
                         {true});
        // mesaAbierta does not set these three columns. They get values other than the expected
        // "0", 1 and false before the closing runs.
        db().execute(QStringLiteral("UPDATE DefMesas SET Impreso = ?, Norden = 'TA0000000000001', Comensales = 4"),
                     {true});

        tpv::CierraMesaCobradaEnTransaccion(t.app(), QStringLiteral("7"), QStringLiteral("3"));

        const auto rs = fila();
        EXPECT_FALSE(rs.yes(QStringLiteral("Impreso"))) << caso;
        EXPECT_EQ(rs.text(QStringLiteral("Norden")), QStringLiteral("0")) << caso;
        // Covers go back to 1, not to 0.
        EXPECT_EQ(rs.integer(QStringLiteral("Comensales")), 1) << caso;
        EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("3")) << caso;
        // A paid table is closed even with a reservation or a line on it, unlike CierraMesa, which
        // leaves such a table open. Only the values depend on `guarda`.
        EXPECT_FALSE(rs.yes(QStringLiteral("MesaAbierta"))) << caso;
        EXPECT_TRUE(rs.text(QStringLiteral("ObservaParking")).isEmpty()) << caso;
        EXPECT_EQ(rs.integer(QStringLiteral("CantidadEnvioCocina")), 0) << caso;
        EXPECT_EQ(rs.text(QStringLiteral("OperadorBloqueo")), isServer() ? QString() : QStringLiteral("2")) << caso;
        EXPECT_EQ(rs.integer(QStringLiteral("NPedido")), c.guarda ? 12 : 0) << caso;
        EXPECT_EQ(rs.text(QStringLiteral("Cliente")), c.guarda ? QStringLiteral("44") : QStringLiteral("0")) << caso;
        EXPECT_EQ(rs.number(QStringLiteral("Descuento")), c.guarda ? 5 : 0) << caso;
        EXPECT_EQ(rs.yes(QStringLiteral("Modificado")), c.guarda) << caso;
        EXPECT_EQ(rs.yes(QStringLiteral("DesactivaIva")), c.guarda) << caso;
        // The line left on the table starts again unprinted, as the table.
        if (c.conLinea) {
            const auto linea = db().query(isServer() ? QStringLiteral("SELECT impreso FROM mesas WHERE nmesa = 7")
                                                     : QStringLiteral("SELECT impreso FROM \"7\""));
            EXPECT_FALSE(linea.yes(QStringLiteral("impreso"))) << caso;
        }
    }
}

TEST_P(CierraMesaTest, AFailureRollsTheWholeClosingBackAndIsLogged)
{
    mesaAbierta(QString());
    // A table number the desktop line tables refuse, and on the server a
    // number the integer column cannot take: the closing stops.
    db().execute(QStringLiteral("UPDATE DefMesas SET nMesa = '7x' WHERE nMesa = '7'"));
    // The failure does not reach the caller as an exception: the call returns, and the day log is
    // where it can be seen.
    tpv::CierraMesa(t.app(), QStringLiteral("7x"));
    // Read directly, since fila looks for number '7' and this row is now '7x'.
    tpv::db::Recordset rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = '7x'"));
    rs.moveFirst();
    EXPECT_TRUE(rs.yes(QStringLiteral("MesaAbierta")));
    // The kitchen count is cleared even for a seated reservation, so a count still at 3 shows that
    // no part of the closing was kept.
    EXPECT_EQ(rs.integer(QStringLiteral("CantidadEnvioCocina")), 3);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("cierra mesa"))) << t.dayLog().toStdString();
}

// Closing a table marks its own print orders printed for the central print
// server, and no other table's; a number that carries SQL is only a value.
TEST_P(CierraMesaTest, ClosingATableMarksOnlyItsPrintOrdersPrinted)
{
    mesaAbierta(QString());
    for (const char *mesa : {"7", "8", "7", "7' OR '1'='1"})
        db().execute(QStringLiteral("INSERT INTO ordenesimpresion (nmesa, impreso) VALUES (?, ?)"),
                     {QString::fromLatin1(mesa), false});
    tpv::CierraMesa(t.app(), QStringLiteral("7"));
    tpv::db::Recordset rs = db().query(QStringLiteral("SELECT nmesa, impreso FROM ordenesimpresion ORDER BY id"));
    QStringList marcas;
    // Turns the queue into one mark per row, "+" for printed and "-" for pending, in order of
    // insertion. Both orders of table 7 must change, with the order of table 8 between them left
    // as "8-".
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        marcas << rs.text(QStringLiteral("nmesa")) + (rs.yes(QStringLiteral("impreso")) ? u'+' : u'-');
    EXPECT_EQ(marcas, (QStringList{"7+", "8-", "7+", "7' OR '1'='1-"}));

    // Without its queue table the closing goes on.
    db().execute(QStringLiteral("DROP TABLE ordenesimpresion"));
    // The first closing already closed the table. It is opened again so that the last expectation
    // can only be met by the second closing.
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ? WHERE nMesa = '7'"), {true});
    tpv::CierraMesa(t.app(), QStringLiteral("7"));
    EXPECT_FALSE(fila().yes(QStringLiteral("MesaAbierta")));
}

// A payment screen's customer key names the sale it holds: while the table
// is open, or still holds lines, the customer and discount go on it; once
// another till has settled it (lines gone, table closed) nothing is written,
// or the next sale of the table would start with this customer's discount.
TEST_P(CierraMesaTest, APaymentScreensCustomerIsNotWrittenOnATableAnotherTillSettled)
{
    mesaAbierta(QString());
    tpv::LineaMesaNueva l;
    l.NMESA = QStringLiteral("7");
    l.Codigo = QStringLiteral("CAFE");
    l.Cantidad = QStringLiteral("1");
    l.Precio = 1.2;
    l.Punitario = 1.2;
    l.TipoArticulo = QStringLiteral("N");
    tpv::InsertaLineaMesa(t.app(), l);

    // The return value tells whether the customer was written, and the row is read as well to
    // confirm it.
    EXPECT_TRUE(tpv::PonClienteMesa(t.app(), QStringLiteral("55"), 10, QStringLiteral("7")));
    EXPECT_EQ(fila().text(QStringLiteral("Cliente")), QStringLiteral("55"));
    // Closed but still holding lines: still the sale on screen.
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ? WHERE nMesa = '7'"), {false});
    EXPECT_TRUE(tpv::PonClienteMesa(t.app(), QStringLiteral("56"), 5, QStringLiteral("7")));
    // Opened again so that the closing done by the other till is what ends the sale.
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ? WHERE nMesa = '7'"), {true});

    // The other till settles the table as a sale does, holding the table's
    // row while this till's key waits on it.
    tpv::test::TestApp otra(connectionString());
    // A second application on the same database stands for the other till, with a session of its
    // own. The transaction is held in an optional so that it can be ended at a chosen point
    // further down.
    tpv::db::Connection &c = tpv::SesionPrincipal(otra.app());
    std::optional<tpv::db::Transaction> cobro(std::in_place, c);
    // The order is that of a payment: lock the row, delete the lines just read, close the table.
    // With the row locked first, the key pressed below has to wait for the outcome.
    ASSERT_TRUE(tpv::BloqueaFilaMesa(otra.app(), QStringLiteral("7")));
    ASSERT_TRUE(tpv::BorraLineasLeidas(otra.app(), QStringLiteral("7"),
                                       tpv::DameLineasMesaCobro(otra.app(), QStringLiteral("7"))));
    tpv::CierraMesaCobradaEnTransaccion(otra.app(), QStringLiteral("7"), QStringLiteral("3"));

    // Starts as true, so a false at the end can only come from the call. Exceptions are caught
    // inside the thread because one that escaped it would end the whole program.
    bool puesto = true;
    std::string fallo;
    std::thread tecla([&] {
        try {
            puesto = tpv::PonClienteMesa(t.app(), QStringLiteral("57"), 15, QStringLiteral("7"));
        } catch (const std::exception &e) {
            fallo = e.what();
        }
    });
    if (isServer()) {
        // A third connection watches for a session waiting on a lock, up to 1000 times with 10 ms
        // between looks, about 10 seconds. This shows the key was really held back before the
        // payment is committed.
        auto observador = database().openAnother();
        int esperando = 0;
        for (int i = 0; i < 1000 && esperando < 1; ++i) {
            QThread::msleep(10);
            esperando = int(observador
                                ->query(QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity WHERE "
                                                       "datname = current_database() AND wait_event_type = 'Lock'"))
                                .integer(QStringLiteral("n")));
        }
        // Not an ASSERT: returning from here would destroy a thread not yet joined, which ends the
        // program.
        EXPECT_EQ(esperando, 1);
    } else {
        // Here the wait is not observed; the thread just gets 200 ms to reach the call.
        QThread::msleep(200);
    }
    // The commit must come before the join, as the thread may be waiting for this very row lock.
    // The results are read only after the join, when the thread no longer writes them.
    cobro->commit();
    cobro.reset();
    tecla.join();

    EXPECT_EQ(fallo, "");
    EXPECT_FALSE(puesto);
    // Customer "57" and discount 15 must be nowhere on the row: it shows what the payment left.
    const auto rs = fila();
    EXPECT_FALSE(rs.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("0"));
    EXPECT_EQ(rs.number(QStringLiteral("Descuento")), 0);

    // A table the sales screen holds empty (an order starting on it) takes
    // the customer as it is.
    EXPECT_TRUE(tpv::PonClienteMesa(t.app(), QStringLiteral("58"), 0, QStringLiteral("7"),
                                    tpv::ClienteDeMesa::MesaDeLaPantalla));
    EXPECT_EQ(fila().text(QStringLiteral("Cliente")), QStringLiteral("58"));
}

// The TEST_P cases run only once the suite is instantiated; isServer() then tells a case which
// engine it is on.
TPV_ENGINE_TEST_SUITE(CierraMesaTest);

} // namespace
