/*
 * Parks the ticket of a counter table in Aparcados, brings it back and lists, counts, edits and
 * merges parked tickets. AparcaTicketMesa reads the lines from the table itself, so linea() stores
 * them there and the ticket carries just table, till and people. Numbers go one above the highest
 * in use and gaps are not filled. Header, lines and parked rows are checked together, since a
 * failure must leave them as they were. The last two tests need no database: they check the
 * grouping of lines for printing and the short form of a document number.
 */
#include "core/data_environment.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "orders/aparcados.h"
#include "orders/frm_aparcados.h"
#include "platform/db_error.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cocina.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Counter table 5, open and printed (document TA0000000000012, customer 7,
// a note with a quote) at till 2.
class AparcadosTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
        // The doubled quote is SQL's way to write one, so the stored note is sin "sal' ya, with
        // both kinds of quote to carry through parking and return.
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, MesaAbierta, Impreso, Norden, Operador, "
                                    "Comensales, Cliente, Descuento, NPedido, ObservaParking) "
                                    "VALUES ('5', 'BARRA', ?, ?, 'TA0000000000012', '4', 3, '7', 10, 41, 'sin \"sal'' ya')"),
                     {true, true});
        ticket.mesa = QStringLiteral("5");
        ticket.caja = QStringLiteral("2");
        // Three different people, so a mix-up shows: 3 answers for the parked ticket, 1 is left on
        // the emptied table and 4 entered the lines.
        ticket.responsable = QStringLiteral("3");
        ticket.operadorMesa = QStringLiteral("1");
    }

    void linea(const QString &codigo, double cantidad, bool cocina, const QString &lugar = QStringLiteral("COCINA"))
    {
        // Every line has a unit price of 2.5, so a quantity of 2 makes a total of 5.
        LineaMesaNueva l = test::LineaDeMesa(ticket.mesa, codigo, QStringLiteral("Linea ") + codigo, cantidad, 2.5);
        l.Caja = QStringLiteral("2");
        l.LugarPreparacion = lugar;
        l.Cocina = cocina;
        l.Impreso = true;
        l.Operador = QStringLiteral("4");
        l.TipoArticulo = QStringLiteral("N");
        l.Grupo = QStringLiteral("2");
        l.Calificador3 = 9;
        l.Fecha = QDate(2024, 3, 5);
        l.Hora = QStringLiteral("13:20:05");
        InsertaLineaMesa(t.app(), l);
    }

    void aparcados(std::initializer_list<int> numeros, const QString &caja = QStringLiteral("2"))
    {
        // Written straight to the table, so a test can choose numbers and tills without parking a
        // ticket.
        for (int n : numeros)
            db().execute(QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, Codigo, Precio, Punitario, responsable) "
                                        "VALUES (?, ?, 'X', 1, 2.5, '3')"),
                         {n, caja});
    }

    db::Recordset filas(int aparcado)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM Aparcados WHERE Aparcado = ? ORDER BY Codigo"), {aparcado});
        rs.moveFirst();
        return rs;
    }

    db::Recordset mesa()
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = '5'"));
        rs.moveFirst();
        return rs;
    }

    // Holds no lines, unlike the order of the pedidos tests.
    TicketAAparcar ticket;
};

TEST_P(AparcadosTest, TheNextNumberIsOneAboveTheHighestOfAnyTill)
{
    struct Caso {
        std::vector<int> enUso;
        int siguiente;
    };
    // {1, 2, 5} gives 6 and not the gap 3.
    const Caso casos[] = {{{}, 1}, {{1, 2, 5}, 6}, {{3}, 4}};
    for (const Caso &caso : casos) {
        db().execute(QStringLiteral("DELETE FROM Aparcados"));
        // Number 5 is parked at till 9 and the others at till 2, so the highest has to be looked
        // for across tills.
        for (int n : caso.enUso)
            aparcados({n}, n == 5 ? QStringLiteral("9") : QStringLiteral("2"));
        EXPECT_EQ(DameSiguienteAparcado(t.app()), caso.siguiente) << caso.enUso.size();
    }
    // There is no number above the maximum, so asking for the next one is an error.
    aparcados({MaximoAparcado});
    EXPECT_THROW(DameSiguienteAparcado(t.app()), db::DbError);
}

TEST_P(AparcadosTest, ParkingMovesEveryLineWithTheTicketValuesAndResetsTheTable)
{
    linea(QStringLiteral("A"), 1, true);
    // An empty preparation place is parked as "0", checked on the second row below.
    linea(QStringLiteral("B"), 2, false, QString());
    linea(QStringLiteral("C"), 3, false);
    // Makes the ticket take number 5.
    aparcados({4});
    const int n = AparcaTicketMesa(t.app(), ticket);
    EXPECT_EQ(n, 5);

    db::Recordset rs = filas(n);
    ASSERT_EQ(rs.recordCount(), 3);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text(QStringLiteral("Caja")), QStringLiteral("2"));
        EXPECT_EQ(rs.text(QStringLiteral("NMESA")), QStringLiteral("5"));
        EXPECT_EQ(rs.text(QStringLiteral("Norden")), QStringLiteral("TA0000000000012"));
        EXPECT_EQ(rs.text(QStringLiteral("Clientes")), QStringLiteral("7"));
        EXPECT_EQ(rs.text(QStringLiteral("observaciones")), QStringLiteral("sin \"sal' ya"));
        EXPECT_EQ(rs.text(QStringLiteral("responsable")), QStringLiteral("3"));
        EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("4"));
        // The links to the line's old place on the table are cleared, as the table is emptied by
        // the same call.
        EXPECT_EQ(rs.integer(QStringLiteral("ReferenciaLinea")), 0);
        EXPECT_EQ(rs.integer(QStringLiteral("Nlinea_mesa")), 0);
        EXPECT_EQ(rs.integer(QStringLiteral("Calificador3")), 9);
        EXPECT_EQ(rs.text(QStringLiteral("Hora")), QStringLiteral("13:20:05"));
        EXPECT_TRUE(rs.yes(QStringLiteral("Impreso")));
    }
    rs.moveFirst();
    EXPECT_TRUE(rs.yes(QStringLiteral("Cocina")));
    EXPECT_EQ(rs.text(QStringLiteral("LugarPreparacion")), QStringLiteral("COCINA"));
    rs.moveNext();
    EXPECT_FALSE(rs.yes(QStringLiteral("Cocina")));
    EXPECT_EQ(rs.text(QStringLiteral("LugarPreparacion")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Precio")), 5.0);

    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("5")).isEmpty());
    const db::Recordset m = mesa();
    EXPECT_FALSE(m.yes(QStringLiteral("MesaAbierta")));
    EXPECT_FALSE(m.yes(QStringLiteral("Impreso")));
    EXPECT_EQ(m.text(QStringLiteral("Norden")), QStringLiteral("0"));
    // The operatorMesa of the ticket, not the operator 4 that the table had.
    EXPECT_EQ(m.text(QStringLiteral("Operador")), QStringLiteral("1"));
    EXPECT_EQ(m.integer(QStringLiteral("Comensales")), 1);
    EXPECT_EQ(m.text(QStringLiteral("Cliente")), QStringLiteral("0"));
    EXPECT_EQ(m.number(QStringLiteral("Descuento")), 0);
    EXPECT_EQ(m.integer(QStringLiteral("NPedido")), 0);
    EXPECT_TRUE(m.text(QStringLiteral("ObservaParking")).isEmpty());
}

TEST_P(AparcadosTest, ATableWithoutNumberOrCustomerParksZeros)
{
    // NULL and not empty, as a table may hold; both values must be parked as "0".
    db().execute(QStringLiteral("UPDATE DefMesas SET Norden = NULL, Cliente = NULL, ObservaParking = NULL"));
    linea(QStringLiteral("A"), 1, false);
    const int n = AparcaTicketMesa(t.app(), ticket);
    const db::Recordset rs = filas(n);
    EXPECT_EQ(rs.text(QStringLiteral("Norden")), QStringLiteral("0"));
    EXPECT_EQ(rs.text(QStringLiteral("Clientes")), QStringLiteral("0"));
}

TEST_P(AparcadosTest, AFailedParkingLeavesTableAndParkedTicketsAsTheyWere)
{
    linea(QStringLiteral("A"), 1, false);
    // The highest number is taken, so the ticket cannot get one and parking must stop with the
    // table intact.
    aparcados({MaximoAparcado});
    EXPECT_THROW(AparcaTicketMesa(t.app(), ticket), db::DbError);
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("5")).recordCount(), 1);
    EXPECT_TRUE(mesa().yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(FilasAparcadas(t.app()), 1);

    // A table whose lines another till took has nothing to park.
    VaciaMesa(t.app(), QStringLiteral("5"));
    // Caught by hand because the message has to be compared; FAIL() covers the case where nothing
    // is thrown.
    try {
        AparcaTicketMesa(t.app(), ticket);
        FAIL() << "parked an empty table";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Datos borrados por otro usuario"));
    }
}

TEST_P(AparcadosTest, ReturningGivesTheTableTheTicketsHeaderAndLinesAtThisTill)
{
    linea(QStringLiteral("A"), 1, true);
    linea(QStringLiteral("B"), 2, false);
    const int n = AparcaTicketMesa(t.app(), ticket);
    // A neighbouring ticket that the return must leave alone, checked at the end.
    aparcados({n + 1});
    // The last row not printed: the table is printed, the screen not.
    db().execute(QStringLiteral("UPDATE Aparcados SET Impreso = ?, Caja = '9' WHERE Codigo = 'B'"), {false});

    // The till 1, the 4 diners and the discount 15 come from the call; document, customer, note
    // and printed state come from the parked rows.
    const TicketDevuelto d = DevuelveAparcadoAMesa(t.app(), n, QStringLiteral("5"), QStringLiteral("1"), 4, 15);
    EXPECT_EQ(d.Lineas, 2);
    // One row is printed and the last is not: Impreso is true for the ticket, while ImpresoUltima
    // follows the last row.
    EXPECT_TRUE(d.Impreso);
    EXPECT_FALSE(d.ImpresoUltima);
    EXPECT_EQ(d.Clientes, QStringLiteral("7"));
    EXPECT_EQ(d.Observaciones, QStringLiteral("sin \"sal' ya"));

    const db::Recordset m = mesa();
    EXPECT_TRUE(m.yes(QStringLiteral("MesaAbierta")));
    EXPECT_TRUE(m.yes(QStringLiteral("Impreso")));
    EXPECT_EQ(m.text(QStringLiteral("Norden")), QStringLiteral("TA0000000000012"));
    // The person who answered for the parked ticket becomes the operator of the table.
    EXPECT_EQ(m.text(QStringLiteral("Operador")), QStringLiteral("3"));
    EXPECT_EQ(m.integer(QStringLiteral("Comensales")), 4);
    EXPECT_EQ(m.number(QStringLiteral("Descuento")), 15);
    EXPECT_EQ(m.text(QStringLiteral("Cliente")), QStringLiteral("7"));
    EXPECT_EQ(m.text(QStringLiteral("ObservaParking")), QStringLiteral("sin \"sal' ya"));

    db::Recordset lineas = DameLineasMesa(t.app(), QStringLiteral("5"));
    ASSERT_EQ(lineas.recordCount(), 2);
    lineas.moveFirst();
    EXPECT_EQ(lineas.text(QStringLiteral("codigo")), QStringLiteral("A"));
    EXPECT_TRUE(lineas.yes(QStringLiteral("cocina")));
    // Line A was parked at till 2 and line B at till 9; both now belong to the till that brought
    // them back.
    EXPECT_EQ(lineas.text(QStringLiteral("caja")), QStringLiteral("1"));
    lineas.moveNext();
    EXPECT_EQ(lineas.text(QStringLiteral("caja")), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(lineas.number(QStringLiteral("cantidad")), 2);
    // Each line keeps the values it was parked with: not sent yet, its kind,
    // course group, day and time.
    EXPECT_FALSE(lineas.yes(QStringLiteral("cocina")));
    EXPECT_EQ(lineas.text(QStringLiteral("tipoarticulo")), QStringLiteral("N"));
    EXPECT_EQ(lineas.text(QStringLiteral("grupo")), QStringLiteral("2"));
    EXPECT_EQ(lineas.value(QStringLiteral("fecha")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(lineas.value(QStringLiteral("hora")).toTime(), QTime(13, 20, 5));
    EXPECT_EQ(filas(n).recordCount(), 0);
    EXPECT_EQ(filas(n + 1).recordCount(), 1);
}

TEST_P(AparcadosTest, ATicketAlreadyBroughtBackChangesNothing)
{
    // The ticket existed and is gone by the time it is asked for, as when another till has been
    // faster.
    aparcados({3});
    db().execute(QStringLiteral("DELETE FROM Aparcados"));
    try {
        DevuelveAparcadoAMesa(t.app(), 3, QStringLiteral("5"), QStringLiteral("1"), 1, 0);
        FAIL() << "a missing ticket came back";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Datos borrados por otro usuario"));
    }
    // The operator from SetUp() is still there, so the header was not touched.
    EXPECT_EQ(mesa().text(QStringLiteral("Operador")), QStringLiteral("4"));
}

// Two tills bringing back the same parked ticket on the server: the second
// waits on the first one's claim of its rows and, once that is committed,
// is told the ticket is gone; its own table stays as it was.
class AparcadosServidorTest : public AparcadosTest
{
};

TEST_P(AparcadosServidorTest, OfTwoTillsBringingBackOneTicketOneGetsItAndTheOtherIsTold)
{
    aparcados({3});
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, MesaAbierta) VALUES ('6', 'Otra', ?)"), {false});
    test::TestApp otra(connectionString());
    db::Connection &esta = t->state<DataEnvironment>().Connection1().session();
    // Keeps the first till's claim on the rows open until the commit below.
    esta.begin();
    EXPECT_EQ(DevuelveAparcadoAMesa(t.app(), 3, QStringLiteral("5"), QStringLiteral("1"), 1, 0).Lineas, 1);
    db::Connection &suya = otra->state<DataEnvironment>().Connection1().session();
    // Bounds the wait, since the commit that would end it is made later by this same thread.
    suya.execute(QStringLiteral("SET lock_timeout = '300ms'"));
    // This error comes from the wait running out; the ticket is not yet known to be gone.
    EXPECT_THROW(DevuelveAparcadoAMesa(otra.app(), 3, QStringLiteral("6"), QStringLiteral("1"), 1, 0), db::DbError);
    esta.commit();
    // After the commit the rows no longer exist, so the same call now fails with the message for
    // deleted data.
    try {
        DevuelveAparcadoAMesa(otra.app(), 3, QStringLiteral("6"), QStringLiteral("1"), 1, 0);
        FAIL() << "a ticket came back twice";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Datos borrados por otro usuario"));
    }
    EXPECT_TRUE(DameLineasMesa(otra.app(), QStringLiteral("6")).isEmpty());
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("5")).recordCount(), 1);
    EXPECT_EQ(filas(3).recordCount(), 0);
}

TPV_SERVER_TEST_SUITE(AparcadosServidorTest);

TEST_P(AparcadosTest, CountsListsAndTicketChanges)
{
    // Tickets 1 and 2 at till 2 in three rows, then ticket 3 at till 9: three tickets, four rows.
    aparcados({1, 1, 2});
    aparcados({3}, QStringLiteral("9"));
    auto &cocina = t->state<ParametrosCocina>();
    EXPECT_EQ(HayAlgoEnParking(t.app()), 3);
    // Limits the count to this till, which leaves out ticket 3.
    cocina.ParkingPorCaja = true;
    EXPECT_EQ(HayAlgoEnParking(t.app()), 2);
    EXPECT_EQ(FilasAparcadas(t.app()), 4);
    EXPECT_EQ(ListaAparcados(t.app(), QStringLiteral("9")).size(), 1);
    // An empty till means no filter by till, so all four rows of person 3 are listed.
    EXPECT_EQ(ListaAparcados(t.app(), {}, QStringLiteral("3")).size(), 4);

    CambiaResponsableAparcado(t.app(), 2, QStringLiteral("8"));
    // The apostrophe must reach the table as it is.
    CambiaObservacionesAparcado(t.app(), 2, QStringLiteral("o'clock"));
    const QList<LineaAparcada> dos = ListaAparcados(t.app(), QStringLiteral("2"), QStringLiteral("8"));
    ASSERT_EQ(dos.size(), 1);
    EXPECT_EQ(dos.first().Observaciones, QStringLiteral("o'clock"));
    EXPECT_EQ(dos.first().Punitario, 250);  // the unit price in cents

    // Moves the rows of ticket 1 into ticket 2: its one row becomes three, and tickets 2 and 3
    // remain.
    RefundeAparcados(t.app(), 2, 1);
    cocina.ParkingPorCaja = false;
    EXPECT_EQ(HayAlgoEnParking(t.app()), 2);
    EXPECT_EQ(filas(2).recordCount(), 3);
}

TPV_ENGINE_TEST_SUITE(AparcadosTest);

// Takes the total price and works out the unit price, both in cents: quantity 2 at 4 gives 400 and
// 200. A zero quantity gets a unit price of 0 instead of a division by zero.
LineaAparcada lineaVista(const char *codigo, const char *tipo, double cantidad, double precio)
{
    LineaAparcada l;
    l.Codigo = QString::fromLatin1(codigo);
    l.Descripcion = l.Codigo;
    l.TipoArticulo = QString::fromLatin1(tipo);
    l.Cantidad = cantidad;
    l.Precio = ACentimos(precio);
    l.Punitario = cantidad ? ACentimos(precio / cantidad) : 0;
    return l;
}

TEST(AgrupaLineasImprimirTest, EqualLinesAreJoinedUnlessAnArticleForbidsIt)
{
    struct Caso {
        const char *nombre;
        QList<LineaAparcada> lineas;
        QStringList esperado;  // code x quantity
    };
    // In the first case A at 1 for 2 and A at 2 for 4 share the unit price 200, so they join as
    // Ax3 in the place of the first. In the cases that stop the grouping, the later A stays apart
    // although it equals the earlier one.
    const Caso casos[] = {
        {"equal lines joined",
         {lineaVista("A", "N", 1, 2), lineaVista("B", "N", 1, 3), lineaVista("A", "N", 2, 4)},
         {"Ax3", "Bx1"}},
        {"kinds F and W never absorb",
         {lineaVista("F1", "F", 1, 5), lineaVista("F1", "F", 1, 5), lineaVista("W1", "W", 1, 0), lineaVista("W1", "W", 1, 0)},
         {"F1x1", "F1x1", "W1x1", "W1x1"}},
        {"a 0098 line stops the grouping",
         {lineaVista("A", "N", 1, 2), lineaVista("0098", "N", 1, 0), lineaVista("A", "N", 1, 2)},
         {"Ax1", "0098x1", "Ax1"}},
        {"a priced W line stops the grouping",
         {lineaVista("A", "N", 1, 2), lineaVista("W1", "W", 1, 1), lineaVista("A", "N", 1, 2)},
         {"Ax1", "W1x1", "Ax1"}},
        {"a different unit price is another line",
         {lineaVista("A", "N", 1, 2), lineaVista("A", "N", 1, 3)},
         {"Ax1", "Ax1"}},
    };
    for (const Caso &caso : casos) {
        QStringList hecho;
        // Code and quantity are enough to show both which lines were joined and in what order they
        // come out.
        for (const LineaAparcada &l : AgrupaLineasImprimir(caso.lineas))
            hecho << l.Codigo + u'x' + QString::number(l.Cantidad);
        EXPECT_EQ(hecho, caso.esperado) << caso.nombre;
    }
}

// Called on the class, with no form created.
TEST(FormateaNumeroDocumentoTest, TypeAndSeriesThenTheNumberWithoutZeros)
{
    EXPECT_EQ(FrmAparcados::FormateaNumeroDocumento(QStringLiteral("TA0000000000012")), QStringLiteral("TA 12"));
    // The zeros in front are dropped, but a number that is just zero still shows as 0.
    EXPECT_EQ(FrmAparcados::FormateaNumeroDocumento(QStringLiteral("TA0")), QStringLiteral("TA 0"));
    EXPECT_EQ(FrmAparcados::FormateaNumeroDocumento(QStringLiteral("FB0000000012345")), QStringLiteral("FB 12345"));
}

} // namespace
