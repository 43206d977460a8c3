/*
 * Parks the lines of orders table 999 under a number in AparcadosPedidos, brings them back and
 * counts what is parked. A test builds its order with linea(), which stores the line on the table
 * and keeps a matching one in pedido; AparcaPedidoMesa needs both sides to agree. After a success
 * the rows, the table's lines and its DefMesas header are checked together, and after a failure
 * all three must be as before. The closing suite runs two apps on one server database to show that
 * they cannot take the same number.
 */
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/reconexion.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "orders/aparcados_pedidos.h"
#include "platform/db_error.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"
#include "state/interruptores_inicio.h"
#include "platform/dialog_service.h"
#include "state/ajustes_conexion.h"
#include "core/puntero_raton.h"
#include "state/acciones_pantalla_ventas.h"
#include "support/lineas_prueba.h"
#include "support/responde_mensaje.h"
#include "support/servicios_prueba.h"
#include "support/sesion_cortada.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The orders table 999, open with a printed pre-ticket, order number 41 and
// customer 7, at till 2; the clock at 5 March 2024 13:20:05.
class AparcadosPedidosTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(13, 20, 5)));
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, MesaAbierta, Impreso, Norden, Operador, "
                                    "Comensales, Cliente, Descuento, NPedido) "
                                    "VALUES ('999', 'MESAPEDIDOS', ?, ?, 'TA0000000000012', '4', 3, '7', 10, 41)"),
                     {true, true});
        pedido.mesa = QStringLiteral("999");
        // Differs from the operator 4 of the table and its lines: parked rows must keep 4, while
        // the emptied table is left to 5.
        pedido.operador = QStringLiteral("5");
    }

    // A line stored on the table and kept for parking.
    void linea(const QString &codigo, double cantidad, double precio, bool cocina, const QString &lugar = QStringLiteral("COCINA"))
    {
        // The same line is built twice, once for the table and once for the order, so a field
        // changed in one copy alone makes them differ.
        LineaMesaNueva l = test::LineaDeMesa(pedido.mesa, codigo, QStringLiteral("Linea ") + codigo, cantidad, precio);
        l.LugarPreparacion = lugar;
        l.Cocina = cocina;
        l.TipoArticulo = QStringLiteral("N");
        LineaTicket lt;
        // The number given by the insert ties the order's line to its stored row.
        lt.Nlinea = QString::number(InsertaLineaMesa(t.app(), l));
        lt.Codigo = codigo;
        lt.CodigoFamilia = QStringLiteral("02");
        lt.Descripcion = l.Descripcion.toString();
        lt.Cantidad = cantidad;
        lt.Punitario = precio;
        // Precio is the total of the line, Punitario the price of one unit: 2 at 3.5 gives 7.
        lt.Precio = precio * cantidad;
        lt.Lugarpreparacion = lugar;
        lt.Grupo = QStringLiteral("2");
        lt.Calificador2 = 3;
        lt.Operador = QStringLiteral("4");
        lt.TipoArticulo = QStringLiteral("N");
        lt.IvaArticulo = 10;
        lt.Puntos = 6;
        lt.Cocina = cocina;
        pedido.lineas.append(lt);
    }

    void aparcados(std::initializer_list<int> numeros)
    {
        // A repeated number adds another row to the same parked order, as with {1, 1, 2}: three
        // rows, two orders.
        for (int n : numeros)
            db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Clientes) VALUES (?, 'X', '0')"), {n});
    }

    db::Recordset filas(const QString &donde = QStringLiteral("1 = 1"))
    {
        // The condition is placed in the statement as SQL text; the default 1 = 1 keeps every row.
        // Sorting by code lets a test step through A1, A2, B1.
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE %1 ORDER BY Codigo").arg(donde));
        rs.moveFirst();
        return rs;
    }

    db::Recordset mesa()
    {
        // Queried again on each call, so a recordset kept from an earlier call does not show later
        // changes.
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = '999'"));
        rs.moveFirst();
        return rs;
    }

    // Filled by SetUp() and linea(); tests that park more than once have to reset its lines
    // themselves.
    PedidoAAparcar pedido;
};

TEST_P(AparcadosPedidosTest, TheFreeNumberIsTheLowestGap)
{
    struct Caso {
        std::vector<int> enUso;
        int libre;
    };
    // {2, 3} has its gap before the first number, {1, 2, 3, 4} has none and goes one above, and
    // {1, 1, 3} checks that two rows of one order count as one number.
    const Caso casos[] = {{{}, 1}, {{1, 2, 4}, 3}, {{1, 2, 3, 4}, 5}, {{2, 3}, 1}, {{1, 1, 3}, 2}};
    for (const Caso &caso : casos) {
        db().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
        for (int n : caso.enUso)
            aparcados({n});
        EXPECT_EQ(DameAparcadoPedidoLibre(t.app()), caso.libre) << caso.enUso.size();
    }
}

TEST_P(AparcadosPedidosTest, EveryNumberTakenIsAnErrorNotANumber)
{
    // Fills all the numbers from 1 to 32767 in a single statement; the server has generate_series,
    // the other engine counts with a recursive query.
    if (isServer())
        db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Clientes) "
                                    "SELECT n, '0' FROM generate_series(1, 32767) AS n"));
    else
        db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Clientes) "
                                    "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 32767) "
                                    "SELECT n, '0' FROM s"));
    EXPECT_THROW(DameAparcadoPedidoLibre(t.app()), db::DbError);
    linea(QStringLiteral("A1"), 1, 2, false);
    // Parking needs a number too, so it fails the same way, and the line must still be on the
    // table afterwards.
    EXPECT_THROW(AparcaPedidoMesa(t.app(), pedido), db::DbError);
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("999")).recordCount(), 1);
}

TEST_P(AparcadosPedidosTest, AnOrderIsParkedWholeAndItsTableReset)
{
    // Leaves 3 as the lowest gap, the number expected below.
    aparcados({1, 2, 4});
    linea(QStringLiteral("A1"), 2, 3.5, true);
    linea(QStringLiteral("A2"), 1, 12, false);
    linea(QStringLiteral("B1"), 3, 1.2, false, QStringLiteral("0"));
    // Sets casa to 1 on the parked rows; without it the next test gets 0.
    pedido.llevar = true;

    EXPECT_EQ(AparcaPedidoMesa(t.app(), pedido), 3);

    db::Recordset rs = filas(QStringLiteral("Aparcado = 3"));
    ASSERT_EQ(rs.recordCount(), 3);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        SCOPED_TRACE(rs.text(QStringLiteral("Codigo")).toStdString());
        EXPECT_EQ(rs.text(QStringLiteral("Caja")), QStringLiteral("2"));
        EXPECT_EQ(rs.text(QStringLiteral("NMESA")), QStringLiteral("999"));
        EXPECT_EQ(rs.text(QStringLiteral("Norden")), QStringLiteral("TA0000000000012"));
        EXPECT_TRUE(rs.yes(QStringLiteral("Impreso")));
        EXPECT_EQ(rs.text(QStringLiteral("NPedido")), QStringLiteral("41"));
        EXPECT_EQ(rs.text(QStringLiteral("Clientes")), QStringLiteral("7"));
        EXPECT_EQ(rs.integer(QStringLiteral("casa")), 1);
        EXPECT_EQ(rs.integer(QStringLiteral("loca")), 0);
        // No time was given for the order, which is stored as a single space and not as an empty
        // text.
        EXPECT_EQ(rs.text(QStringLiteral("Prepago")), QStringLiteral(" "));
        EXPECT_EQ(rs.text(QStringLiteral("Hora")), QStringLiteral("13:20:05"));
        EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 5));
        // The operator of the line, not the 5 in pedido.operador.
        EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("4"));
        EXPECT_EQ(rs.integer(QStringLiteral("Calificador2")), 3);
        EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("2"));
        EXPECT_EQ(rs.integer(QStringLiteral("Puntos")), 6);
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("IvaArticulo")), 10);
    }
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Cantidad")), 2);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Precio")), 7);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Punitario")), 3.5);
    EXPECT_TRUE(rs.yes(QStringLiteral("Cocina")));
    // Compares the raw stored value as well, since yes() alone would not show whether it is the
    // one this engine uses for true.
    EXPECT_EQ(rs.value(QStringLiteral("Cocina")).toInt(), db().yesValue());
    rs.moveNext();
    EXPECT_FALSE(rs.yes(QStringLiteral("Cocina")));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("LugarPreparacion")), QStringLiteral("0"));

    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("999")).isEmpty());
    const db::Recordset m = mesa();
    EXPECT_EQ(m.integer(QStringLiteral("NPedido")), 0);
    EXPECT_FALSE(m.yes(QStringLiteral("Impreso")));
    EXPECT_EQ(m.text(QStringLiteral("Norden")), QStringLiteral("0"));
    // An emptied table goes back to one diner, not to zero.
    EXPECT_EQ(m.integer(QStringLiteral("Comensales")), 1);
    EXPECT_FALSE(m.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(m.text(QStringLiteral("Cliente")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("Descuento")), 0);
    // The reset hands the table to the operator of the call.
    EXPECT_EQ(m.text(QStringLiteral("Operador")), QStringLiteral("5"));
    // The next order takes the next gap.
    EXPECT_EQ(DameAparcadoPedidoLibre(t.app()), 5);
}

TEST_P(AparcadosPedidosTest, AnOrderWithoutPreTicketOrTimeIsParkedWithItsDefaults)
{
    // A table with no document number and a NULL customer: both are parked as "0".
    db().execute(QStringLiteral("UPDATE DefMesas SET Norden = '0', Impreso = ?, Cliente = NULL WHERE nMesa = '999'"), {false});
    linea(QStringLiteral("A1"), 1, 2, false);
    pedido.hora = QStringLiteral("21:30");

    EXPECT_EQ(AparcaPedidoMesa(t.app(), pedido), 1);

    const db::Recordset rs = filas();
    EXPECT_EQ(rs.text(QStringLiteral("Norden")), QStringLiteral("0"));
    EXPECT_FALSE(rs.yes(QStringLiteral("Impreso")));
    EXPECT_EQ(rs.text(QStringLiteral("Clientes")), QStringLiteral("0"));
    EXPECT_EQ(rs.integer(QStringLiteral("casa")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("Prepago")), QStringLiteral("21:30"));
}

TEST_P(AparcadosPedidosTest, AnEmptyTableTakesNoNumberAndIsStillReset)
{
    // 0 means that nothing was parked; real numbers start at 1. The header is reset all the same.
    EXPECT_EQ(AparcaPedidoMesa(t.app(), pedido), 0);
    EXPECT_EQ(filas().recordCount(), 0);
    EXPECT_FALSE(mesa().yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(mesa().integer(QStringLiteral("NPedido")), 0);
}

TEST_P(AparcadosPedidosTest, AFailureLeavesTheTableWholeAndNothingParked)
{
    // Each case spoils the order after its first line A1 has been added correctly.
    struct Caso {
        const char *nombre;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        {"a value too long for its column",
         [&] {
             linea(QStringLiteral("A2"), 1, 1, false);
             // Eleven characters do not fit the column. A1 stands before this line in the order,
             // so a row may already be written when the error comes, and it has to be undone.
             pedido.lineas.last().CodigoFamilia = QString(11, u'9');
         }},
        {"a line another till added meanwhile",
         [&] {
             linea(QStringLiteral("A2"), 1, 1, false);
             // The line stays stored on the table but leaves the order, so the table holds two
             // lines and the order knows of one. Parking then would lose the other till's line.
             pedido.lineas.removeLast();
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
        // Clears the lines left by the previous case; the header must stay open with order number
        // 41, as the checks below expect.
        VaciaMesa(t.app(), QStringLiteral("999"));
        // The blank line holds slot 0, since the order's own lines count from 1; it is not parked.
        // This must come before linea(), which appends to the list.
        pedido.lineas = {LineaTicket{}};
        linea(QStringLiteral("A1"), 1, 2, false);
        caso.prepara();
        // Taken after the case has prepared its lines: 2 in both cases.
        const int guardadas = DameLineasMesa(t.app(), QStringLiteral("999")).recordCount();

        EXPECT_THROW(AparcaPedidoMesa(t.app(), pedido), db::DbError);

        EXPECT_EQ(filas().recordCount(), 0);
        EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("999")).recordCount(), guardadas);
        EXPECT_EQ(mesa().integer(QStringLiteral("NPedido")), 41);
        EXPECT_TRUE(mesa().yes(QStringLiteral("MesaAbierta")));
    }
}

// The sales screen's park of the order it shows: the hourglass while the
// order is written, the arrow again for the notice and the refreshed count.
TEST_P(AparcadosPedidosTest, TheScreensParkShowsTheHourglassOnlyWhileItWrites)
{
    // Qt returns null when no override cursor is set, so this is true just while the hourglass
    // shows.
    const auto conEspera = [] { return QGuiApplication::overrideCursor() != nullptr; };
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "failing" : "parking");
        db().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
        VaciaMesa(t.app(), QStringLiteral("999"));
        pedido.lineas = {LineaTicket{}};
        linea(QStringLiteral("A1"), 1, 2, false);
        if (falla)
            pedido.lineas.last().CodigoFamilia = QString(11, u'9');
        // The screen parks what the open sale holds, so the order's table and lines are loaded
        // there instead of being passed in the call.
        auto &venta = t.app().state<EstadoVenta>();
        venta.PonMesaActual(QStringLiteral("999"));
        venta.CargaLineas(pedido.lineas);
        // A list and not one flag, because the hook is called twice in a park and the pointer
        // differs between the calls.
        QList<bool> esperaAlModificar;
        // Starts at true so that the false expected later also proves that the hook was called.
        bool esperaAlContar = true;
        bool esperaAlAviso = true;
        // The hooks refer to variables of this round, so they are set anew in each round.
        auto &ganchos = test::Ganchos<AccionesPantallaVentas>(t.app());
        ganchos.ActivaModificacion = [&](App &, bool) { esperaAlModificar << conEspera(); };
        ganchos.ContarAparcadosPedidos = [&](App &) { esperaAlContar = conEspera(); };
        // The notice is expected in the failing round alone; a good park shows none.
        if (falla)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                esperaAlAviso = conEspera();
                d.accept();
            });

        EXPECT_EQ(AparcarPedido(t.app()), !falla);

        // The first call comes with the hourglass up, the second after it has gone.
        EXPECT_EQ(esperaAlModificar, (QList<bool>{true, false}));
        EXPECT_FALSE(esperaAlContar);
        // In the good round no notice appears and the flag keeps its initial true, which falla
        // masks.
        EXPECT_FALSE(falla && esperaAlAviso);
        EXPECT_FALSE(conEspera());
        EXPECT_EQ(filas().recordCount(), falla ? 0 : 1);
        t.dialogs().verifyAllShown();
        // Leaves a normal pointer for the next round even if a check above has failed.
        PonPunteroNormal();
    }
}

TEST_P(AparcadosPedidosTest, ParkedOrdersAreCountedByNumberWhenTheyHaveACustomer)
{
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 0);
    // Four rows but three orders, 1, 2 and 5, which is the count expected.
    aparcados({1, 1, 2, 5});
    // Order 6 has an empty customer and must stay out of the count, unlike the "0" of the others.
    db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Clientes) VALUES (6, 'X', '')"));
    auto &online = t->state<InterruptoresInicio>().ConRepartoOnline;
    online = false;
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 3);
    // With online orders on, only numbered orders not cancelled count.
    online = true;
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 0);
    // Order 5 is left without a number, 2 is cancelled in the next step and 6 has no customer, so
    // order 1 alone is counted.
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET NPedido = '7' WHERE Aparcado IN (1, 2, 6)"));
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET Comentario = '#ANULADO' WHERE Aparcado = 2"));
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 1);
}

TEST_P(AparcadosPedidosTest, ACountCutByALostLinkIsTakenAgainOnceReconnected)
{
    aparcados({1, 1, 2});
    t->state<InterruptoresInicio>().ConRepartoOnline = false;
    // What the reconnection needs to open the same database again.
    t->state<EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    // No pause between attempts, so the test does not wait.
    t->state<EstadoReconexion>().EsperaIntentoMs = 0;
    // Puts a session that can be cut in front of the till's real connection.
    auto &cortada = test::SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
    bool huboCorte = false;
    cortada.avisaCorte = &huboCorte;
    bool cortar = true;
    // Cuts one time only: the first statement that names the table gives true and turns cortar
    // off, so the repeated count gets through. Other statements pass and leave the cut pending.
    cortada.respuestaPerdida = [&cortar](const QString &sql) {
        const bool ahora = cortar && sql.contains(QStringLiteral("AparcadosPedidos"), Qt::CaseInsensitive);
        cortar = cortar && !ahora;
        return ahora;
    };
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());  // connection lost
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());  // reconnecting
    // Marks the end of the log, so that the search below looks just at what this count writes.
    const qsizetype antes = t.dayLog().size();
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 2);
    t.dialogs().verifyAllShown();
    // Without this check the count of 2 would also pass if the link had never been cut.
    EXPECT_TRUE(huboCorte);
    EXPECT_TRUE(t.dayLog().mid(antes).contains(QStringLiteral("HayAlgoEnParkingPedidos"))) << t.dayLog().mid(antes).toStdString();
}

TEST_P(AparcadosPedidosTest, AReturnedOrderComesBackWithItsLinesAndHeader)
{
    linea(QStringLiteral("A1"), 2, 3.5, true);
    linea(QStringLiteral("A2"), 1, 12, false);
    pedido.hora = QStringLiteral("21:30");
    const int aparcado = AparcaPedidoMesa(t.app(), pedido);
    // The orders table already holds a new line: the order's follow it.
    pedido.lineas = {LineaTicket{}};
    linea(QStringLiteral("C1"), 1, 1, false);

    // The fourth argument asks for the parked rows to be removed. Diners 2 and discount 5 come
    // from the call, while document, order number 41 and customer 7 come back from the parking.
    const PedidoDevuelto d = DevuelvePedidoAMesa(t.app(), aparcado, QStringLiteral("999"), true, QStringLiteral("2"), 5);

    EXPECT_EQ(d.Norden, QStringLiteral("TA0000000000012"));
    EXPECT_TRUE(d.Impreso);
    EXPECT_EQ(d.Operador, QStringLiteral("4"));
    EXPECT_TRUE(d.HayPrepago);
    EXPECT_EQ(d.Prepago, QStringLiteral("21:30"));
    EXPECT_EQ(d.Clientes, QStringLiteral("7"));
    EXPECT_EQ(filas().recordCount(), 0);
    const db::Recordset m = mesa();
    EXPECT_TRUE(m.yes(QStringLiteral("MesaAbierta")));
    EXPECT_TRUE(m.yes(QStringLiteral("Impreso")));
    EXPECT_EQ(m.text(QStringLiteral("Norden")), QStringLiteral("TA0000000000012"));
    EXPECT_EQ(m.integer(QStringLiteral("NPedido")), 41);
    EXPECT_EQ(m.text(QStringLiteral("Cliente")), QStringLiteral("7"));
    EXPECT_EQ(m.integer(QStringLiteral("Comensales")), 2);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("Descuento")), 5);
    EXPECT_EQ(m.text(QStringLiteral("Operador")), QStringLiteral("4"));
    db::Recordset lineas = DameLineasMesa(t.app(), QStringLiteral("999"));
    ASSERT_EQ(lineas.recordCount(), 3);
    lineas.moveFirst();
    EXPECT_EQ(lineas.text(QStringLiteral("Codigo")), QStringLiteral("C1"));
    QStringList vueltas;
    // Skips C1, which is already checked, and writes each returned line as code, quantity, total
    // price, kitchen mark, till and group: "A1 2 7 cocina 2 2".
    for (lineas.moveNext(); !lineas.eof(); lineas.moveNext())
        vueltas << lineas.text(QStringLiteral("Codigo")) + u' ' + QString::number(lineas.number(QStringLiteral("Cantidad")))
                       + u' ' + QString::number(lineas.number(QStringLiteral("Precio")))
                       + (lineas.yes(QStringLiteral("Cocina")) ? QStringLiteral(" cocina") : QString())
                       + u' ' + lineas.text(QStringLiteral("Caja")) + u' ' + lineas.text(QStringLiteral("Grupo"));
    // Sorted because the order among the returned lines is not part of the check.
    vueltas.sort();
    EXPECT_EQ(vueltas, (QStringList{QStringLiteral("A1 2 7 cocina 2 2"), QStringLiteral("A2 1 12 2 2")}));
}

TEST_P(AparcadosPedidosTest, AnOrderPrintedFromItsParkingStaysParked)
{
    linea(QStringLiteral("A1"), 1, 2, false);
    const int aparcado = AparcaPedidoMesa(t.app(), pedido);
    // With false the lines are copied to the table and the parked rows stay, so the table can be
    // emptied later without losing the order.
    DevuelvePedidoAMesa(t.app(), aparcado, QStringLiteral("999"), false, QStringLiteral("1"), 0);
    EXPECT_EQ(filas().recordCount(), 1);
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("999")).recordCount(), 1);
    // Empties lines and header together; the parked row is counted again below to show that it is
    // not touched.
    VaciaMesaPedidos(t.app(), QStringLiteral("999"), QStringLiteral("5"));
    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("999")).isEmpty());
    EXPECT_FALSE(mesa().yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(mesa().integer(QStringLiteral("NPedido")), 0);
    EXPECT_EQ(filas().recordCount(), 1);
}

TEST_P(AparcadosPedidosTest, AnOrderNoLongerParkedChangesNothing)
{
    linea(QStringLiteral("A1"), 1, 2, false);
    // Nothing is parked under 3. The call must fail before it changes the table, which keeps its
    // line, order number and customer.
    EXPECT_THROW(DevuelvePedidoAMesa(t.app(), 3, QStringLiteral("999"), true, QStringLiteral("1"), 0), db::DbError);
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("999")).recordCount(), 1);
    EXPECT_EQ(mesa().integer(QStringLiteral("NPedido")), 41);
    EXPECT_EQ(mesa().text(QStringLiteral("Cliente")), QStringLiteral("7"));
}

TPV_ENGINE_TEST_SUITE(AparcadosPedidosTest);

// Two tills parking at the same moment on the server.
class AparcadosPedidosServidorTest : public AparcadosPedidosTest
{
};

TEST_P(AparcadosPedidosServidorTest, ASecondTillWaitsForTheFirstOnesNumber)
{
    linea(QStringLiteral("A1"), 1, 2, false);
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, MesaAbierta) VALUES ('998', 'Otra', ?)"), {true});
    // A second app with its own connection to the same database plays the other till.
    test::TestApp otra(connectionString());
    PedidoAAparcar suyo;
    suyo.mesa = QStringLiteral("998");
    LineaMesaNueva l;
    l.NMESA = suyo.mesa;
    l.Codigo = QStringLiteral("Z9");
    LineaTicket lt;
    // Stored before the first till opens its transaction, so this insert has nothing to wait for.
    lt.Nlinea = QString::number(InsertaLineaMesa(otra.app(), l));
    lt.Codigo = QStringLiteral("Z9");
    suyo.lineas.append(lt);

    // This till has taken number 1 and not committed yet.
    db::Connection &esta = t->state<DataEnvironment>().Connection1().session();
    // This outer transaction keeps the park that follows uncommitted, and with it the claim on the
    // number.
    esta.begin();
    EXPECT_EQ(AparcaPedidoMesa(t.app(), pedido), 1);
    // The other one waits for it; here its wait is cut short.
    db::Connection &suya = otra->state<DataEnvironment>().Connection1().session();
    // Without a limit the next call would block for good, as the commit that frees it comes later
    // in this same thread.
    suya.execute(QStringLiteral("SET lock_timeout = '300ms'"));
    EXPECT_THROW(AparcaPedidoMesa(otra.app(), suyo), db::DbError);
    // The park that gave up waiting has left its line on the table, so it can be tried again.
    EXPECT_EQ(DameLineasMesa(otra.app(), suyo.mesa).recordCount(), 1);
    esta.commit();

    // Number 1 is now committed and visible, so the same order gets 2.
    EXPECT_EQ(AparcaPedidoMesa(otra.app(), suyo), 2);
    EXPECT_EQ(filas(QStringLiteral("Aparcado = 2")).text(QStringLiteral("Codigo")), QStringLiteral("Z9"));
}

TPV_SERVER_TEST_SUITE(AparcadosPedidosServidorTest);

} // namespace
