/*
 * Runs the stored lines of open tables through insert, read, total, filter and delete on a test
 * database. Most cases build a line with nueva, store it with InsertaLineaMesa and use the number
 * it returns to read the row back. Some results also depend on application state: the article
 * catalogue and the current heads decide the links between lines, and the kitchen button and the
 * ticket in memory decide what is dropped. Where the server and the desktop database differ, a
 * case branches on isServer, mainly over line numbers, links and bad quantities.
 */
#include "core/articulos.h"
#include "core/lineas_mesa.h"
#include "core/registro_diario.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using tpv::LineaMesaNueva;
using tpv::db::DbError;
using tpv::db::Recordset;

// Gives a line that can be stored as it is, so a case changes only the fields it is about. Precio
// and Punitario start equal; a case that must tell the two columns apart overwrites one of them.
LineaMesaNueva nueva(const QString &mesa, const QString &codigo, double precio = 1.0, const QString &tipo = QStringLiteral("N"))
{
    LineaMesaNueva l;
    l.Caja = QStringLiteral("1");
    l.Cantidad = QStringLiteral("1");
    l.Codigo = codigo;
    l.CodigoFamilia = QStringLiteral("01");
    l.Descripcion = QStringLiteral("Artículo ") + codigo;
    l.Fecha = QStringLiteral("05/03/24");
    l.Grupo = QStringLiteral("0");
    l.Hora = QStringLiteral("10:15:30");
    l.IvaArticulo = 10;
    l.NMESA = mesa;
    l.Operador = QStringLiteral("2");
    l.Precio = precio;
    l.Punitario = precio;
    l.TipoArticulo = tipo;
    return l;
}

// Rewinds first, so the result doesn't depend on where the cursor stood. The codes come out in the
// order of the recordset, which the callers compare as well.
QStringList codigosLineasMesa(Recordset rs)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("codigo"));
    return out;
}

class LineasMesaTest : public tpv::test::AppTest
{
protected:
    qint64 inserta(const LineaMesaNueva &l) { return tpv::InsertaLineaMesa(t.app(), l); }

    QString diario()
    {
        // The name carries the day as ddmmyy, here 5 March 2024. A log that doesn't exist reads as
        // empty text, so callers can search the result either way.
        const auto bytes = t.folder().read(QStringLiteral("log_050324.dat"));
        return bytes ? QString::fromUtf8(*bytes) : QString();
    }
};

TEST_P(LineasMesaTest, InsertedLineComesBackWithItsValuesAndItsNumber)
{
    LineaMesaNueva l = nueva(QStringLiteral("12"), QStringLiteral("CAFE"), 1.2);
    l.Cantidad = QStringLiteral("2,5");
    // nueva put 1.2 in both price fields. Replacing Precio alone leaves Punitario at 1.2, so a
    // mix-up of the two columns would show below. The text also has a decimal comma, as the
    // quantity does.
    l.Precio = QStringLiteral("3,00");
    l.Calificador2 = QStringLiteral("7");
    l.LugarPreparacion = QStringLiteral("1");
    l.puntos = 3;
    const qint64 primera = inserta(l);
    const qint64 segunda = inserta(nueva(QStringLiteral("12"), QStringLiteral("AGUA")));
    // Later reads use the number to find the last line, so numbers have to grow within a table.
    EXPECT_GT(segunda, primera);

    const Recordset rs = tpv::DameLineaMesa(t.app(), QStringLiteral("12"), QString::number(primera));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("codigo")), QStringLiteral("CAFE"));
    EXPECT_EQ(rs.text(QStringLiteral("descripcion")), QStringLiteral("Artículo CAFE"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("cantidad")), 2.5);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Precio")), 3.0);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Punitario")), 1.2);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("IvaArticulo")), 10.0);
    EXPECT_EQ(rs.integer(QStringLiteral("calificador2")), 7);
    EXPECT_EQ(rs.integer(QStringLiteral("puntos")), 3);
    EXPECT_FALSE(rs.yes(QStringLiteral("cocina")));
    // Cocina was never set on the line. It must be stored as a plain no, because the kitchen
    // filters leave null flags out.
    EXPECT_FALSE(rs.isNull(QStringLiteral("cocina")));
    EXPECT_EQ(rs.value(QStringLiteral("fecha")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.value(QStringLiteral("hora")).toTime(), QTime(10, 15, 30));

    // The last line is the one with the highest number, so AGUA's number is expected and not
    // CAFE's.
    const Recordset ultima = tpv::DameUltimaLineaMesa(t.app(), QStringLiteral("12"));
    EXPECT_EQ(ultima.integer(QStringLiteral("codigointerno")), segunda);
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasMesa(t.app(), QStringLiteral("12"))),
              QStringList({QStringLiteral("CAFE"), QStringLiteral("AGUA")}));
    // The total adds up Precio, 3.00 + 1.00. The quantity of 2.5 isn't multiplied in again.
    EXPECT_DOUBLE_EQ(tpv::SumaLineasMesa(t.app(), QStringLiteral("12")).number(QStringLiteral("Importe")), 4.0);
    EXPECT_TRUE(tpv::DameLineasMesaOperador(t.app(), QStringLiteral("2"), QStringLiteral("12")));
    EXPECT_FALSE(tpv::DameLineasMesaOperador(t.app(), QStringLiteral("3"), QStringLiteral("12")));
    EXPECT_EQ(tpv::DameLineaMesa(t.app(), QStringLiteral("12"), QStringLiteral("999")).recordCount(), 0);
}

TEST_P(LineasMesaTest, TheClosingsReadTakesTheStoredColumnsOfEveryLineInOrder)
{
    // The two prices, the quantity and the kind all differ from the defaults of nueva, so a wrong
    // column in the shorter read can't pass by having the same value.
    LineaMesaNueva l = nueva(QStringLiteral("13"), QStringLiteral("CAFE"), 1.2, QStringLiteral("J"));
    l.Cantidad = QStringLiteral("2,5");
    l.Precio = QStringLiteral("3,00");
    inserta(l);
    inserta(nueva(QStringLiteral("13"), QStringLiteral("AGUA"), 0.9));
    // A line of another table, which must not turn up in the read of table 13.
    inserta(nueva(QStringLiteral("14"), QStringLiteral("OTRA")));
    const QStringList columnas = {QStringLiteral("nlinea"),    QStringLiteral("Codigo"),    QStringLiteral("CodigoFamilia"),
                                  QStringLiteral("Descripcion"), QStringLiteral("TipoArticulo"), QStringLiteral("Operador"),
                                  QStringLiteral("Cantidad"),  QStringLiteral("Punitario"), QStringLiteral("Precio"),
                                  QStringLiteral("IvaArticulo")};
    Recordset todas = tpv::DameLineasMesa(t.app(), QStringLiteral("13"));
    Recordset cobro = tpv::DameLineasMesaCobro(t.app(), QStringLiteral("13"));
    ASSERT_EQ(cobro.recordCount(), 2);
    EXPECT_EQ(codigosLineasMesa(cobro), QStringList({"CAFE", "AGUA"}));
    // Both recordsets are walked in step, and the end of the full one stops the loop. The count
    // and the codes checked above make sure that the rows pair up.
    for (todas.moveFirst(), cobro.moveFirst(); !todas.eof(); todas.moveNext(), cobro.moveNext())
        for (const QString &c : columnas)
            EXPECT_EQ(cobro.value(c), todas.value(c)) << c.toStdString();
    // The loop left the cursor past the last row, so it has to go back before a field is read.
    cobro.moveFirst();
    EXPECT_EQ(cobro.number(QStringLiteral("Cantidad")), 2.5);
    EXPECT_EQ(tpv::DameLineasMesaCobro(t.app(), QStringLiteral("15")).recordCount(), 0);
}

TEST_P(LineasMesaTest, TableWithoutLinesAnswersNullTotalsAndNoOperator)
{
    const QString mesa = QStringLiteral("7");
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), mesa).recordCount(), 0);
    // A sum without rows still answers one row, with a null total. Callers can't take the presence
    // of a row as a sign that the table has lines.
    for (const Recordset &rs : {tpv::SumaLineasMesa(t.app(), mesa),
                                tpv::SumaLineasMesaCaja(t.app(), mesa, QStringLiteral("1"))}) {
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_TRUE(rs.isNull(QStringLiteral("Importe")));
    }
    const Recordset ultima = tpv::DameUltimaLineaMesa(t.app(), mesa);
    ASSERT_EQ(ultima.recordCount(), 1);
    // The same holds for the last line number: one row, null inside.
    EXPECT_TRUE(ultima.isNull(QStringLiteral("codigointerno")));
    EXPECT_FALSE(tpv::DameLineasMesaOperador(t.app(), QStringLiteral("2"), mesa));
}

TEST_P(LineasMesaTest, ReadsAndDeletesKeepToTheirOwnTableAndTill)
{
    // Table 3 gets a line of 2 on till 1 and a line of 5 on till 2, so the till's total is 5 and
    // the table's total is 7.
    LineaMesaNueva otraCaja = nueva(QStringLiteral("3"), QStringLiteral("B"), 5);
    otraCaja.Caja = QStringLiteral("2");
    inserta(nueva(QStringLiteral("3"), QStringLiteral("A"), 2));
    inserta(otraCaja);
    const qint64 ajena = inserta(nueva(QStringLiteral("4"), QStringLiteral("C"), 9));

    EXPECT_DOUBLE_EQ(tpv::SumaLineasMesaCaja(t.app(), QStringLiteral("3"), QStringLiteral("2")).number(QStringLiteral("Importe")), 5.0);
    EXPECT_DOUBLE_EQ(tpv::SumaLineasMesa(t.app(), QStringLiteral("3")).number(QStringLiteral("Importe")), 7.0);

    // Emptying goes by table and not by till: both lines of table 3 go, while the line of table 4
    // stays.
    EXPECT_TRUE(tpv::VaciaMesa(t.app(), QStringLiteral("3")));
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), QStringLiteral("3")).recordCount(), 0);
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasMesa(t.app(), QStringLiteral("4"))), QStringList{QStringLiteral("C")});

    tpv::BorraLineaMesa(t.app(), QStringLiteral("4"), QString::number(ajena));
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), QStringLiteral("4")).recordCount(), 0);
}

TEST_P(LineasMesaTest, KitchenAndPrintedFiltersLeaveNullFlagsOut)
{
    // The flags are QVariants because a case needs three states, yes, no and null, and two ways of
    // writing them: as a bool and as the texts "-1" and "0".
    struct Linea {
        const char *codigo;
        QVariant cocina;
        QVariant impreso;
        const char *lugar;
        const char *tipo;
    };
    // Each row is there for one filter to refuse: SENTNOPLACE has place 0, ORDER is of kind I,
    // UNSENT has its flag at no and NULLS has no flags at all.
    const Linea lineas[] = {
        {"SENT", QStringLiteral("-1"), true, "1", "N"},
        {"SENTNOPLACE", true, QStringLiteral("0"), "0", "N"},
        {"ORDER", QStringLiteral("-1"), QVariant(), "1", "I"},
        {"UNSENT", QStringLiteral("0"), false, "1", "N"},
        {"NULLS", QVariant(), QVariant(), "1", "N"},
    };
    for (const Linea &l : lineas) {
        LineaMesaNueva n = nueva(QStringLiteral("5"), QString::fromLatin1(l.codigo), 1, QString::fromLatin1(l.tipo));
        n.Cocina = l.cocina;
        n.Impreso = l.impreso;
        n.LugarPreparacion = QString::fromLatin1(l.lugar);
        inserta(n);
    }
    auto &app = t.app();
    const QString m = QStringLiteral("5");
    // This filter wants the flag and a preparation place, so SENTNOPLACE drops out although it was
    // sent.
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasEnCocina(app, m)), QStringList({"SENT", "ORDER"}));
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasEnCocinaSinOrdenes(app, m)), QStringList({"SENT"}));
    // The filter by flag alone ignores the place and the kind, so all three sent lines come back.
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasSegunCocina(app, m, -1)), QStringList({"SENT", "SENTNOPLACE", "ORDER"}));
    // NULLS is missing here as well as above: a null flag is neither sent nor unsent.
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasSegunCocina(app, m, 0)), QStringList({"UNSENT"}));
    EXPECT_EQ(tpv::CuentaLineasImpresas(app, m, 1).integer(QStringLiteral("suma")), 1);
    // Counts the "0" of SENTNOPLACE and the false of UNSENT. ORDER and NULLS have a null flag and
    // fall in neither count, so the two counts add up to 3 of the 5 lines.
    EXPECT_EQ(tpv::CuentaLineasImpresas(app, m, 0).integer(QStringLiteral("suma")), 2);
}

TEST_P(LineasMesaTest, EmptyingSaveKindEKeepsKindEAndLinesWithoutKind)
{
    inserta(nueva(QStringLiteral("6"), QStringLiteral("A")));
    inserta(nueva(QStringLiteral("6"), QStringLiteral("TOPUP"), 1, QStringLiteral("E")));
    LineaMesaNueva sinTipo = nueva(QStringLiteral("6"), QStringLiteral("NOKIND"));
    // In SQL a null kind is neither equal to E nor different from it, so a delete of the kinds
    // other than E passes this line over.
    sinTipo.TipoArticulo = QVariant();
    inserta(sinTipo);
    tpv::VaciaMesaSalvoTipoE(t.app(), QStringLiteral("6"));
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasMesa(t.app(), QStringLiteral("6"))), QStringList({"TOPUP", "NOKIND"}));
}

TEST_P(LineasMesaTest, EmptyingClearsTheParkingRemarkAndReportsAFailedDelete)
{
    // The remark lives in the table's definition and not in its lines, so emptying has to update a
    // second table.
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, ObservaParking) VALUES (?, ?, ?)"),
                 {QStringLiteral("8"), QStringLiteral("L1"), QStringLiteral("para Juan")});
    inserta(nueva(QStringLiteral("8"), QStringLiteral("A")));
    EXPECT_TRUE(tpv::VaciaMesa(t.app(), QStringLiteral("8")));
    EXPECT_EQ(db().query(QStringLiteral("SELECT ObservaParking FROM DefMesas WHERE nMesa = '8'")).text(QStringLiteral("ObservaParking")),
              QString());

    // A closed connection makes the delete fail. The failure comes back as false and leaves an
    // entry in the day's log; it isn't thrown, unlike the refusals of bad numbers.
    t->state<tpv::DataEnvironment>().Connection1().close();
    EXPECT_FALSE(tpv::VaciaMesa(t.app(), QStringLiteral("8")));
    EXPECT_TRUE(diario().contains(QStringLiteral("Fallo VaciaMesa ")));
}

TEST_P(LineasMesaTest, TableAndLineNumbersThatAreNotNumbersAreRefusedAndBuildNoSql)
{
    // Table numbers arrive as text. One that isn't a number must throw before any statement is
    // run, and the empty text counts as such.
    for (const char *mesa : {"1; DROP TABLE DefMesas", "12\" ", "", "A1"}) {
        SCOPED_TRACE(mesa);
        EXPECT_THROW(tpv::DameLineasMesa(t.app(), QString::fromUtf8(mesa)), DbError);
        EXPECT_THROW(tpv::InsertaLineaMesa(t.app(), nueva(QString::fromUtf8(mesa), QStringLiteral("X"))), DbError);
    }
    // The first number carried a DROP of this table, so its presence shows that the text never ran
    // as SQL.
    EXPECT_TRUE(db().tableExists(QStringLiteral("DefMesas")));
    EXPECT_THROW(tpv::DameLineaMesa(t.app(), QStringLiteral("1"), QStringLiteral("1 OR 1=1")), DbError);
    EXPECT_THROW(tpv::BorraLineaMesa(t.app(), QStringLiteral("1"), QStringLiteral("x")), DbError);
}

TEST_P(LineasMesaTest, QuantityThatIsNotANumberIsZeroOnTheServerAndAnErrorOnTheDesktop)
{
    LineaMesaNueva l = nueva(QStringLiteral("9"), QStringLiteral("A"));
    l.Cantidad = QStringLiteral("dos");
    // The engines part here: the server stores the line with quantity 0, while the desktop throws
    // and must leave no line behind.
    if (isServer()) {
        const qint64 n = inserta(l);
        EXPECT_DOUBLE_EQ(tpv::DameLineaMesa(t.app(), QStringLiteral("9"), QString::number(n)).number(QStringLiteral("cantidad")), 0.0);
    } else {
        EXPECT_THROW(inserta(l), DbError);
        EXPECT_EQ(tpv::DameLineasMesa(t.app(), QStringLiteral("9")).recordCount(), 0);
    }
}

// Set menu M with dish P, combination dish P (of an 'F' article) and extra W.
TEST_P(LineasMesaTest, MenuAndCombinationLinesAreLinkedOnTheServerOnly)
{
    // An inserted line doesn't say what kind of article its dish is, so the insert looks it up in
    // this catalogue. HAMB is of kind F there and becomes the head of a combination, although its
    // line is of kind P.
    t->state<tpv::CatalogoArticulos>().RsArticulos =
        Recordset({QStringLiteral("Codigo"), QStringLiteral("TipoArticulo")},
                  {{QStringLiteral("HAMB"), QStringLiteral("F")}, {QStringLiteral("SOPA"), QStringLiteral("N")}});
    const QString m = QStringLiteral("10");
    const qint64 menu = inserta(nueva(m, QStringLiteral("MENU"), 12, QStringLiteral("M")));
    const qint64 sopa = inserta(nueva(m, QStringLiteral("SOPA"), 0, QStringLiteral("P")));
    const qint64 hamb = inserta(nueva(m, QStringLiteral("HAMB"), 0, QStringLiteral("P")));
    const qint64 extra = inserta(nueva(m, QStringLiteral("QUESO"), 1, QStringLiteral("W")));

    const auto &estado = t->state<tpv::EstadoLineasMesa>();
    // An unlinked line reads as 0, so one comparison serves for both linked and unlinked lines.
    const auto referencia = [&](qint64 n) {
        return tpv::DameLineaMesa(t.app(), m, QString::number(n)).integer(QStringLiteral("ReferenciaLinea"));
    };
    if (isServer()) {
        // Both dishes hang from the menu line. The extra hangs from HAMB, the combination opened
        // last, and not from the menu.
        EXPECT_EQ(referencia(sopa), menu);
        EXPECT_EQ(referencia(hamb), menu);
        EXPECT_EQ(referencia(extra), hamb);
        EXPECT_EQ(referencia(menu), 0);
        EXPECT_EQ(estado.LineaMenuActual, menu);
        EXPECT_EQ(estado.LineaCombinadoActual, hamb);
    } else {
        // On the desktop neither the rows nor the state take part in linking, so the heads stay at
        // 0 too.
        for (qint64 n : {menu, sopa, hamb, extra})
            EXPECT_EQ(referencia(n), 0);
        EXPECT_EQ(estado.LineaMenuActual, 0);
        EXPECT_EQ(estado.LineaCombinadoActual, 0);
    }
}

TEST_P(LineasMesaTest, LinesWithoutACurrentHeadStayUnlinked)
{
    // The skip returns from the body, so nothing below runs on the desktop.
    if (!isServer())
        GTEST_SKIP() << "the desktop database keeps no links";
    t->state<tpv::CatalogoArticulos>().RsArticulos =
        Recordset({QStringLiteral("Codigo"), QStringLiteral("TipoArticulo")}, {});
    const QString m = QStringLiteral("11");
    const auto referencia = [&](qint64 n) {
        return tpv::DameLineaMesa(t.app(), m, QString::number(n)).integer(QStringLiteral("ReferenciaLinea"));
    };
    auto &estado = t->state<tpv::EstadoLineasMesa>();

    // An extra with no combination open has nothing to hang from and is stored unlinked.
    const qint64 w = inserta(nueva(m, QStringLiteral("EXTRA"), 1, QStringLiteral("W")));
    EXPECT_EQ(referencia(w), 0);
    const qint64 f = inserta(nueva(m, QStringLiteral("COMBO"), 8, QStringLiteral("F")));
    EXPECT_EQ(referencia(f), 0);
    // A line of kind F becomes the current head itself but refers to no other line.
    EXPECT_EQ(estado.LineaCombinadoActual, f);

    // The look-up resets the state when a group is complete.
    estado.LineaCombinadoActual = 0;
    // Both heads are cleared by hand so that COMBO can't take part in what follows.
    estado.LineaMenuActual = 0;
    const qint64 menu = inserta(nueva(m, QStringLiteral("MENU"), 12, QStringLiteral("M")));
    // The catalogue has no such code. The dish is still linked to the menu, but with its kind
    // unknown it must not open a combination, so the second head stays at 0.
    const qint64 desconocido = inserta(nueva(m, QStringLiteral("NOSUCH"), 0, QStringLiteral("P")));
    EXPECT_EQ(referencia(desconocido), menu);
    EXPECT_EQ(estado.LineaCombinadoActual, 0);
}

TEST_P(LineasMesaTest, TwoTillsInsertingIntoTwoTablesGetTheirOwnLineNumbers)
{
    // A second application on the same connection string: its state, with the current heads, is
    // its own, while the rows are shared.
    tpv::test::TestApp otra(connectionString());
    for (auto *app : {&t.app(), &otra.app()})
        app->state<tpv::CatalogoArticulos>().RsArticulos =
            Recordset({QStringLiteral("Codigo"), QStringLiteral("TipoArticulo")}, {});

    // Interleaved: each till's menu, then each till's dish.
    const qint64 menuA = tpv::InsertaLineaMesa(t.app(), nueva(QStringLiteral("21"), QStringLiteral("MENU"), 10, QStringLiteral("M")));
    // Till B's menu goes in between till A's menu and dish. If the heads were shared, A's dish
    // would be linked to B's menu.
    const qint64 menuB = tpv::InsertaLineaMesa(otra.app(), nueva(QStringLiteral("22"), QStringLiteral("MENU"), 10, QStringLiteral("M")));
    const qint64 platoA = tpv::InsertaLineaMesa(t.app(), nueva(QStringLiteral("21"), QStringLiteral("SOPA"), 0, QStringLiteral("P")));
    const qint64 platoB = tpv::InsertaLineaMesa(otra.app(), nueva(QStringLiteral("22"), QStringLiteral("SOPA"), 0, QStringLiteral("P")));

    // Each till sees the line it has just inserted as the last of its table, whatever the other
    // one did in between.
    EXPECT_EQ(tpv::DameUltimaLineaMesa(t.app(), QStringLiteral("21")).integer(QStringLiteral("codigointerno")), platoA);
    EXPECT_EQ(tpv::DameUltimaLineaMesa(otra.app(), QStringLiteral("22")).integer(QStringLiteral("codigointerno")), platoB);
    // Reads both tables through the first till, so the second till's rows must be visible from
    // here.
    const auto fila = [&](const QString &mesa, qint64 n) { return tpv::DameLineaMesa(t.app(), mesa, QString::number(n)); };
    EXPECT_EQ(fila(QStringLiteral("21"), platoA).text(QStringLiteral("codigo")), QStringLiteral("SOPA"));
    EXPECT_EQ(fila(QStringLiteral("22"), platoB).text(QStringLiteral("codigo")), QStringLiteral("SOPA"));
    if (isServer()) {
        // The server numbers the lines of every table in one sequence, so the set keeps all four
        // numbers.
        EXPECT_EQ(QSet<qint64>({menuA, menuB, platoA, platoB}).size(), 4);
        EXPECT_EQ(fila(QStringLiteral("21"), platoA).integer(QStringLiteral("ReferenciaLinea")), menuA);
        EXPECT_EQ(fila(QStringLiteral("22"), platoB).integer(QStringLiteral("ReferenciaLinea")), menuB);
    } else {
        // Each desktop line table counts on its own.
        EXPECT_EQ(std::vector<qint64>({menuA, platoA}), std::vector<qint64>({1, 2}));
        EXPECT_EQ(std::vector<qint64>({menuB, platoB}), std::vector<qint64>({1, 2}));
    }
}

TEST_P(LineasMesaTest, KitchenCheckOfSeveralLinesOfTheCurrentTable)
{
    const QString m = QStringLiteral("14");
    // EstaEnCocina is given only line numbers and takes the table from the sale's state, so the
    // current table has to be set first.
    t->state<tpv::EstadoVenta>().PonMesaActual(m);
    LineaMesaNueva enviada = nueva(m, QStringLiteral("A"));
    enviada.Cocina = true;
    const QString si = QString::number(inserta(enviada));
    const QString no = QString::number(inserta(nueva(m, QStringLiteral("B"))));
    const QString falta = QStringLiteral("999");

    // Several line numbers are joined with '#'. One unsent line is enough for a no, wherever it
    // stands. The empty text is a no as well. A number without a line is passed over and logged,
    // so the sent line next to it still gives a yes.
    struct Caso {
        QString lineas;
        bool enCocina;
        bool registra;
    } casos[] = {
        {QString(), false, false},
        {si, true, false},
        {si + u'#' + no, false, false},
        {no + u'#' + si, false, false},
        {si + u'#' + falta, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lineas.toStdString());
        t.folder().write(QStringLiteral("log_050324.dat"), {});
        // The log file and the last text remembered are both cleared, so that each round counts
        // only its own entries.
        t->state<tpv::EstadoRegistro>().UltimoTextoLog.clear();
        EXPECT_EQ(tpv::EstaEnCocina(t.app(), c.lineas), c.enCocina);
        EXPECT_EQ(diario().count(QStringLiteral("EstaEnCocina")), c.registra ? 1 : 0);
    }
}

TEST_P(LineasMesaTest, KitchenOrdersAreDroppedOnlyWithTheKitchenButton)
{
    const QString m = QStringLiteral("15");
    inserta(nueva(m, QStringLiteral("A")));
    inserta(nueva(m, QStringLiteral("AVISO"), 0, QStringLiteral("I")));
    auto &venta = t->state<tpv::EstadoVenta>();
    tpv::LineaTicket a, b, aviso;
    a.Codigo = QStringLiteral("A");
    b.Codigo = QStringLiteral("B");
    aviso.Codigo = QStringLiteral("AVISO");
    aviso.TipoArticulo = QStringLiteral("I");
    // Slot 0 is an empty line and the order AVISO appears twice, once in front of A and once
    // between A and B, so that removing one entry while walking the list can't hide the next.
    venta.SustituyeLineas({tpv::LineaTicket{}, aviso, a, aviso, b});

    tpv::BorrarOrdenesCocina(t.app(), m);
    // The button is still off, so neither the ticket nor the stored lines change.
    EXPECT_EQ(venta.LineasTicket.size(), 5);
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasMesa(t.app(), m)), QStringList({"A", "AVISO"}));

    t->state<tpv::ParametrosCocina>().BotonCocina = true;
    tpv::BorrarOrdenesCocina(t.app(), m);
    // Five entries less the two orders leave slot 0, A and B, in their old order.
    ASSERT_EQ(venta.LineasTicket.size(), 3);
    EXPECT_EQ(venta.LineasTicket.at(1).Codigo, QStringLiteral("A"));
    EXPECT_EQ(venta.LineasTicket.at(2).Codigo, QStringLiteral("B"));
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasMesa(t.app(), m)), QStringList({"A"}));

    // Nothing left in memory: the store is not touched.
    inserta(nueva(m, QStringLiteral("AVISO2"), 0, QStringLiteral("I")));
    tpv::BorrarOrdenesCocina(t.app(), m);
    EXPECT_EQ(codigosLineasMesa(tpv::DameLineasMesa(t.app(), m)), QStringList({"A", "AVISO2"}));
}

TEST_P(LineasMesaTest, MarkerLinesArePurgedFromDesktopLineTablesOnly)
{
    // The purge goes by the tables defined here, so both numbers need a row in DefMesas.
    for (const char *mesa : {"16", "17"})
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar) VALUES (?, 'L1')"), {QString::fromLatin1(mesa)});
    inserta(nueva(QStringLiteral("16"), QStringLiteral("#1")));
    inserta(nueva(QStringLiteral("16"), QStringLiteral("A#1")));
    tpv::BorraLineasAlmohadillaMesas(t.app());  // table 17 has no lines of its own: passed over
    const QStringList quedan = codigosLineasMesa(tpv::DameLineasMesa(t.app(), QStringLiteral("16")));
    // On the desktop only a code that begins with '#' is a marker: "#1" goes, and "A#1" stays
    // although it contains the sign. On the server both stay.
    EXPECT_EQ(quedan, isServer() ? QStringList({"#1", "A#1"}) : QStringList({"A#1"}));
}

TPV_ENGINE_TEST_SUITE(LineasMesaTest);

} // namespace
