// The paged print preview: its pages as drawn, the listings it builds (the
// open table's, the document lines', the open tables with their pending
// lines), and its print on a port, a print-job file, a raw job, a drawn page
// and a PDF file.
#include "core/ajustes_maquina.h"
#include "printing/esc_pos.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/operadores.h"
#include "printing/fichero_opos.h"
#include "printing/frm_imprimir.h"
#include "printing/impresora_pdf.h"
#include "printing/impresora_prueba.h"
#include "printing/impresoras_sistema.h"
#include "printing/imprime_listado.h"
#include "printing/listado_mesa.h"
#include "printing/pagina_prueba.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_mesa_abierta.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "state/peticion_imprimir.h"
#include "state/rutas_opos.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/till_test.h"
#include "support/lineas_prueba.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTime>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The tests build the form without showing it, so isVisible would answer false for a key left on.
// isVisibleTo the window answers whether the widget would appear once its window did.
bool visibleImprimir(const QWidget *w) { return w->isVisibleTo(w->window()); }

// Entry 0 holds a text that must never show; entries 1 to n are numbered.
QStringList numeradasImprimir(int n)
{
    // Listings count from 1, so a list for n entries has n + 1 elements. If this text turns up on
    // a drawn page, the drawing started one entry too early.
    QStringList r{QStringLiteral("nunca")};
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("linea %1").arg(i);
    return r;
}

// precio is the amount of the whole line, not a unit price: quantity 1.5 with 3 gives a Punitario
// of 2. A zero quantity leaves it at 0 instead of dividing.
LineaTicket lineaImprimir(const QString &codigo, const QString &desc, double cantidad, double precio, const QString &tipo = {})
{
    LineaTicket l;
    l.Codigo = codigo;
    l.Descripcion = desc;
    l.Cantidad = cantidad;
    l.Precio = precio;
    l.Punitario = cantidad != 0 ? precio / cantidad : 0;
    l.TipoArticulo = tipo;
    return l;
}

// The plain row is 5 + 1 + 40 + 7 = 53 characters wide, which is why totalImprimir pads to 53: the
// total then ends under the amounts.
QString filaImprimir(double q, const QString &d, double importe)
{
    return AlineaDerecha(FormateaDosDecimales(q), 5) + u' ' + AlineaIzquierda(d, 40) + AlineaDerecha(FormateaDosDecimales(importe), 7);
}

QString totalImprimir(double t) { return AlineaDerecha(FormateaDosDecimales(t), 53); }

TEST(FrmImprimirTest, PagesOfTwentyFiveEntriesDrawnAsTheyPrint)
{
    // The cases sit on both sides of the page limit: 25 entries fill one page, 26 open a second
    // and 51 a third. An empty listing still gets one page, so the label and the first sheet have
    // something to show.
    const struct {
        int entradas, paginas;
    } casos[] = {{0, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}};
    for (const auto &c : casos) {
        test::TestApp t;
        auto &p = t->state<PeticionImprimir>();
        p.LineasListado = numeradasImprimir(c.entradas);
        // Marks LineasListado as ready to show as it stands; without it the form would build the
        // open table's listing over it. The mark serves one form: the constructor clears it, so it
        // has to be set again before the next.
        p.ListadoPreparado = true;
        FrmImprimir f(t.app());
        EXPECT_FALSE(p.ListadoPreparado);
        EXPECT_FALSE(visibleImprimir(f.OptRecibo));
        EXPECT_EQ(f.TotalPaginas, c.paginas) << c.entradas;
        EXPECT_EQ(f.Hoja.size(), c.paginas);
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Página 1 de %1").arg(c.paginas));
        // On the first page the forward key shows when there is a page to go to, and the back key
        // stays hidden.
        EXPECT_EQ(visibleImprimir(f.Command1), c.paginas > 1) << c.entradas;
        EXPECT_FALSE(visibleImprimir(f.Command2));
        test::PaginaPrueba hoja;
        f.Hoja.first()->Dibuja(hoja.sup());
        // The count proves two things at once: entry 0 is not drawn, and with 26 entries the last
        // one waits for the second page.
        EXPECT_EQ(hoja.sup().textos().size(), std::min(c.entradas, 25)) << c.entradas;
        EXPECT_FALSE(hoja.texto(QStringLiteral("nunca")));
    }
    test::TestApp t;
    t->state<PeticionImprimir>().LineasListado = numeradasImprimir(26);
    t->state<PeticionImprimir>().ListadoPreparado = true;
    FrmImprimir f(t.app());
    // From page 1 of 2, one step reaches the last page, so the two keys swap: forward disappears
    // and back appears.
    f.Command1->click();
    EXPECT_TRUE(visibleImprimir(f.Hoja.at(1)));
    EXPECT_FALSE(visibleImprimir(f.Hoja.at(0)));
    EXPECT_FALSE(visibleImprimir(f.Command1));
    EXPECT_TRUE(visibleImprimir(f.Command2));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Página 2 de 2"));
    test::PaginaPrueba hoja;
    f.Hoja.at(1)->Dibuja(hoja.sup());
    ASSERT_EQ(hoja.sup().textos(), QStringList{QStringLiteral("linea 26")});
    const auto *e = hoja.texto(QStringLiteral("linea 26"));
    EXPECT_NEAR(e->twips.left(), 567, 1);
    // Entry 26 is the first of page 2 and sits at the top of the sheet, so the height is counted
    // from the page's own first entry, not from the start of the listing.
    EXPECT_NEAR(e->twips.top(), 340.2, 1);
    EXPECT_EQ(e->fuente.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(e->fuente.pointSizeF(), 14);
    EXPECT_TRUE(e->fuente.bold());
    // Going back must restore the keys as they were at opening, not merely change the sheet.
    f.Command2->click();
    EXPECT_FALSE(visibleImprimir(f.Command2));
    EXPECT_TRUE(visibleImprimir(f.Command1));
    EXPECT_EQ(f.PaginaActual, 1);
}

// The document lines the caller hands over, laid out plain and detailed.
class ListadoMesaTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        // The detailed rows print the operator's name, so the operators have to be loaded before a
        // listing is built: code 1 then comes out as ANA.
        CargaOperadores(t.app());
    }
};

TEST_P(ListadoMesaTest, DocumentLinesLaidOutPlainAndDetailed)
{
    auto &p = t->state<PeticionImprimir>();
    // This line carries all that the detailed layout adds: an operator, a time and two qualifiers.
    // The plain layout must show none of them.
    LineaTicket cana = lineaImprimir(QStringLiteral("10"), QStringLiteral("Caña"), 1.5, 3);
    cana.Operador = QStringLiteral("1");
    cana.FechaHora = QStringLiteral("05/03/2024-10:15");
    cana.Calificador1 = 1;
    cana.Calificador3 = 3;
    // Lines with code 0098 have a layout of their own, the same in plain and detailed. One has an
    // amount and one has zero, because a zero amount is left out of the row.
    const LineaTicket descuento = lineaImprimir(QStringLiteral("0098"), QStringLiteral("Descuento carburante"), 1, 5);
    const LineaTicket sinImporte = lineaImprimir(QStringLiteral("0098"), QStringLiteral("Aviso"), 1, 0);
    // Type P is a dish of a set menu. It stays out of the first listing and enters the second once
    // ImprimirPlatosMenu is on.
    const LineaTicket plato = lineaImprimir(QStringLiteral("20"), QStringLiteral("Plato menú"), 1, 2, QStringLiteral("P"));
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, cana, descuento, sinImporte, plato};
    const QString q1 = AlineaDerecha(FormateaDosDecimales(1.0), 5);
    const QStringList combustible{q1 + u' ' + AlineaIzquierda(QStringLiteral("Descuento carburante"), 30) + u' ' + QStringLiteral(" 5,00"),
                                  q1 + u' ' + AlineaIzquierda(QStringLiteral("Aviso"), 40)};

    // Asks the form to list LineasImprimir instead of the open table. Both this flag and the added
    // text are used up by the constructor, so neither reaches a later preview.
    p.EnvioGridImpresion = true;
    p.TextoAnadirImpresion = QStringLiteral("Forma Pago Credito");
    {
        FrmImprimir f(t.app());
        EXPECT_FALSE(p.EnvioGridImpresion);
        EXPECT_TRUE(p.TextoAnadirImpresion.isEmpty());
        EXPECT_FALSE(visibleImprimir(f.OptRecibo));
        EXPECT_FALSE(visibleImprimir(f.command4));
    }
    // The total is 3 + 5 + 0 = 8: the dish is missing from the rows and its 2 from the sum. The
    // caller's text goes between the total and the closing empty entry.
    EXPECT_EQ(p.LineasListado, (QStringList{QString(), filaImprimir(1.5, QStringLiteral("Caña"), 3)} + combustible
                                + QStringList{totalImprimir(8), QStringLiteral("Forma Pago Credito"), QString()}));

    // Detailed, the set-menu dish printed, the table's title first.
    p.Detallado = true;
    p.listadomesa = true;
    t->state<ParametrosDocumentos>().ImprimirPlatosMenu = true;
    t->state<EstadoMesaAbierta>().Pantalla.lblMesaActual = QStringLiteral("Mesa 3");
    t->state<EstadoMesaAbierta>().Pantalla.LblZona = QStringLiteral(" de Salón");
    // Called directly, with no form in between, on the same lines as before. The added text was
    // emptied by the first preview, so the listing now ends in the total and the empty entry.
    GeneraListadoMesa(t.app());
    // The two spaces in the title come from joining with a space a zone text that already begins
    // with one. From FechaHora, 05/03/2024-10:15, the row keeps the time alone, and the qualifiers
    // follow as rows below their line.
    const QStringList detallado{
        QStringLiteral("Mesa 3  de Salón"),
        QString(),
        AlineaDerecha(QStringLiteral("1,50"), 5) + u' ' + AlineaIzquierda(QStringLiteral("Caña"), 30) + u' '
            + AlineaIzquierda(QStringLiteral("ANA"), 10) + QStringLiteral(" 10:15   3,00"),
        QStringLiteral("       > Poco hecho"),
        QStringLiteral("       > Muy hecho"),
    };
    EXPECT_EQ(p.LineasListado.mid(1, 5), detallado);
    // The dish has neither operator nor time: dots stand in for the name, and the missing time is
    // not padded, so its amount falls five places further left than the caña's. The total rises to
    // 3 + 5 + 0 + 2 = 10.
    const QStringList resto = combustible + QStringList{q1 + u' ' + AlineaIzquierda(QStringLiteral("Plato menú"), 30) + u' '
                                                            + AlineaIzquierda(QStringLiteral("..."), 10) + QStringLiteral("    2,00"),
                                                        totalImprimir(10), QString()};
    EXPECT_EQ(p.LineasListado.mid(6), resto);
}

TPV_ENGINE_TEST_SUITE(ListadoMesaTest);

TEST(FrmImprimirTest, EqualLinesMergeOnlyWhereAllowed)
{
    const LineaTicket cana = lineaImprimir(QStringLiteral("10"), QStringLiteral("Caña"), 1, 2);
    const LineaTicket pesado = lineaImprimir(QStringLiteral("30"), QStringLiteral("Queso"), 0.5, 6, QStringLiteral("W"));
    LineaTicket conNota = cana;
    conNota.Observaciones = QStringLiteral("sin hielo");
    // cantidades holds the quantities expected after merging, in order, so it checks both how many
    // lines remain and what they add up to.
    const struct {
        const char *caso;
        QList<LineaTicket> lineas;
        bool agrupar, entradas;
        QList<double> cantidades;
    } casos[] = {
        {"equal lines", {cana, cana, cana}, true, false, {3}},
        {"grouping off", {cana, cana}, false, false, {1, 1}},
        {"tickets printed", {cana, cana}, true, true, {1, 1}},
        {"a weighed line", {pesado, pesado}, true, false, {0.5, 0.5}},
        {"other notes", {cana, conNota, cana}, true, false, {2, 1}},
        {"a 0098 line", {cana, cana, lineaImprimir(QStringLiteral("0098"), QStringLiteral("Dto"), 1, 1)}, true, false, {1, 1, 1}},
    };
    for (const auto &c : casos) {
        test::TestApp t;
        t->state<AjustesImpresion>().ImprimirAgrupar = c.agrupar;
        t->state<AjustesImpresion>().ImprimeEntradas = c.entradas;
        auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
        // The list needs its unused entry 0, since the lines proper start at 1; the reading loop
        // below skips it for the same reason.
        lineas = QList<LineaTicket>{LineaTicket{}} + c.lineas;
        AgrupaLineasImprimir(t.app());
        QList<double> cantidades;
        for (qsizetype i = 1; i < lineas.size(); ++i)
            cantidades << lineas.at(i).Cantidad;
        EXPECT_EQ(cantidades, c.cantidades) << c.caso;
    }
}

// The open table's preview: merged when not detailed, the detail state
// toggled and remembered.
TEST(FrmImprimirTest, TheOpenTableInTheRememberedDetailState)
{
    test::TestApp t;
    t->state<AjustesImpresion>().ImprimirAgrupar = true;
    QList<LineaTicket> ticket{LineaTicket{}};
    // Sixty equal lines would merge into one row. Grouping is on, so finding them separate shows
    // that the detailed listing does not merge.
    for (int i = 0; i < 60; ++i)
        ticket << lineaImprimir(QStringLiteral("10"), QStringLiteral("Caña"), 1, 2);
    t->state<EstadoVenta>().SustituyeLineas(ticket);
    auto &p = t->state<PeticionImprimir>();
    // Saved before the form exists because the constructor takes the detail state from this
    // setting.
    GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("DetallesIMP"), QStringLiteral("SI"));
    {
        FrmImprimir f(t.app());
        EXPECT_TRUE(p.Detallado);
        EXPECT_TRUE(visibleImprimir(f.command4));
        EXPECT_TRUE(visibleImprimir(f.Command5));
        EXPECT_EQ(f.OptRecibo->foreColor(), QColor(255, 0, 0));
        // That makes 62 entries, shared out as 25, 25 and 12.
        EXPECT_EQ(f.TotalPaginas, 3);  // 60 lines, the total and the empty last entry
        // Moves to page 3 on purpose: switching the detail off shrinks the listing to one page,
        // and the form must not stay on a page that is gone.
        f.Command1->click();
        f.Command1->click();
        EXPECT_EQ(f.PaginaActual, 3);
        f.OptRecibo->click();
        EXPECT_FALSE(p.Detallado);
        // The rebuilt listing has the 60 lines as one row, quantity 60 and amount 120. With the
        // two empty entries and the total that is four elements, so one page.
        EXPECT_EQ(p.LineasListado, (QStringList{QString(), filaImprimir(60, QStringLiteral("Caña"), 120), totalImprimir(120), QString()}));
        EXPECT_EQ(f.TotalPaginas, 1);
        EXPECT_EQ(f.PaginaActual, 1);
        EXPECT_TRUE(visibleImprimir(f.Hoja.first()));
        EXPECT_FALSE(visibleImprimir(f.Command1));
        EXPECT_FALSE(visibleImprimir(f.Command2));
        EXPECT_FALSE(visibleImprimir(f.command4));
        // Set by hand to check that the exit key clears it; left on, it would put a table title on
        // the next listing.
        p.listadomesa = true;
        f.cmdSalir->click();
    }
    EXPECT_FALSE(p.listadomesa);
    // The toggled state outlives the form as NO, so the form opened at the end of this test starts
    // plain.
    EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("DetallesIMP")), QStringLiteral("NO"));
    // After an order list, a plain showing builds the open table again.
    p.LineasListado = {QString(), QStringLiteral("pedido")};
    // Shows the list already in LineasListado, as ListadoPreparado does, and also for a single
    // showing: the next form goes back to the open table.
    p.EnvioGridPedidos = true;
    {
        FrmImprimir f(t.app());
        EXPECT_EQ(p.LineasListado.at(1), QStringLiteral("pedido"));
    }
    FrmImprimir f(t.app());
    EXPECT_EQ(p.LineasListado.at(1), filaImprimir(60, QStringLiteral("Caña"), 120));
}

// Everything still open, place by place, with a running total.
class ListadoPendienteTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        CargaOperadores(t.app());
        abre(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10:05"));
        abre(QStringLiteral("11"), QStringLiteral("2"), QStringLiteral("10:10"));
        // Table 12 is open but gets no lines. It belongs to the same place as table 11 and must
        // not appear in the listing.
        abre(QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("10:12"));
        anade(QStringLiteral("1"), QStringLiteral("Caña"), 2, 3, QStringLiteral("1"), QStringLiteral("V"), 1, 3);
        // The dish gets no row in the expected listing, yet its amount of 1 is in the total: 3 + 1
        // = 4.
        anade(QStringLiteral("1"), QStringLiteral("Plato del menú"), 1, 1, QStringLiteral("1"), QStringLiteral("P"), 2, 0);
        anade(QStringLiteral("11"), QStringLiteral("Agua"), 1, 1.5, QStringLiteral("2"), QStringLiteral("V"), 0, 0);
        // The operator logged in decides which tables the filtered listing takes and the name on
        // its key.
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    }

    void abre(const QString &mesa, const QString &operador, const QString &hora)
    {
        // An update, not an insert: the table must already be in DefMesas, and a number that is
        // not there would change nothing without an error.
        db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, Hora = ? WHERE nMesa = ?"),
                     {true, operador, hora, mesa});
    }

    void anade(const QString &mesa, const QString &desc, double cantidad, double precio, const QString &operador, const QString &tipo,
               int cal1, int cal3)
    {
        // precio is the line's amount, and the unit price is worked out from it, so cantidad must
        // not be zero.
        LineaMesaNueva l = test::LineaMesaDe(mesa, QStringLiteral("10"), desc, cantidad, precio / cantidad, precio);
        l.Caja = QStringLiteral("1");
        l.Operador = operador;
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = QStringLiteral("10:06:00");
        l.TipoArticulo = tipo;
        l.Calificador1 = cal1;
        l.Calificador3 = cal3;
        InsertaLineaMesa(t.app(), l);
    }

    // The time in the row is that of the line, 10:06:00 with its seconds, not the hour at which
    // the table was opened.
    static QString articulo(double q, const QString &d, const QString &op, double importe)
    {
        return AlineaDerecha(FormateaDosDecimales(q), 5) + u' ' + AlineaIzquierda(d, 30) + u' ' + AlineaIzquierda(op, 10)
               + QStringLiteral(" 10:06:00  ") + AlineaDerecha(FormateaDosDecimales(importe), 6);
    }
};

TEST_P(ListadoPendienteTest, AllOpenTablesOrTheOperatorsWithARunningTotal)
{
    const QStringList salon{QStringLiteral(" **** Salón **** "),
                            QStringLiteral(" - Mesa 1 abierta por ANA a las 10:05"),
                            articulo(2, QStringLiteral("Caña"), QStringLiteral("ANA"), 3),
                            QStringLiteral("       > Poco hecho"),
                            QStringLiteral("       > Muy hecho"),
                            QString(),
                            totalImprimir(4)};
    GeneraListadoPendiente(t.app(), false);
    // The total runs on from place to place: 4 after the first, then 4 + 1.5 = 5.5 after the
    // second. It is then repeated as the closing total, which is why 5.5 appears twice.
    const QStringList todas = QStringList{QString()} + salon
                              + QStringList{QStringLiteral(" **** Terraza **** "), QStringLiteral(" - Terraza 1 abierta por LUIS a las 10:10"),
                                            articulo(1, QStringLiteral("Agua"), QStringLiteral("LUIS"), 1.5), QString(),
                                            totalImprimir(5.5), QString(), totalImprimir(5.5)};
    // Joined into one text so that a failure shows the two listings whole.
    EXPECT_EQ(t->state<PeticionImprimir>().LineasListado.join(u'\n'), todas.join(u'\n'));
    // The operator logged in: the tables where ANA entered a line; a place
    // without one keeps its heading alone.
    GeneraListadoPendiente(t.app(), true);
    // This listing ends on the bare heading, with no closing total after it. The key test below
    // relies on that to tell it from the full listing.
    const QStringList deAna = QStringList{QString()} + salon + QStringList{QStringLiteral(" **** Terraza **** ")};
    EXPECT_EQ(t->state<PeticionImprimir>().LineasListado.join(u'\n'), deAna.join(u'\n'));

    // The keys: "Todo pendiente" alternates with the preview's own listing.
    t->state<EstadoVenta>().SustituyeLineas({LineaTicket{}, lineaImprimir(QStringLiteral("10"), QStringLiteral("Caña"), 1, 2)});
    FrmImprimir f(t.app());
    EXPECT_EQ(f.Command5->caption(), QStringLiteral("Pendiente ANA"));
    // A copy of the form's own listing, taken before the keys overwrite LineasListado, to compare
    // with what the second press brings back.
    const QStringList propio = t->state<PeticionImprimir>().LineasListado;
    f.command4->click();
    EXPECT_EQ(t->state<PeticionImprimir>().LineasListado.at(1), QStringLiteral(" **** Salón **** "));
    f.command4->click();
    EXPECT_EQ(t->state<PeticionImprimir>().LineasListado, propio);
    f.Command5->click();
    EXPECT_EQ(t->state<PeticionImprimir>().LineasListado.last(), QStringLiteral(" **** Terraza **** "));
    // Asked for by the operator screens, cleared when the preview closes.
    auto &p = t->state<PeticionImprimir>();
    p.DetalleOperador = true;
    // With both flags on, the full listing wins over the operator's.
    p.DetalleTodo = true;
    {
        FrmImprimir g(t.app());
        // The full listing has 15 entries: the empty first one, 7 for the first place and 7 for
        // the second with the closing total. The operator's own would have 9.
        EXPECT_EQ(p.LineasListado.size(), 15);
        g.reject();
    }
    EXPECT_FALSE(p.DetalleOperador);
}

TPV_ENGINE_TEST_SUITE(ListadoPendienteTest);

// The print key's four outputs.
class ImprimeListadoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &p = t->state<PeticionImprimir>();
        // The lengths 41 and 40 lie on either side of the limit at which a raw job changes to the
        // small font, and the accent in the first text shows whether the code page was applied.
        p.LineasListado = {QStringLiteral("nunca"), QStringLiteral("Sesión"), QString(41, u'x'), QString(40, u'y')};
        t->state<AjustesImpresion>().LineasFinTicket = 0;
        t->state<AjustesImpresion>().PausaImpresion = 1;
    }
    // Must be declared before t, which refers to the application inside it: members are
    // initialised in the order of their declaration.
    test::ImpresoraPrueba imp;
    test::TestApp &t = imp.t;
};

TEST_F(ImprimeListadoTest, APortGetsTheEntriesInTheCodePage)
{
    // Points the port name at the test printer's path, so what is sent to COM2 can be read back
    // with leida.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM2"), imp.ruta());
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM2");
    ImprimeListadoImprimir(t.app());
    const QByteArray b = imp.leida();
    // On a port the small font is chosen once at the start and covers all entries, so the 40 and
    // the 41 character lines go out alike. The ó must arrive as the single byte A2, not as UTF-8.
    EXPECT_TRUE(b.startsWith(escpos::jobStart() + "\x1b!\x01Sesi\xa2n\r\n" + QByteArray(41, 'x') + "\r\n" + QByteArray(40, 'y') + "\r\n\r\n\r\n\x1b!\x01"))
        << b.toStdString();
    EXPECT_FALSE(b.contains("nunca"));
}

TEST_F(ImprimeListadoTest, ARawJobPutsLongEntriesInTheSmallFont)
{
    const QByteArray b = imp.trabajoSpool([](App &app) { ImprimeListadoSpool(app); });
    // The zero byte is added as a QByteArray because a plain literal would end at it. The 41
    // character entry is wrapped in small font and back to normal before its line end; the 40
    // character one fits and needs no change.
    const QByteArray esperado = "\x1b!" + QByteArray(1, '\0') + "\r\nSesi\xa2n\r\n\x1b!\x01" + QByteArray(41, 'x') + "\x1b!"
                                + QByteArray(1, '\0') + "\r\n" + QByteArray(40, 'y') + "\r\n\r\n\r\n\x1b!\x01\r\n";
    EXPECT_TRUE(b.startsWith(esperado)) << b.toStdString();
    // The short layout: the small font throughout, no wrapping.
    t->state<AjustesImpresion>().TicketCorto = true;
    const QByteArray corto = imp.trabajoSpool([](App &app) { ImprimeListadoSpool(app); });
    EXPECT_TRUE(corto.startsWith("\x1b!\x01\r\nSesi\xa2n\r\n" + QByteArray(41, 'x') + "\r\n")) << corto.toStdString();
}

TEST_F(ImprimeListadoTest, TheOpenTablesPlainPreviewPrintsItsReceiptOnARawJob)
{
    auto &p = t->state<PeticionImprimir>();
    // With this flag and no detail, the job is made from LineasImprimir and the table's title, and
    // the entries in LineasListado are passed over.
    p.listadomesa = true;
    t->state<EstadoMesaAbierta>().Pantalla.lblMesaActual = QStringLiteral("Mesa 3");
    t->state<EstadoMesaAbierta>().Pantalla.LblZona = QStringLiteral(" de Salón");
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, lineaImprimir(QStringLiteral("10"), QStringLiteral("Caña"), 1.5, 3)};
    const QByteArray b = imp.trabajoSpool([](App &app) { ImprimeListadoSpool(app); });
    // The expected row is written in printer bytes: toLatin1 turns U+00A4 into byte A4, which is
    // the ñ in the printer's code page.
    const QByteArray fila = QString(AlineaDerecha(TextoNumero(1.5), 3) + QStringLiteral(" Ca\u00a4a") + QString(27, u' ') + QStringLiteral("   3,00")).toLatin1();
    EXPECT_TRUE(b.contains("Mesa 3  de Sal\xa2n\r\n \r\n" + fila + "\r\n\r\nTotal 3,00\r\n")) << b.toStdString();
    // Detailed, the listing entries instead.
    p.Detallado = true;
    EXPECT_TRUE(imp.trabajoSpool([](App &app) { ImprimeListadoSpool(app); }).contains("Sesi\xa2n\r\n"));
}

TEST_F(ImprimeListadoTest, APrintJobFileHoldsEachEntryCentred)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS1");
    EstableceRutasOpos(t.app());
    // The folder is created here so that the job has somewhere to leave its file; the path is
    // known only after EstableceRutasOpos has run.
    QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
    ImprimeListadoImprimir(t.app());
    const QDir dir(t->state<RutasOpos>().RutaOposTicket);
    const QStringList ficheros = dir.entryList({QStringLiteral("Ticket_opos_*")}, QDir::Files);
    ASSERT_EQ(ficheros.size(), 1);
    QFile f(dir.filePath(ficheros.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Font commands and blank lines go out as records marked 3, and the texts as records marked 1.
    // The whole file is compared, so the cut record at the end is checked too, and long entries
    // get no font change of their own.
    const QByteArray esperado = "1#3#centrado#\x1b!\x01\r\n1#1#centrado#Sesi\xa2n\r\n1#1#centrado#" + QByteArray(41, 'x')
                                + "\r\n1#1#centrado#" + QByteArray(40, 'y') + "\r\n1#3#centrado#\r\n1#3#centrado#\r\n"
                                + "1#3#centrado#\x1b!\x01\r\n99#1#centrado#CORTE\r\n";
    EXPECT_EQ(f.readAll(), esperado);
}

TEST_F(ImprimeListadoTest, ADrawnSheetHoldsFortyEightEntriesTheDateOnTheFirst)
{
    QStringList l{QString()};
    for (int i = 1; i <= 49; ++i)
        l << QStringLiteral("linea %1").arg(i);
    test::PaginaPrueba hoja;
    DibujaHojaListado(t.app(), hoja.sup(), l, 1, 48, true);
    // 48 entries plus the date, which is drawn first and therefore is element 0.
    ASSERT_EQ(hoja.sup().textos().size(), 49);
    const auto &fecha = hoja.elementos().first();
    // The text is fixed, so it holds only while the test application's date is 5 March 2024.
    EXPECT_EQ(fecha.texto, QStringLiteral("martes,05 marzo 2024"));
    EXPECT_EQ(fecha.fuente.pointSizeF(), 9);
    // Entries are 283.5 twips apart, counted from 1701: entry 2 falls at 1984.5 and entry 48 at
    // 15025.5.
    const struct {
        int linea;
        double y;
    } casos[] = {{1, 1701}, {2, 1984.5}, {48, 1701 + 47 * 283.5}};
    for (const auto &c : casos) {
        const auto *e = hoja.texto(QStringLiteral("linea %1").arg(c.linea));
        ASSERT_TRUE(e) << c.linea;
        EXPECT_NEAR(e->twips.left(), 567, 1);
        EXPECT_NEAR(e->twips.top(), c.y, 1) << c.linea;
        EXPECT_EQ(e->fuente.pointSizeF(), 10);
        EXPECT_TRUE(e->fuente.bold());
    }
    test::PaginaPrueba segunda;
    // The range runs past the end of the list, and just the entry that exists is drawn. It starts
    // again at the height of entry 1, since positions are relative to the first entry asked for.
    DibujaHojaListado(t.app(), segunda.sup(), l, 49, 96, false);
    ASSERT_EQ(segunda.sup().textos(), QStringList{QStringLiteral("linea 49")});
    EXPECT_NEAR(segunda.elementos().first().twips.top(), 1701, 1);
    // Receipts through the default printer: no margin, size 8.
    t->state<AjustesImpresoras>().TicketDefWindows = true;
    test::PaginaPrueba ticket;
    DibujaHojaListado(t.app(), ticket.sup(), l, 1, 49, false);
    EXPECT_EQ(ticket.texto(QStringLiteral("linea 49"))->twips.left(), 0);
    EXPECT_EQ(ticket.texto(QStringLiteral("linea 49"))->fuente.pointSizeF(), 8);
}

TEST_F(ImprimeListadoTest, ThePdfPrinterGetsOneFilePerSheet)
{
    auto &s = t->state<ImpresorasSistema>();
    // Answers no for any name, so the outcome does not depend on the printers of the machine
    // running the test.
    s.EstaInstalada = [](const QString &) { return false; };
    InstalaImpresoraPdf(t.app());
    QStringList l{QString()};
    // 49 entries are one more than a sheet holds, the smallest listing that needs a second file.
    for (int i = 1; i <= 49; ++i)
        l << QStringLiteral("línea %1").arg(i);
    t->state<PeticionImprimir>().LineasListado = l;
    t->state<AjustesImpresoras>().PuertoTicket = kImpresoraPdf;
    ImprimeListadoImprimir(t.app());
    const QDir dir(CarpetaImpresionesPdf(t.app()));
    // Sorted by name so that the first file found is the first sheet.
    const QStringList pdfs = dir.entryList({QStringLiteral("*_Listado*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 2);
    // Needs the pdftotext tool on the machine; the dash sends the text to standard output. If it
    // does not run, the result is empty, so the check that entry 48 is present must stay beside
    // the one that 49 is absent.
    const auto texto = [&dir](const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {dir.filePath(pdf), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString primera = texto(pdfs.at(0));
    EXPECT_TRUE(primera.contains(QStringLiteral("línea 48"))) << primera.toStdString();
    EXPECT_FALSE(primera.contains(QStringLiteral("línea 49")));
    EXPECT_TRUE(texto(pdfs.at(1)).contains(QStringLiteral("línea 49")));
}

// The drawn listing goes to the installed printer whose name in capitals is
// the name given; a name written with small letters matches none and the
// current printer stays.
TEST_F(ImprimeListadoTest, APrinterNameWithSmallLettersMatchesNoInstalledPrinter)
{
    auto &s = t->state<ImpresorasSistema>();
    // Print queues are found in any letter case.
    s.EstaInstalada = [](const QString &n) { return n.compare(QStringLiteral("OFICINA"), Qt::CaseInsensitive) == 0; };
    QStringList usadas;
    // Notes which printer was asked for and then fails, so nothing is printed. The failure brings
    // up the message box that the test has to answer.
    s.Comienza = [&usadas](platform::PageOutput &, const QString &nombre) {
        usadas << nombre;
        return platform::PrintResult::failed(QStringLiteral("sin papel"));
    };
    t->state<PeticionImprimir>().LineasListado = {QString(), QStringLiteral("linea 1")};
    const std::pair<const char *, const char *> casos[] = {{"oficina", "DEFECTO"}, {"Oficina", "DEFECTO"},
                                                           {"OFICINA", "OFICINA"}};
    for (const auto &[nombre, usada] : casos) {
        // Reset in each round so that a printer chosen in one case cannot pass for the result of
        // the next.
        s.ImpresoraActual = QStringLiteral("DEFECTO");
        usadas.clear();
        // The answer is queued before the call because the message box opens and closes inside it.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        EXPECT_FALSE(ImprimeListadoImpresora(t.app(), QString::fromLatin1(nombre)));
        EXPECT_EQ(usadas, QStringList{QString::fromLatin1(usada)}) << nombre;
    }
    // A receipt printer written "com2" is no port: the listing is drawn on
    // the current printer and the port gets nothing.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM2"), imp.ruta());
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("com2");
    s.ImpresoraActual = QStringLiteral("DEFECTO");
    usadas.clear();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    ImprimeListadoImprimir(t.app());
    EXPECT_EQ(usadas, QStringList{QStringLiteral("DEFECTO")});
    EXPECT_TRUE(imp.leida().isEmpty());
}

} // namespace
} // namespace tpv
