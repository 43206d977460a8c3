/*
 * Checks the notices that guests raise at their tables from the web menu, from the flags stored in
 * DefMesas to the screen that answers them. The fixture stores three tables and fixes the clock;
 * the cases then call the order functions directly or press the keys of FrmAvisosMesas, and read
 * flags and order lines back from the database. In the flags text the first character stands for a
 * new order, the second for a call and the third for a request to pay. The desktop file has no web
 * menu, so there a case expects no effect, expects a listing without order lines, or is skipped.
 */
#include "core/app.h"
#include "orders/avisos_carta.h"
#include "orders/frm_avisos_mesas.h"
#include "printing/frm_imprimir.h"
#include "state/peticion_imprimir.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QTableWidget>
#include <QTest>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Tables 12 and 14 of place SALA (prices without VAT) and 1 of place 1;
// table 12 holds a guest's order of 10,00 at 21 % and a till line of 5,00.
class AvisosCartaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines below already use the app's clock and its
        // database.
        AppTest::SetUp();
        // The notices are stored at 13:08:00, so a clock held at 13:20:05 gives the same waiting
        // time of 12 minutes on each run.
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(13, 20, 5)));
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('SALA', 'Sala', ?), "
                                    "('1', 'Barra', ?)"),
                     {false, true});
        // Table 12 starts with an order and a call. Table 14 has no flag set and must stay out of
        // the lists, while table 1 has just the fourth one, which is enough for it to be listed.
        mesa(QStringLiteral("12"), QStringLiteral("SALA"), QStringLiteral("11000000"));
        mesa(QStringLiteral("14"), QStringLiteral("SALA"), QStringLiteral("00000000"));
        mesa(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("00010000"));
        // The articles of the guest's lines must be in the master, because an order with an
        // unknown article is refused when it is taken.
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES ('A', 'Hamburguesa'), "
                                    "('B', 'Agua'), ('C', 'Caramelo')"));
        if (isServer()) {
            // A guest's line is told from a till line by its operator 'C' and its session text;
            // the till's line has an operator's code and an empty session. With VAT added, the two
            // lines come to 12,10 and 6,05, so the table totals 18,15.
            db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, Cantidad, Precio, IvaArticulo, sesion, Operador) "
                                        "VALUES (12, 'A', 1, 10, 21, 'x9f3k', 'C'), (12, 'B', 1, 5, 21, '', '4')"));
        }
    }

    void mesa(const QString &n, const QString &lugar, const QString &flags)
    {
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar, Operador, AvisoCartaOnline, "
                                    "AvisoFechaHora) VALUES (?, ?, ?, '4', ?, ?)"),
                     {n, QStringLiteral("MESA ") + n, lugar, flags, QDateTime(QDate(2024, 3, 5), QTime(13, 8, 0))});
    }

    // Reads the stored flags afresh on each call, so a check sees what reached the database and
    // not what a screen still shows.
    QString flags(const QString &n)
    {
        return db().query(QStringLiteral("SELECT AvisoCartaOnline FROM DefMesas WHERE nMesa = ?"), {n})
            .text(QStringLiteral("AvisoCartaOnline"));
    }
};

TEST(PosicionAvisoActivaTest, DigitsOtherThanZeroAndAnythingElseCountAsSet)
{
    // Positions count from 1, as in the flags stored for a table.
    struct Caso {
        const char *flags;
        int posicion;
        bool activa;
    };
    // Anything but the character '0' counts as set: a letter, another digit, a space, and even a
    // position past the end, as with position 3 of "00".
    const Caso casos[] = {{"10000000", 1, true}, {"10000000", 2, false}, {"1a000000", 2, true},
                          {"00900000", 3, true}, {"0 ", 2, true},        {"00", 3, true}};
    for (const Caso &c : casos)
        EXPECT_EQ(PosicionAvisoActiva(QString::fromLatin1(c.flags), c.posicion), c.activa) << c.flags << ' ' << c.posicion;
    // The wait is counted in minute marks passed, not in whole minutes elapsed: from 13:08:59 to
    // 13:20:05 is 11 minutes and 6 seconds, yet 20 - 8 gives 12.
    EXPECT_EQ(DameTiempoEspera(QDateTime(QDate(2024, 3, 5), QTime(13, 8, 59)), QDateTime(QDate(2024, 3, 5), QTime(13, 20, 5))),
              QStringLiteral("12 min"));
    // A notice later than the clock gives the distance without a sign: 13:30 against 13:20 is 10
    // minutes.
    EXPECT_EQ(DameTiempoEspera(QDateTime(QDate(2024, 3, 5), QTime(13, 30, 0)), QDateTime(QDate(2024, 3, 5), QTime(13, 20, 5))),
              QStringLiteral("10 min"));
}

TEST_P(AvisosCartaTest, TheListingOfATableMarksTheGuestsLinesAndEndsWithTheTotals)
{
    // A row of the notices grid as the listing expects it: number, table, place, guest, total, new
    // order and time. The amounts are taken from this row and not added up again from the lines,
    // which is why 17,10 appears below although the stored lines give another sum.
    const QStringList fila{QStringLiteral("12"), QStringLiteral("MESA 12"), QStringLiteral("Sala"), QStringLiteral("Ana"),
                           QStringLiteral("17,10"), QStringLiteral("12,1"), QStringLiteral("05/03/2024 13:08:00")};
    QStringList lineas;
    if (isServer()) {
        // The long description tests the cut at 20 characters, which leaves "Hamburguesa
        // completa". Qualifier 3 gets its text from Calificadores, while 99 has no row there and
        // has to come out as "...".
        db().execute(QStringLiteral("UPDATE mesas SET Cantidad = 1.5, Descripcion = 'Hamburguesa completa con patatas', "
                                    "Calificador1 = 3, Calificador3 = 99 WHERE codigo = 'A'"));
        db().execute(QStringLiteral("UPDATE mesas SET Cantidad = 2, Descripcion = 'Agua' WHERE codigo = 'B'"));
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('3', 'Sin sal')"));
        // The asterisks mark the guest's line; the till's line has blanks in their place so that
        // the columns stay aligned.
        lineas = {QStringLiteral("  **   1,5 Hamburguesa completa 10,00"), QStringLiteral("         >Sin sal"),
                  QStringLiteral("         > ..."), QStringLiteral("         2 Agua                  5,00")};
    }
    QStringList esperado{QStringLiteral(" Aviso de las 05/03/2024 13:08:00"), QStringLiteral(" MESA 12 Sala"),
                         QStringLiteral(" Ana"), QString()};
    // On the desktop file the order lines are absent, but the heading and the totals still come
    // out. The 12,1 of the row is printed with two decimals, as 12,10.
    esperado << lineas << QString() << QStringLiteral(" TOTAL MESA 17,10") << QStringLiteral(" TOTAL NUEVO PEDIDO 12,10")
             << QStringLiteral("  ** Pedidos del cliente sin confirmar");
    EXPECT_EQ(ListadoAvisoMesa(t.app(), fila), esperado);
    // A row without a table number gives an empty listing, not a heading with blanks.
    EXPECT_TRUE(ListadoAvisoMesa(t.app(), {QString()}).isEmpty());
}

TEST_P(AvisosCartaTest, NoticesAreListedAndClearedOnTheServerOnly)
{
    if (!isServer()) {
        // The desktop file has no web menu: nothing is announced or changed.
        EXPECT_TRUE(ListaAvisosPedidosMesas(t.app()).isEmpty());
        EXPECT_TRUE(DameAvisosMesas(t.app()).isEmpty());
        QuitaAvisosMesa(t.app(), QStringLiteral("12"));
        // The request to clear the notices leaves the flags as they were stored.
        EXPECT_EQ(flags(QStringLiteral("12")), QStringLiteral("11000000"));
        return;
    }
    // Tables in number order, each with its place; table 14 has no notice.
    EXPECT_EQ(ListaAvisosPedidosMesas(t.app()), QStringLiteral("#1#1#12#SALA"));
    const QList<AvisoMesaCarta> avisos = DameAvisosMesas(t.app());
    ASSERT_EQ(avisos.size(), 2);
    // Index 1 is table 12, because table 1 comes before it in number order.
    EXPECT_EQ(avisos.at(1).NMesa, QStringLiteral("12"));
    // Amounts are in cents: 10,00 and 5,00 at 21 % make 12,10 + 6,05 = 18,15, and the guest's part
    // is 12,10.
    EXPECT_EQ(avisos.at(1).Total, 1815);
    EXPECT_EQ(avisos.at(1).Nuevo, 1210);
    // Two new lines of 0,05 at 10 %: 0,10 of base and 0,01 of VAT, as the
    // sale charges them (not 0,06 twice).
    db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, Cantidad, Precio, IvaArticulo, sesion, Operador) VALUES "
                                "(12, 'C', 1, 0.05, 10, 'x9f3k', 'C'), (12, 'C', 1, 0.05, 10, 'x9f3k', 'C')"));
    // Both amounts grow by 11 cents, from 1815 to 1826 and from 1210 to 1221, because the VAT is
    // worked out on the sum of the two lines.
    EXPECT_EQ(DameAvisosMesas(t.app()).at(1).Total, 1826);
    EXPECT_EQ(DameAvisosMesas(t.app()).at(1).Nuevo, 1221);
    db().execute(QStringLiteral("DELETE FROM mesas WHERE nmesa = 12 AND codigo = 'C'"));

    // The web menu raises the payment meanwhile: taking the order keeps it.
    db().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '11100000' WHERE nMesa = '12'"));
    // An empty text means that the order was taken; a refusal returns its reason here.
    EXPECT_EQ(TomaPedidoCartaMesa(t.app(), QStringLiteral("12"), QStringLiteral("7")), QString());
    // Just the first flag is cleared. Writing back a copy of the flags read earlier would lose the
    // payment raised in between.
    EXPECT_EQ(flags(QStringLiteral("12")), QStringLiteral("01100000"));
    // The guest's line passes to the operator given, and the session becomes '0' on the till's
    // line too, which had an empty one.
    EXPECT_TRUE(db().query(QStringLiteral("SELECT * FROM mesas WHERE Operador = 'C' OR sesion <> '0'")).isEmpty());
    QuitaLlamadaMesa(t.app(), QStringLiteral("12"));
    EXPECT_EQ(flags(QStringLiteral("12")), QStringLiteral("00100000"));
    // This clears whatever flags are left, here the payment, where the two calls before it each
    // cleared a single one.
    QuitaAvisosMesa(t.app(), QStringLiteral("12"));
    EXPECT_EQ(flags(QStringLiteral("12")), QStringLiteral("00000000"));
}

// A table whose number is the code of a place already listed is listed
// too: the list names every table with a notice once, with its place.
TEST_P(AvisosCartaTest, ATableWhoseNumberIsAListedPlaceCodeIsListedToo)
{
    if (!isServer())
        GTEST_SKIP() << "the web menu works on the server database only";
    // The list now holds "#14#" as the place of table 1 before table 14 is reached, so a plain
    // search of the text for that number would take table 14 as already listed.
    db().execute(QStringLiteral("UPDATE DefMesas SET Lugar = '14' WHERE nMesa = '1'"));
    db().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '10000000' WHERE nMesa = '14'"));
    EXPECT_EQ(ListaAvisosPedidosMesas(t.app()), QStringLiteral("#1#14#12#SALA#14#SALA"));
}

// The guest's lines come from outside: an order with a line the till would
// not take from its own keys is refused whole, its unconfirmed lines
// deleted, the lines already at the table kept, and the screen says why.
TEST_P(AvisosCartaTest, AWebMenuOrderWithWhatTheTillWouldNotTakeIsRefusedAndNothingTaken)
{
    if (!isServer()) {
        // The desktop file has no web menu: nothing is taken or refused.
        EXPECT_EQ(TomaPedidoCartaMesa(t.app(), QStringLiteral("12"), QStringLiteral("7")), QString());
        EXPECT_EQ(flags(QStringLiteral("12")), QStringLiteral("11000000"));
        return;
    }
    // The values are texts because they are written into the SQL as they stand, which lets a case
    // give NULL as well as a number.
    struct Caso {
        const char *codigo;
        const char *cantidad, *precio, *punitario;
        const char *motivo;
    };
    // The first case also has a negative quantity and negative prices, so its message shows that
    // the missing article is reported ahead of them. The last one has a valid price and a negative
    // unit price: both are checked.
    const Caso casos[] = {
        {"ZZ99", "-3", "-30", "-10", "Línea 2: el artículo ZZ99 no existe"},
        {"", "1", "5", "5", "Línea 2: falta el artículo"},
        {"C", "0", "5", "5", "Línea 2: la cantidad no es válida"},
        {"C", "NULL", "5", "5", "Línea 2: la cantidad no es válida"},
        {"C", "1", "-5", "5", "Línea 2: el precio no es válido"},
        {"C", "1", "NULL", "5", "Línea 2: el precio no es válido"},
        {"C", "1", "5", "-5", "Línea 2: el precio no es válido"},
    };
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("7"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.motivo);
        // Removes the guest's lines left by the set-up or by the case before. The till's line has
        // an empty session and stays.
        db().execute(QStringLiteral("DELETE FROM mesas WHERE nmesa = 12 AND sesion <> ''"));
        db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, Cantidad, Precio, IvaArticulo, sesion, Operador) "
                                    "VALUES (12, 'A', 1, 10, 21, 'x9f3k', 'C')"));
        db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, Cantidad, Precio, Punitario, IvaArticulo, sesion, "
                                    "Operador) VALUES (12, ?, %1, %2, %3, 21, 'x9f3k', 'C')")
                         .arg(QString::fromLatin1(c.cantidad), QString::fromLatin1(c.precio), QString::fromLatin1(c.punitario)),
                     {QString::fromLatin1(c.codigo)});
        db().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '11000000' WHERE nMesa = '12'"));

        // Taken from the notices screen: the notice says why, no table is handed back.
        FrmAvisosMesas f(t.app());
        QString aviso;
        // Two messages are expected in this order: the question, answered yes, and then the notice
        // of the refusal, whose text is kept for the check below.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        // Row 2 of the grid is table 12, after the heading and table 1.
        f.FpAceptar.at(2)->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aviso, QStringLiteral("El pedido de la mesa MESA 12 de Sala no se ha aceptado\r") + QString::fromUtf8(c.motivo));
        EXPECT_EQ(f.Resultado(), std::nullopt);
        // Only the till's own line is left, unchanged; the call is kept.
        db::Recordset quedan = db().query(QStringLiteral("SELECT codigo, Operador, sesion FROM mesas WHERE nmesa = 12"));
        ASSERT_EQ(quedan.recordCount(), 1);
        EXPECT_EQ(quedan.text(QStringLiteral("codigo")), QStringLiteral("B"));
        EXPECT_EQ(quedan.text(QStringLiteral("Operador")), QStringLiteral("4"));
        // The order's flag goes down, as its lines are gone, and the call's flag stays.
        EXPECT_EQ(flags(QStringLiteral("12")), QStringLiteral("01000000"));
    }
}

// A press on a notice's row shows its table's listing in the preview,
// without the receipt option; a press on the heading shows nothing.
TEST_P(AvisosCartaTest, APressedNoticeShowsItsTablesListingInThePreview)
{
    if (!isServer())
        GTEST_SKIP() << "web-menu notices live in the server database";
    FrmAvisosMesas f(t.app());
    ASSERT_GE(f.Traspaso->rowCount(), 2);
    f.show();
    // Row 1 is the first notice. Its texts are read from the grid, so the check does not depend on
    // which table comes first.
    const auto texto = [&](int c) { return f.Traspaso->item(1, c)->text(); };
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [&](QDialog &d) {
        auto &vista = static_cast<FrmImprimir &>(d);
        EXPECT_FALSE(vista.OptRecibo->isVisibleTo(&vista));
        const QStringList &l = t->state<PeticionImprimir>().LineasListado;
        // Table 1 has no order lines, so its listing is the shortest: eight lines and the blank
        // one put ahead of them make nine.
        ASSERT_GT(l.size(), 8);
        EXPECT_EQ(l.at(0), QString());
        EXPECT_EQ(l.at(1), QStringLiteral(" Aviso de las ") + texto(6));
        EXPECT_EQ(l.at(2), u' ' + texto(1) + u' ' + texto(2));
        EXPECT_EQ(l.at(3), u' ' + texto(3));
        EXPECT_EQ(l.last(), QStringLiteral("  ** Pedidos del cliente sin confirmar"));
        d.reject();
    });
    QTest::mouseClick(f.Traspaso->viewport(), Qt::LeftButton, {}, f.Traspaso->visualItemRect(f.Traspaso->item(1, 1)).center());
    t.dialogs().verifyAllShown();
    // Row 0 is the heading. No further dialog is scripted for this press, so none may open.
    QTest::mouseClick(f.Traspaso->viewport(), Qt::LeftButton, {}, f.Traspaso->visualItemRect(f.Traspaso->item(0, 1)).center());
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(f.isVisible());
}

TEST_P(AvisosCartaTest, TheScreenShowsTheKeysOfEachNoticeAndHandsTheTableBack)
{
    if (!isServer())
        GTEST_SKIP() << "web-menu notices live in the server database";
    // A call and a payment without an order: this table must show a cancel key with both names and
    // no accept key.
    db().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '01100000' WHERE nMesa = '1'"));
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("7"));
    FrmAvisosMesas f(t.app());
    // The heading and two notices; table 14 has none.
    ASSERT_EQ(f.Traspaso->rowCount(), 3);
    EXPECT_EQ(f.Traspaso->item(2, 5)->text(), QStringLiteral("12,10"));
    EXPECT_EQ(f.Traspaso->item(2, 7)->text(), QStringLiteral("12 min"));
    EXPECT_FALSE(f.FpAceptar.at(1)->isVisibleTo(&f));
    EXPECT_TRUE(f.FpAceptar.at(2)->isVisibleTo(&f));
    EXPECT_EQ(f.FpCancelar.at(1)->caption(), QStringLiteral("P A G O- S O S"));
    EXPECT_EQ(f.FpAceptar.at(2)->caption(), QStringLiteral("Pedido terminado"));
    EXPECT_EQ(f.FpCancelar.at(2)->caption(), QStringLiteral("S O S"));
    // The screen takes the display; its columns share the grid's width.
    f.show();
    EXPECT_EQ(f.size(), f.screen()->availableGeometry().size());
    const auto ancho = [&](int c) { return f.Traspaso->columnWidth(c); };
    const int w = ancho(1);
    // The unit is a tenth of the viewport after 20 pixels are set apart. The tolerance of 1 allows
    // for rounding to whole pixels.
    EXPECT_NEAR(w, (f.Traspaso->viewport()->width() - 20) / 10.0, 1);
    for (int c : {2, 4, 5, 8, 9})
        EXPECT_EQ(ancho(c), w) << c;
    EXPECT_NEAR(ancho(3), 2 * w, 1);
    EXPECT_NEAR(ancho(0), w / 2.0, 1);
    EXPECT_NEAR(ancho(7), w / 2.0, 1);
    EXPECT_TRUE(f.Traspaso->isColumnHidden(6));
    EXPECT_EQ(f.Traspaso->rowHeight(0), 67);

    // No to the call, yes to the payment: the table is handed back.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿ Eliminar el aviso de la mesa MESA 1 de Barra ?"));
        platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
    });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    f.FpCancelar.at(1)->click();
    EXPECT_EQ(f.Resultado(), QStringLiteral("1"));
    // Saying yes to the payment clears the call as well, although the answer to the call was no.
    EXPECT_EQ(flags(QStringLiteral("1")), QStringLiteral("00000000"));

    // A new screen reads the notices again. Table 1 has none left, so table 12 has moved up to row
    // 1 and its accept key is now at index 1.
    FrmAvisosMesas g(t.app());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    g.FpAceptar.at(1)->click();
    EXPECT_EQ(g.Resultado(), QStringLiteral("12"));
    // The guest's line alone passes to operator 7; the till's line keeps operator 4.
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM mesas WHERE Operador = '7'")).recordCount(), 1);

    // "Salir" hands no table back.
    FrmAvisosMesas h(t.app());
    h.Command1->click();
    EXPECT_EQ(h.Resultado(), std::nullopt);
}

// A resize of the notices screen reads the notices again: a call raised
// meanwhile shows on its table's key.
TEST_P(AvisosCartaTest, AResizedScreenReadsTheNoticesAgain)
{
    if (!isServer())
        GTEST_SKIP() << "web-menu notices live in the server database";
    db().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '10000000' WHERE nMesa = '1'"));
    FrmAvisosMesas f(t.app());
    f.show();
    // Lets the events of showing the window run before the flag changes, so that a pending resize
    // cannot pick up the new call and the explicit one below is what gets tested.
    QCoreApplication::processEvents();
    ASSERT_GE(f.FpCancelar.size(), 2);
    ASSERT_EQ(f.Traspaso->item(1, 0)->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.FpCancelar.at(1)->isVisibleTo(&f));
    db().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '11000000' WHERE nMesa = '1'"));
    f.resize(f.width() - 40, f.height() - 40);
    QCoreApplication::processEvents();
    // The size is checked again because the keys follow the notices just read, and the index below
    // must exist.
    ASSERT_GE(f.FpCancelar.size(), 2);
    EXPECT_TRUE(f.FpCancelar.at(1)->isVisibleTo(&f));
    EXPECT_EQ(f.FpCancelar.at(1)->caption(), QStringLiteral("S O S"));
}

// Cases written with TEST_P run when their suite is instantiated with parameters, so they depend
// on this line; the plain TEST near the top does not.
TPV_ENGINE_TEST_SUITE(AvisosCartaTest);

} // namespace
