/*
 * Exercises moving and copying order lines between two restaurant tables against a real test
 * database, together with the kitchen slips that announce the change. The fixture seeds two open
 * tables with differing orders and covers. A test then stores lines with linea(), takes a snapshot
 * of the origin with datos(), runs the transfer and reads the result back through lineas() and
 * mesa(). The snapshot must be taken after the lines are stored, because the transfer compares it
 * with what the database holds at that moment. Dialogs are scripted before the call that opens
 * them, and printer output goes to files in the test folder.
 */
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/cambio_mesa_cocina.h"
#include "orders/traspaso_mesa.h"
#include "platform/connection.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"
#include "startup/mesas_lugares_zonas.h"
#include "state/ajustes_caja.h"
#include "state/despacho_cocina.h"
#include "state/horarios_tarifa.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "support/golden.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QFile>
#include <cmath>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

// Tables 1 (Salón) and 2 (Terraza). Table 1 has order 12 and 4 covers,
// table 2 order 7 and 2 covers; both open.
class TraspasoMesaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // Has to run first: the inserts and state changes below already use the base fixture's
        // database and application.
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, Tarifa) VALUES ('SAL', 'Salón', 1)"));
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, Tarifa) VALUES ('TER', 'Terraza', 2)"));
        db().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Caja uno')"));
        // Table 1 gets values that table 2 lacks (kitchen count 3, Norden TA5, operator 2), so a
        // test can tell whether a field was carried over or was there before.
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, NPedido, "
                                    "Comensales, CantidadEnvioCocina, Norden, Operador, Hora) "
                                    "VALUES ('1', 'SAL', 1, 'Mesa 1', ?, 12, 4, 3, 'TA5', '2', '13:30')"),
                     {true});
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, NPedido, "
                                    "Comensales) VALUES ('2', 'TER', 1, 'Terraza 1', ?, 7, 2)"),
                     {true});
        // Comes after the inserts so that the tables loaded are the two just stored.
        CargaMesas(t.app());
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("ANA"));
    }

    // Stores one line through the production insert and returns its line number as text, which
    // BorraLineaMesa and the direct updates need. The amount is not set here: LineaDeMesa fills it
    // as quantity times unit price, so 3 at 1.5 is stored as 4.50. Tests that need an amount out
    // of step with the quantity build the line themselves and overwrite Precio. The default place
    // "0" and cocina false give a line that has not been sent to the kitchen.
    QString linea(const QString &mesa, const QString &codigo, double cantidad, double unitario, bool cocina = false,
                  const QString &lugar = QStringLiteral("0"))
    {
        LineaMesaNueva l = test::LineaDeMesa(mesa, codigo, QStringLiteral("Art ") + codigo, cantidad, unitario);
        l.Caja = QStringLiteral("1");
        l.Cocina = cocina;
        l.LugarPreparacion = lugar;
        l.TipoArticulo = QStringLiteral("N");
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = QStringLiteral("13:31:00");
        return QString::number(InsertaLineaMesa(t.app(), l));
    }

    // Code, quantity and amount of each stored line of the table.
    QStringList lineas(const QString &mesa)
    {
        // Precio is the amount of the line, not its unit price, which is in Punitario. It is
        // printed with two decimals, while the quantity drops trailing zeros: 2 at 1.5 reads "A 2
        // 3.00". The list keeps the order in which the lines are read, and the expectations depend
        // on that order.
        QStringList r;
        db::Recordset rs = DameLineasMesa(t.app(), mesa);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << QStringLiteral("%1 %2 %3")
                     .arg(rs.text(QStringLiteral("Codigo")))
                     .arg(rs.number(QStringLiteral("Cantidad")))
                     .arg(rs.number(QStringLiteral("Precio")), 0, 'f', 2);
        return r;
    }

    db::Recordset mesa(const QString &n)
    {
        // Queries afresh on each call, so it shows the row as it is after the transfer. The cursor
        // is placed on the first row because callers read fields straight away.
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = ?"), {n});
        rs.moveFirst();
        return rs;
    }

    // The transfer of table 1 to table 2 with the chosen quantities, in line order.
    DatosTraspaso datos(const QStringList &cantidades, bool impresoOrigen = false, bool impresoDestino = false)
    {
        // Builds the request as the picker would. The two printed flags come from the arguments
        // and are not looked up in DefMesas, so a test can set them independently of the stored
        // rows.
        DatosTraspaso d;
        d.Origen = QStringLiteral("1");
        d.Destino = QStringLiteral("2");
        d.CajaOrigen = QStringLiteral("1");
        d.EstaImpresoOrigen = impresoOrigen;
        d.EstaImpresoDestino = impresoDestino;
        // This reads the lines now and keeps them in the request. Whatever changes in the database
        // afterwards is not seen by it, which is what the tests with a second till rely on.
        d.LineasTraspaso = LeeLineasTraspaso(t.app(), QStringLiteral("1"));
        // Quantities are matched to lines by position. The double bound makes surplus quantities
        // harmless, and lines beyond the list keep the quantity that the read gave them.
        for (int i = 0; i < cantidades.size() && i < d.LineasTraspaso.size(); ++i)
            d.LineasTraspaso[i].CantidadTraspaso = cantidades.at(i);
        return d;
    }
};

TEST_P(TraspasoMesaTest, PartOfALineMovesAndTheRestStaysWithTheTablesAsTheyWere)
{
    linea(QStringLiteral("1"), QStringLiteral("A"), 3, 1.5);
    linea(QStringLiteral("1"), QStringLiteral("B"), 1, 2);

    // Two of the three A go across and "0" leaves B where it is. The origin is therefore split
    // into 1 at 1.50, and the destination gets 2 x 1.5 = 3.00.
    const ResultadoTraspaso r = MueveLineasMesa(t.app(), datos({QStringLiteral("2"), QStringLiteral("0")}));

    EXPECT_EQ(r.estado, ResultadoTraspaso::Hecho);
    EXPECT_FALSE(r.OrigenVacio);
    EXPECT_EQ(lineas(QStringLiteral("1")), (QStringList{QStringLiteral("A 1 1.50"), QStringLiteral("B 1 2.00")}));
    EXPECT_EQ(lineas(QStringLiteral("2")), QStringList{QStringLiteral("A 2 3.00")});
    // The origin still has lines, so both tables keep their own order numbers. Merging them is
    // reserved for an emptied origin.
    EXPECT_EQ(mesa(QStringLiteral("1")).integer(QStringLiteral("NPedido")), 12);
    EXPECT_EQ(mesa(QStringLiteral("2")).integer(QStringLiteral("NPedido")), 7);
    EXPECT_EQ(mesa(QStringLiteral("2")).integer(QStringLiteral("Comensales")), 2);
}

TEST_P(TraspasoMesaTest, EmptyingTheOriginCarriesOrderCoversAndKitchenCount)
{
    // The places are 1, 2 and 1 so that the result shows a repeated place being listed once.
    linea(QStringLiteral("1"), QStringLiteral("A"), 1, 1.5, true, QStringLiteral("1"));
    linea(QStringLiteral("1"), QStringLiteral("B"), 2, 0, true, QStringLiteral("2"));
    linea(QStringLiteral("1"), QStringLiteral("C"), 1, 3, true, QStringLiteral("1"));

    const ResultadoTraspaso r = MueveLineasMesa(
        t.app(), datos({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));

    EXPECT_EQ(r.estado, ResultadoTraspaso::Hecho);
    EXPECT_TRUE(r.OrigenVacio);
    // Each preparation place appears once, prefixed with #, although two of the three lines belong
    // to place 1.
    EXPECT_EQ(r.Lugares, QStringLiteral("#1#2"));
    // The result reports the order numbers from before the move, 12 and 7. The rows no longer
    // tell: further down the origin has 0 and the destination has taken 12.
    EXPECT_EQ(r.PedidoOrigen, QStringLiteral("12"));
    EXPECT_EQ(r.PedidoDestino, QStringLiteral("7"));
    EXPECT_TRUE(lineas(QStringLiteral("1")).isEmpty());
    // A line without amount keeps its unit price and no amount.
    EXPECT_EQ(lineas(QStringLiteral("2")),
              (QStringList{QStringLiteral("A 1 1.50"), QStringLiteral("B 2 0.00"), QStringLiteral("C 1 3.00")}));
    const db::Recordset o = mesa(QStringLiteral("1"));
    const db::Recordset d = mesa(QStringLiteral("2"));
    EXPECT_EQ(o.integer(QStringLiteral("NPedido")), 0);
    EXPECT_EQ(d.integer(QStringLiteral("NPedido")), 12);
    EXPECT_EQ(o.integer(QStringLiteral("Comensales")), 0);
    // Covers are added when the origin is not printed: 4 + 2 = 6. The origin drops to 0, so the
    // guests are not counted twice.
    EXPECT_EQ(d.integer(QStringLiteral("Comensales")), 6);
    EXPECT_EQ(o.integer(QStringLiteral("CantidadEnvioCocina")), 0);
    EXPECT_EQ(d.integer(QStringLiteral("CantidadEnvioCocina")), 3);
    // The moved lines stay sent.
    db::Recordset rs = DameLineasMesa(t.app(), QStringLiteral("2"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        EXPECT_TRUE(rs.yes(QStringLiteral("cocina")));
}

TEST_P(TraspasoMesaTest, APrintedOriginHandsItsWholeStateToTheDestination)
{
    linea(QStringLiteral("1"), QStringLiteral("A"), 1, 1.5);
    // The flag is put on the row as well as in the request below, so the stored table and the
    // request agree that the bill is printed.
    db().execute(QStringLiteral("UPDATE DefMesas SET Impreso = ? WHERE nMesa = '1'"), {true});

    EXPECT_EQ(MueveLineasMesa(t.app(), datos({QStringLiteral("1")}, true)).estado, ResultadoTraspaso::Hecho);

    const db::Recordset o = mesa(QStringLiteral("1"));
    const db::Recordset d = mesa(QStringLiteral("2"));
    // The destination was open but unprinted. It takes over the printed flag together with order
    // label and operator, and the origin is closed and its label reset to "0".
    EXPECT_TRUE(d.yes(QStringLiteral("Impreso")));
    EXPECT_TRUE(d.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(d.text(QStringLiteral("Norden")), QStringLiteral("TA5"));
    EXPECT_EQ(d.text(QStringLiteral("Operador")), QStringLiteral("2"));
    EXPECT_EQ(d.integer(QStringLiteral("Comensales")), 4);  // copied, not added
    EXPECT_FALSE(o.yes(QStringLiteral("Impreso")));
    EXPECT_FALSE(o.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(o.text(QStringLiteral("Norden")), QStringLiteral("0"));
    // The printed state is kept on the lines too, not just on the table row, so the moved line has
    // to carry it.
    db::Recordset l = DameLineasMesa(t.app(), QStringLiteral("2"));
    l.moveFirst();
    EXPECT_TRUE(l.yes(QStringLiteral("impreso")));
}

TEST_P(TraspasoMesaTest, TwoPrintedTablesMustKeepALineOnTheOrigin)
{
    linea(QStringLiteral("1"), QStringLiteral("A"), 1, 1.5);
    linea(QStringLiteral("1"), QStringLiteral("B"), 1, 2);

    // The handler must be registered before the call, since the dialog opens inside it. Checking
    // the text within the handler reads the message while the dialog is still showing.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, kTraspasoRechazado);
        d.accept();
    });
    // Goes through the function with the dialogs, not MueveLineasMesa, because the refusal has to
    // be told to the user as well as returned.
    EXPECT_EQ(TraspasoLineasMesaImpresa(t.app(), datos({QStringLiteral("1"), QStringLiteral("1")}, true, true)),
              ResultadoTraspaso::Rechazado);
    EXPECT_EQ(lineas(QStringLiteral("1")).size(), 2);
    EXPECT_TRUE(lineas(QStringLiteral("2")).isEmpty());

    // Same flags, but B stays behind with quantity "0", and that is enough for the move to be
    // accepted. The request is built again from the origin, which the refusal left with both
    // lines.
    EXPECT_EQ(MueveLineasMesa(t.app(), datos({QStringLiteral("1"), QStringLiteral("0")}, true, true)).estado,
              ResultadoTraspaso::Hecho);
    EXPECT_EQ(lineas(QStringLiteral("1")), QStringList{QStringLiteral("B 1 2.00")});
}

TEST_P(TraspasoMesaTest, ALineChangedOnAnotherTillMovesNothing)
{
    linea(QStringLiteral("1"), QStringLiteral("A"), 1, 1.5);
    const QString b = linea(QStringLiteral("1"), QStringLiteral("B"), 3, 2);
    // Taken before the other till writes, so the request still believes that B has quantity 3.
    const DatosTraspaso d = datos({QStringLiteral("1"), QStringLiteral("3")});
    // Another till takes one B off the table after the picker read it.
    auto otra = database().openAnother();
    // The engines store lines differently: the server has one table, mesas, for all lines, while
    // the desktop file has a table named after each restaurant table, hence the quoted "1".
    if (isServer())
        otra->execute(QStringLiteral("UPDATE mesas SET cantidad = 2 WHERE nlinea = ?"), {b.toLongLong()});
    else
        otra->execute(QStringLiteral("UPDATE \"1\" SET cantidad = 2 WHERE nlinea = ?"), {b.toLongLong()});

    // B is found with 2 where the request says 3, so the whole move is given up, including A,
    // which had matched.
    EXPECT_EQ(MueveLineasMesa(t.app(), d).estado, ResultadoTraspaso::Cambiada);
    // Neither lost nor doubled: line A, moved first, is back on the origin.
    EXPECT_EQ(lineas(QStringLiteral("1")), (QStringList{QStringLiteral("A 1 1.50"), QStringLiteral("B 2 6.00")}));
    EXPECT_TRUE(lineas(QStringLiteral("2")).isEmpty());
    EXPECT_EQ(mesa(QStringLiteral("2")).integer(QStringLiteral("NPedido")), 7);
}

TEST_P(TraspasoMesaTest, ALineGoneOnAnotherTillIsNotCopiedToTheDestination)
{
    const QString a = linea(QStringLiteral("1"), QStringLiteral("A"), 1, 1.5);
    // The request must exist before the deletion, otherwise it would hold no line and the conflict
    // would never arise.
    const DatosTraspaso d = datos({QStringLiteral("1")});
    BorraLineaMesa(t.app(), QStringLiteral("1"), a);

    EXPECT_EQ(MueveLineasMesa(t.app(), d).estado, ResultadoTraspaso::Cambiada);
    EXPECT_TRUE(lineas(QStringLiteral("2")).isEmpty());
}

TEST_P(TraspasoMesaTest, ADayKindWithoutTariffLeavesPricesAlone)
{
    linea(QStringLiteral("1"), QStringLiteral("A"), 2, 1.5);
    DatosTraspaso d = datos({QStringLiteral("2")});
    d.CambiarPvpTraspaso = true;
    d.TipoDia = QStringLiteral("Nocturna");
    std::array<QString, 10> precios;
    precios.fill(QStringLiteral("9"));
    // All ten prices are 9, yet this day kind gets the answer "0". The move below treats that as
    // having no price, not as a price of zero: A arrives at 2 x 1.5 = 3.00.
    EXPECT_EQ(DamePvpSegunTarifa(t.app(), d.TipoDia, QStringLiteral("1"), precios), QStringLiteral("0"));

    EXPECT_EQ(MueveLineasMesa(t.app(), d).estado, ResultadoTraspaso::Hecho);
    EXPECT_EQ(lineas(QStringLiteral("2")), QStringList{QStringLiteral("A 2 3.00")});
}

// Re-pricing on the move from Salón (tariff 1) to Terraza (tariff 2): a
// line still at Salón's price takes Terraza's, one priced by hand and one
// without amount keep theirs; on a holiday the group-0 look-up gives no
// price, so nothing changes. Part of a line moves re-priced, its rest stays.
TEST_P(TraspasoMesaTest, TheMoveRepricesOnlyLinesStillAtTheOriginsPrice)
{
    for (const char *codigo : {"A", "B", "C"})
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP1, PVP2) "
                                    "VALUES (?, 'x', 9, 10.5)"),
                     {QString::fromLatin1(codigo)});
    // Schedule group g gives tariff g on each day, so tariff 1 leads to PVP1 = 9 and tariff 2 to
    // PVP2 = 10.5. Resetting first removes entries that could point elsewhere.
    auto &horarios = t->state<EstadoHorariosTarifa>();
    horarios.reinicia();
    for (int g = 1; g <= 2; ++g)
        for (int dia = 1; dia <= EstadoHorariosTarifa::kDias; ++dia)
            horarios.tramo(g, dia, 1).Tarifa = short(g);
    struct Caso {
        bool cambia;
        const char *tipoDia;
        QStringList destino;
    };
    // Worked through for A, of which 2 of 3 units move: repriced it is 2 x 10.5 = 21.00, otherwise
    // 2 x 9 = 18.00. B at 7.77 differs from Salón's 9 and is left alone, and C keeps its amount of
    // 0 in each case.
    const Caso casos[] = {
        {true, "Normal", {"A 2 21.00", "B 1 7.77", "C 1 0.00"}},
        {true, "Festivo", {"A 2 18.00", "B 1 7.77", "C 1 0.00"}},
        {false, "Normal", {"A 2 18.00", "B 1 7.77", "C 1 0.00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.cambia).arg(QString::fromLatin1(c.tipoDia)).toStdString());
        for (const QString &m : {QStringLiteral("1"), QStringLiteral("2")}) {
            db::Recordset rs = DameLineasMesa(t.app(), m);
            // The line numbers are collected first and deleted afterwards, so no row is removed
            // while the recordset is still being walked.
            QStringList n;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                n << rs.text(QStringLiteral("nlinea"));
            for (const QString &l : n)
                BorraLineaMesa(t.app(), m, l);
        }
        linea(QStringLiteral("1"), QStringLiteral("A"), 3, 9);     // Salón's price now
        linea(QStringLiteral("1"), QStringLiteral("B"), 1, 7.77);  // priced by hand
        LineaMesaNueva invitada = test::LineaDeMesa(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("C"), 1, 9);
        // Set after LineaDeMesa has computed 9, leaving a unit price of 9 with an amount of 0. The
        // unit price alone would qualify for repricing; the missing amount is what exempts the
        // line.
        invitada.Precio = 0;
        InsertaLineaMesa(t.app(), invitada);
        DatosTraspaso d = datos({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")});
        d.CambiarPvpTraspaso = c.cambia;
        d.TipoDia = QString::fromLatin1(c.tipoDia);

        EXPECT_EQ(MueveLineasMesa(t.app(), d).estado, ResultadoTraspaso::Hecho);
        EXPECT_EQ(lineas(QStringLiteral("2")), c.destino);
        // The unit left behind stays at the origin's price, even when the moved part has been
        // repriced.
        EXPECT_EQ(lineas(QStringLiteral("1")), QStringList{QStringLiteral("A 1 9.00")});
        db::Recordset rs = DameLineasMesa(t.app(), QStringLiteral("2"));
        rs.moveFirst();
        // The first line is A. The string_view makes this a comparison of the text, not of two
        // char pointers. Only the first case satisfies both conditions and expects 10.5.
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Punitario")), c.cambia && c.tipoDia == std::string_view("Normal") ? 10.5 : 9);
    }
}

// The sales screen's copy of the current table's lines into another table:
// each tariff label and repricing answer, with a line still at the
// origin's price, one priced by hand, an invited line and a stored amount
// that no longer matched its quantity.
TEST_P(TraspasoMesaTest, TheCopyOfTheLinesRepricesOnlyLinesStillAtTheOriginsPrice)
{
    // The holiday tariffs differ from the normal ones in both places: Salón goes from 1 to 3 and
    // Terraza from 2 to 1. This way the day label changes which line counts as being at the
    // origin's price.
    db().execute(QStringLiteral("UPDATE LugaresServicios SET TarifaFestivo = 3 WHERE Codigo = 'SAL'"));
    db().execute(QStringLiteral("UPDATE LugaresServicios SET TarifaFestivo = 1 WHERE Codigo = 'TER'"));
    for (const char *codigo : {"A", "B", "C", "D"})
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP1, PVP2, PVP3) "
                                    "VALUES (?, 'x', 9, 10, 12.5)"),
                     {QString::fromLatin1(codigo)});
    // Schedule n gives tariff n all day.
    auto &horarios = t->state<EstadoHorariosTarifa>();
    horarios.reinicia();
    for (int g = 1; g <= 3; ++g)
        for (int dia = 1; dia <= EstadoHorariosTarifa::kDias; ++dia)
            horarios.tramo(g, dia, 1).Tarifa = short(g);
    struct Caso {
        bool cambia;
        const char *etiqueta;
        QStringList destino;  // code, quantity, unit price, amount
        const char *precioActual;
    };
    // On a normal day Salón's price is 9, so A becomes 10 and D at 12.5 stays. On a holiday
    // Salón's price is 12.5 and Terraza's 9, so D becomes 9 while A, already at 9, does not match
    // and stays. "Nocturna" finds no tariff and changes nothing, but still leaves "0" as the
    // current unit price. Without repricing that value is not touched.
    const Caso casos[] = {
        {true, "Normal", {"A 2 10 20", "B 3 7.77 23.31", "D 2 12.5 25", "C 1 9 0"}, "10"},
        {true, "Festivo", {"A 2 9 18", "B 3 7.77 23.31", "D 2 9 18", "C 1 9 0"}, "9"},
        {true, "Nocturna", {"A 2 9 18", "B 3 7.77 23.31", "D 2 12.5 25", "C 1 9 0"}, "0"},
        {false, "Normal", {"A 2 9 18", "B 3 7.77 23.31", "D 2 12.5 25", "C 1 9 0"}, "previo"},
    };
    // Reads the destination with unit price and amount side by side, and checks on each line the
    // two fields that the copy sets itself.
    const auto destino = [&] {
        QStringList r;
        db::Recordset rs = DameLineasMesa(t.app(), QStringLiteral("2"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // The amount is rounded to six decimals because 3 x 7.77 in floating point can miss
            // 23.31 by a tiny fraction, which would show up in the text.
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs.text(QStringLiteral("Codigo")))
                     .arg(rs.number(QStringLiteral("Cantidad")))
                     .arg(rs.number(QStringLiteral("Punitario")))
                     .arg(std::round(rs.number(QStringLiteral("Precio")) * 1e6) / 1e6);
            // linea() stores till 1, and the default till is changed to 3 below. Finding 3 here
            // proves that the copy is stamped with the current till and does not inherit the
            // line's own.
            EXPECT_EQ(rs.text(QStringLiteral("Caja")).trimmed(), QStringLiteral("3"));
            EXPECT_EQ(rs.integer(QStringLiteral("ReferenciaLinea")), 0);
        }
        return r;
    };
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("3");
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.cambia).arg(QString::fromLatin1(c.etiqueta)).toStdString());
        // Both tables start empty (the desktop file keeps each table's lines apart).
        if (isServer()) {
            db().execute(QStringLiteral("DELETE FROM mesas"));
        } else {
            // The existence check is needed on the first pass, when no line has been stored in
            // either table yet.
            for (const char *m : {"1", "2"})
                if (db().tableExists(QString::fromLatin1(m)))
                    db().execute(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(m)));
        }
        linea(QStringLiteral("1"), QStringLiteral("A"), 2, 9);          // Salón's normal price
        linea(QStringLiteral("1"), QStringLiteral("B"), 3, 7.77);       // priced by hand
        LineaMesaNueva d = test::LineaDeMesa(QStringLiteral("1"), QStringLiteral("D"), QStringLiteral("D"), 2, 12.5);
        d.TipoArticulo = QStringLiteral("M");  // a set menu head
        // The copy works the amount out again: 24 is stored here, but the destination shows 2 x
        // 12.5 = 25, or 2 x 9 = 18 on a holiday. An amount of 0, as on C, is the exception and
        // stays 0.
        d.Precio = 24;                          // amount stored apart from its quantity
        InsertaLineaMesa(t.app(), d);
        LineaMesaNueva invitada = test::LineaDeMesa(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("C"), 1, 9);
        invitada.TipoArticulo = QStringLiteral("F");  // its dish: the copy links to nothing
        invitada.Precio = 0;
        InsertaLineaMesa(t.app(), invitada);

        // A marker set anew on each pass. If it survives, the copy did not touch the current unit
        // price, which is expected only in the case without repricing.
        t->state<EstadoVenta>().PonPrecioUnitarioActual(QStringLiteral("previo"));
        EXPECT_EQ(CopiaLineasMesaConPrecio(t.app(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                                           c.cambia, QString::fromLatin1(c.etiqueta)),
                  4);
        EXPECT_EQ(destino(), c.destino);
        // The unit price handed to the scale is the last one priced.
        EXPECT_EQ(t->state<EstadoVenta>().PrecioUnitarioActual, QString::fromLatin1(c.precioActual));
        EXPECT_EQ(lineas(QStringLiteral("1")).size(), 4);  // the origin keeps its lines
    }
    // A second run copies the lines again.
    EXPECT_EQ(CopiaLineasMesaConPrecio(t.app(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), false,
                                       QStringLiteral("Normal")),
              4);
    EXPECT_EQ(lineas(QStringLiteral("2")).size(), 8);
}

// A copy into a table with no row is written to the day log with the
// procedure's name; the origin is untouched.
TEST_P(TraspasoMesaTest, TheCopyTellsTheDayLogOfAStepThatFailed)
{
    linea(QStringLiteral("1"), QStringLiteral("A"), 2, 9);
    // No DefMesas row has number 99, which is passed as the third argument. The line is still
    // copied to table 2 at its own price, 2 x 9 = 18.00, and counted in the result, so the return
    // value does not reveal the failed step.
    EXPECT_EQ(CopiaLineasMesaConPrecio(t.app(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("99"), true,
                                       QStringLiteral("Normal")),
              1);
    // The procedure's name follows the message without a space, so the search text must be joined
    // in the same way.
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No existe la mesa 99TraspasoLineasMesaImpresa")));
    EXPECT_EQ(lineas(QStringLiteral("2")), QStringList{QStringLiteral("A 2 18.00")});
    EXPECT_EQ(lineas(QStringLiteral("1")), QStringList{QStringLiteral("A 2 18.00")});
}

// The accept of the window after an emptied origin: the order merge notice,
// the slip question and, on yes, the slip of each place on its printer.
TEST_P(TraspasoMesaTest, TheKitchenIsToldOfTheChangeOnThePortOfEachPlace)
{
    // A is marked as sent to the kitchen and B is not, each for a different place, so the two
    // printers can be told apart by whether they get a slip.
    linea(QStringLiteral("1"), QStringLiteral("A"), 1, 1.5, true, QStringLiteral("1"));
    linea(QStringLiteral("1"), QStringLiteral("B"), 1, 2, false, QStringLiteral("2"));
    const QString cocina1 = t.folder().file(QStringLiteral("cocina1.prn"));
    const QString cocina2 = t.folder().file(QStringLiteral("cocina2.prn"));
    // Creates both files empty. The second one gets no slip, and without this it might not exist
    // when it is opened for reading below.
    for (const QString &f : {cocina1, cocina2})
        QFile(f).open(QIODevice::WriteOnly);
    // The first field matches the preparation place of the lines, and the second is the port, here
    // a plain file whose bytes can be read back.
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("1"), cocina1, QStringLiteral("x"), QStringLiteral("COM9")},
        ImpresoraRemota{QStringLiteral("2"), cocina2, QStringLiteral("x"), QStringLiteral("COM9")},
    };
    QStringList textos;
    const auto mensaje = [&](QDialog &d) {
        textos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    };
    // Registered twice because two messages are opened in turn: the merge notice and the question.
    // Accepting the second one answers yes and lets the slips go out.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), mensaje);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), mensaje);

    EXPECT_EQ(TraspasoLineasMesaImpresa(t.app(), datos({QStringLiteral("1"), QStringLiteral("1")})),
              ResultadoTraspaso::Hecho);

    // The destination's 7 is absorbed by the origin's 12, in line with the order number that an
    // emptied origin hands over.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Los pedidos nº 7 se fusiona con el nº 12"),
                                   QStringLiteral("¿Desea indicar este cambio de mesas a las impresoras remotas?")}));
    QFile f1(cocina1), f2(cocina2);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    const QByteArray slip = f1.readAll();
    // The port receives single bytes, not UTF-8: 0xA2 is ó in the DOS code pages 437 and 850. The
    // escape ends before the n because n is not a hexadecimal digit.
    EXPECT_TRUE(slip.contains("Mesa 1 en Sal\xa2n -> Terraza 1 en Terraza")) << slip.toStdString();
    EXPECT_TRUE(f2.readAll().isEmpty());  // B had not been sent
}

TEST_P(TraspasoMesaTest, TableChangeSlipBytes)
{
    // These settings are fixed because the golden files are compared byte by byte, and a different
    // value could alter the slip.
    t->state<ParametrosCocina>().CocinaDesde = true;
    t->state<ParametrosCocina>().CocinaSonido = true;
    t->state<ParametrosCocina>().ModoPedidos = true;
    t->state<ParametrosCocina>().TamanoCocina = 1;
    const QString ruta = t.folder().file(QStringLiteral("cocina.prn"));
    // The text joins both tables with " -> ", and DibujaCambioMesa relies on that arrow to split
    // it again.
    const QString descripcion = DescripcionCambioMesa(t.app(), QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(descripcion, QStringLiteral("Mesa 1 en Salón -> Terraza 1 en Terraza"));
    const ImpresoraRemota e{QStringLiteral("cocina"), ruta, QStringLiteral("-"), QStringLiteral("-")};
    const std::pair<const char *, std::function<bool()>> rutas[] = {
        {"cambio_mesa/puerto.prn",
         [&] { return ImprimeCambioMesaPuerto(t.app(), QStringLiteral("cocina"), descripcion, e, QStringLiteral("2")); }},
        {"cambio_mesa/spool.prn",
         [&] { return ImprimeCambioMesaSpool(t.app(), QStringLiteral("cocina"), descripcion, e, QStringLiteral("2")); }},
    };
    for (const auto &[golden, imprime] : rutas) {
        // Both routes write to the same path, so the file is emptied before each one. Otherwise
        // bytes from the port run could remain in the spool comparison.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        EXPECT_TRUE(imprime()) << golden;
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(test::matchesGolden(f.readAll(), QString::fromLatin1(golden)));
    }
    // The drawn slip names both tables apart.
    QImage hoja(600, 400, QImage::Format_RGB32);
    // Declared after the image so that it is destroyed first; a QPainter must not outlive the
    // device it paints on.
    QPainter p(&hoja);
    SuperficiePagina pagina(p);
    DibujaCambioMesa(t.app(), pagina, QStringLiteral("cocina"), descripcion, QStringLiteral("2"));
    const QStringList dibujados = pagina.textos();
    EXPECT_EQ(dibujados.first(), QStringLiteral("COCINA"));
    // No transfer has run in this test, so table 2, passed as the last argument, still has its own
    // order 7.
    EXPECT_TRUE(dibujados.contains(QStringLiteral("      Nº pedido 7")));
    EXPECT_EQ(dibujados.mid(dibujados.size() - 2),
              (QStringList{QStringLiteral("Origen:  Mesa 1 en Salón"), QStringLiteral("Destino: Terraza 1 en Terraza")}));
    // A text without the arrow is printed whole on the origin's line alone.
    QImage otra(600, 400, QImage::Format_RGB32);
    QPainter p2(&otra);
    // A fresh surface starts with no recorded texts, so the check that "Destino" is absent cannot
    // pick up the slip drawn before.
    SuperficiePagina sola(p2);
    DibujaCambioMesa(t.app(), sola, QStringLiteral("cocina"), QStringLiteral("Mesa 1 en Salón"), QStringLiteral("2"));
    EXPECT_EQ(sola.textos().last(), QStringLiteral("Origen:  Mesa 1 en Salón"));
    EXPECT_FALSE(sola.textos().join(u'|').contains(QStringLiteral("Destino")));
}

TEST_P(TraspasoMesaTest, ASpoolerPrinterThatIsNotThereIsTold)
{
    const ImpresoraRemota e{QStringLiteral("1"), QStringLiteral("NOEXISTE_TICKET"), QStringLiteral("-"),
                            QStringLiteral("-")};
    // The printer's name, the second field of the entry, is quoted in the message, so the user
    // learns which one could not be found.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("La impresora NOEXISTE_TICKET no esta reconocida O DISPONIBLE"));
        d.accept();
    });
    // The failure is returned as false in addition to the message, so the caller can tell that no
    // slip was printed.
    EXPECT_FALSE(ImprimeCambioMesaSpool(t.app(), QStringLiteral("1"), QStringLiteral("a -> b"), e, QStringLiteral("2")));
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated with parameters, so
// the tests above depend on this line. A new test in this fixture must work on both storage
// layouts and branch on isServer() where it touches line tables directly.
TPV_ENGINE_TEST_SUITE(TraspasoMesaTest);

} // namespace
