// The X report as the e-mail summary and as a drawn page, the detail panel's
// lines, the closing listings and the e-mail outbox.
#include "backoffice/listados.h"
#include "closing/detalle_x.h"
#include "closing/impresion_x_otros.h"
#include "closing/listados_cierre.h"
#include "core/formato.h"
#include "printing/superficie_pagina.h"
#include "printing/impresoras_sistema.h"
#include "services/buzon_email.h"
#include "startup/dispositivos_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"
#include "support/golden.h"
#include "support/imprime_qstring.h"

#include "entrada_x.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <tuple>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Fixture for reports that are not receipts. It adds a ready-made count and a way to turn a drawn
// page into text, so the page tests compare positions and strings instead of pixels. The open
// period, the SQL helpers and the golden input come from the base fixture.
class InformesXOtrosTest : public test::EntradaXTest
{
protected:
    // A count of 50 + 20 + 2 × 0,05 by denomination.
    static ConteoPantallaX conteoPorMonedas()
    {
        // Each filled slot holds a quantity, the label printed for it and its unit value in cents:
        // 1 × 5000 + 1 × 2000 + 2 × 5 = 7010. DineroEnCaja is written by hand, so it has to be
        // changed together with the slots.
        ConteoPantallaX c;
        c.Introducido = true;
        c.PorMonedas = true;
        c.Conteo[3] = {1, QStringLiteral("50"), 5000};
        c.Conteo[4] = {1, QStringLiteral("20"), 2000};
        c.Conteo[12] = {2, QStringLiteral("0,05"), 5};
        c.DineroEnCaja = 7010;
        return c;
    }

    // What was drawn, one line per text: its top in twips and the text.
    static QByteArray dibujado(const SuperficiePagina &p)
    {
        // The line format is "top left size|text", with the twips rounded to whole numbers.
        // Elements other than text are skipped, so these tests do not notice a change in them.
        // Every line ends in a newline, so splitting the result gives one empty element more than
        // there are texts.
        QByteArray out;
        for (const auto &e : p.elementos())
            if (e.tipo == SuperficiePagina::Elemento::Texto)
                out += QByteArray::number(qRound(e.twips.top())) + ' ' + QByteArray::number(qRound(e.twips.left())) + ' '
                       + QByteArray::number(e.fuente.pointSizeF()) + '|' + e.texto.toUtf8() + '\n';
        return out;
    }

    // Draws the X page on an in-memory surface and returns its texts in the order the surface
    // recorded them. The third argument selects the blind page.
    QByteArray dibuja(const ModeloX &m, const ConteoPantallaX &c, bool ciega)
    {
        // The image is declared before the painter because locals are destroyed in reverse order,
        // and a QPainter has to end before the device it paints on goes away. Only the recorded
        // elements are read afterwards, not the pixels.
        QImage lienzo(850, 1100, QImage::Format_RGB32);
        QPainter painter(&lienzo);
        SuperficiePagina pagina(painter);
        DibujaXPagina(t.app(), pagina, m, c, ciega);
        return dibujado(pagina);
    }
};

TEST_P(InformesXOtrosTest, TheEmailSummaryFollowsTheReportWithoutPrintCodes)
{
    ConteoPantallaX c;
    const ModeloX m = modeloX(test::EntradaGolden(QStringLiteral("x_completo"), QStringLiteral("entrada_email.txt")), c);
    const QStringList l = LineasXEmail(t.app(), m, c);
    EXPECT_EQ(l.first(), QStringLiteral("X nº 1"));
    // The closing lines are compared as a group, so a line added after them also makes this fail.
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{QStringLiteral("*********"), QStringLiteral("****************"),
                                                QStringLiteral("*********")}));
    // Character 27 is ESC, which opens receipt printer commands. Joining all the lines first lets
    // one search cover the whole summary.
    EXPECT_FALSE(l.join(QString()).contains(QChar(27)));
    EXPECT_FALSE(l.join(QString()).contains(QStringLiteral("Ventas por formas de pago")));
    // The golden file is compared byte for byte: CR LF between lines but none after the last, and
    // one Latin-1 byte per character, so the "º" of the title takes a single byte.
    EXPECT_TRUE(test::matchesGolden(l.join(QStringLiteral("\r\n")).toLatin1(), QStringLiteral("x_completo/email.txt")));
}

TEST_P(InformesXOtrosTest, TheEmailSummaryOfAQuietPeriodGoesFromTheTotalsToThePlaces)
{
    // periodo() is not called here, so the model is computed over a till without the sample sales
    // and movements.
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    ConteoPantallaX c;
    // The counted cash is set to the cash the model computed, so the two agree.
    c.DineroEnCaja = m.TotalesContado;
    const QStringList l = LineasXEmail(t.app(), m, c);
    // indexOf compares whole lines, spacing included, and gives -1 when none matches. The
    // assertion must stop the test then: with -1 the check below would read from index 0 and
    // compare the title instead.
    const qsizetype total = l.indexOf(QStringLiteral("TOTAL    0,00"));
    ASSERT_GE(total, 0) << l.join(u'\n').toStdString();
    EXPECT_EQ(l.mid(total + 1, 2), (QStringList{QString(), QStringLiteral("Ventas por Lugares ")}));
}

TEST_P(InformesXOtrosTest, ThePageDrawsEverySectionAtItsHeight)
{
    ConteoPantallaX c;
    const ModeloX m = modeloX(test::EntradaGolden(QStringLiteral("x_completo"), QStringLiteral("entrada_pagina.txt")), c);
    // The golden lines carry top, left and font size as well as the text, so moving a section or
    // changing its font fails here even when the wording is the same.
    EXPECT_TRUE(test::matchesGolden(dibuja(m, c, false), QStringLiteral("x_completo/pagina.txt")));
}

TEST_P(InformesXOtrosTest, TheBlindPageDrawsTheHeadingAndTheCountOnly)
{
    // The sample period has to be in the database before the model is computed, since the model is
    // a value built once from what is stored at that moment.
    periodo();
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    const QList<QByteArray> lineas = dibuja(m, conteoPorMonedas(), true).split('\n');
    ASSERT_EQ(lineas.size(), 8);  // title, date, number, heading, three denominations, end
    // Positions follow 567 twips to the centimetre: 2 cm × 567 = 1134 for both the top and the
    // left margin. Only the start is compared, here and for the heading.
    EXPECT_TRUE(lineas[0].startsWith("1134 1134 18|X nº 1"));
    // The count heading at 5,5 cm, the denominations 0,3 cm apart.
    EXPECT_TRUE(lineas[3].startsWith("3119 0 12|Cuadre de Caja TPV1")) << lineas[3].toStdString();
    // The first denomination sits 0,3 cm under the heading: 5,8 × 567 = 3288,6, rounded to 3289,
    // where the heading's 5,5 × 567 = 3118,5 gives 3119. The text is the label and the quantity,
    // without an amount.
    EXPECT_EQ(lineas[4], "3289 0 12|50        1");
    // A count typed as one amount draws nothing of the count.
    ConteoPantallaX uno;
    uno.Introducido = true;
    uno.DineroEnCaja = 6000;
    // Three newlines mean three texts: the title, the date and the number.
    EXPECT_EQ(dibuja(m, uno, true).count('\n'), 3);
    // A count by denomination left unconfirmed draws its heading alone, at
    // 5,5 cm, on the blind page as on the full one.
    ConteoPantallaX sinConfirmar;
    sinConfirmar.SinConfirmar = true;
    sinConfirmar.DineroEnCaja = 6000;
    const QList<QByteArray> ciega = dibuja(m, sinConfirmar, true).split('\n');
    // Four texts plus the empty element after the last newline. The assertion also protects the
    // index 3 read on the next line.
    ASSERT_EQ(ciega.size(), 5);
    EXPECT_TRUE(ciega[3].startsWith("3119 0 12|Cuadre de Caja TPV1")) << ciega[3].toStdString();
    // The bar ties the match to the start of a drawn text. On the full page only the presence of
    // the heading is checked, not its position.
    EXPECT_TRUE(dibuja(m, sinConfirmar, false).contains("|Cuadre de Caja TPV1"));
}

TEST_P(InformesXOtrosTest, ThePageGoesToTheInvoicePrinterWhenItIsInstalled)
{
    periodo();
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    // The two printer hooks are replaced, so the test needs no installed printer: one answers
    // which names exist, the other opens the output.
    auto &sistema = t->state<ImpresorasSistema>();
    QString usada;
    const QString pdf = t.folder().file(QStringLiteral("x.pdf"));
    sistema.EstaInstalada = [](const QString &n) { return n == QLatin1String("FACTURAS"); };
    // The replacement notes which printer was asked for and sends the page to a PDF in the test
    // folder. It captures locals by reference, so it may only be called while this test body is
    // running.
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        usada = nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    // The current printer gets a different name from the invoice printer, so the name noted by the
    // hook tells which of the two was chosen.
    sistema.ImpresoraActual = QStringLiteral("OTRA");
    t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("FACTURAS");
    QString error;
    EXPECT_TRUE(ImprimeXPagina(t.app(), m, {}, false, error)) << error.toStdString();
    EXPECT_EQ(usada, QStringLiteral("FACTURAS"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // Not installed: the current printer.
    t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("NINGUNA");
    // Set again before the second print, so this case does not depend on what the first one left
    // as the current printer.
    sistema.ImpresoraActual = QStringLiteral("OTRA");
    EXPECT_TRUE(ImprimeXPagina(t.app(), m, {}, false, error));
    EXPECT_EQ(usada, QStringLiteral("OTRA"));
    // A printer that does not start fails with its reason.
    sistema.Comienza = [](platform::PageOutput &, const QString &) {
        return platform::PrintResult::failed(QStringLiteral("sin papel"));
    };
    // The same error variable served the successful prints, so the text checked next can only come
    // from this failed start.
    EXPECT_FALSE(ImprimeXPagina(t.app(), m, {}, false, error));
    EXPECT_EQ(error, QStringLiteral("sin papel"));
}

TEST_P(InformesXOtrosTest, TheDetailListsTheMovementsBehindAFigure)
{
    periodo();
    exec("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('VARIOS', 'Fondo#E')");
    // Z = 0 puts the movement in the open period. The amount is large enough to need a thousands
    // separator, and the empty Responsable shows that its column then leaves two spaces before the
    // hour.
    exec("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
         "VALUES (0, 'VARIOS', '1', 12345.5, ?, ?, ?, '')",
         {true, QDate(2024, 3, 5), QTime(10, 15)});
    // The last argument picks entries (true) or exits (false). Here the type's description keeps
    // its "#E" ending, which the movements listing further down drops. The pending collections
    // close the entries as a single summed line.
    EXPECT_EQ(LineasDetalleMovimientos(t.app(), QStringLiteral("1"), true),
              (QStringList{QStringLiteral("Fondo#E       50,00 ANA 09:00:00"),
                           QStringLiteral("Fondo#E    12.345,50  10:15:00"),
                           QStringLiteral(" -Cobros pendientes      30,00")}));
    // The exits have no line for pending collections, so one movement gives exactly one line.
    EXPECT_EQ(LineasDetalleMovimientos(t.app(), QStringLiteral("1"), false),
              QStringList{QStringLiteral("Fondo#E       20,00 ANA 09:00:00")});
    // The setting changes only the label of that last line; the amount stays at 30,00.
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    EXPECT_EQ(LineasDetalleMovimientos(t.app(), QStringLiteral("1"), true).last(),
              QStringLiteral(" -Albaran contado y cobros pendientes     30,00"));
}

TEST_P(InformesXOtrosTest, AnOperatorsListingCountsEachPartForItsMethodBesideTheTillsTips)
{
    periodo();
    const ModeloX m = CalculaModeloX(t.app(), QStringLiteral("1"));
    // The till's listing and the operator's are built from the same model, which lets the last
    // check compare their tips.
    const QStringList caja = LineasVentasCaja(m);
    const QStringList op = LineasVentasOperador(t.app(), m, QStringLiteral("2"), QStringLiteral("LUIS"));
    EXPECT_EQ(op[0], QStringLiteral("          TPV1 por operador LUIS"));
    EXPECT_EQ(op[1], QStringLiteral("                      Ventas      Propinas "));
    // Operator 2 sold the two-method document: 6,00 cash and 4,00 card.
    EXPECT_TRUE(op.contains(QStringLiteral("EFECTIVO                 6,00     2,00"))) << op.join(u'|').toStdString();
    // Sales are the operator's own, 6,00 + 4,00 = 10,00. The 3,50 of tips includes the 2,00 shown
    // beside cash and is the figure for the whole till.
    EXPECT_EQ(op.last(), QStringLiteral("TOTAL                   10,00     3,50"));
    // The tips column is the till's, in both listings.
    EXPECT_TRUE(caja.last().endsWith(QStringLiteral("     3,50")));
}

TEST_P(InformesXOtrosTest, TheMovementsListingHasEntriesThenExitsWithTheirTotals)
{
    periodo();
    exec("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('VARIOS', 'Fondo#E')");
    // Only the entry of 50 is changed. Its text has two hyphens and the listing prints just the
    // part between them, " cambio"; the exit's "ANA" has none and is printed whole.
    exec("UPDATE MovCaja SET Responsable = 'ANA-cambio-x' WHERE Importe = 50");
    // The plain form the e-mailed reports carry: the exits' date and hour
    // one place narrower, their amount bare.
    EXPECT_EQ(ListadoMovimientosCaja(t.app(), QStringLiteral("1")),
              (QStringList{QStringLiteral("Listado movimientos de Caja "), QStringLiteral(" Entradas "),
                           QStringLiteral("---------"), QStringLiteral("Fondo"),
                           QStringLiteral(" 05/03/2024   09:00:00     50,00€"), QStringLiteral(" cambio"), QString(),
                           QStringLiteral(" Total Entradas     50,00€"), QStringLiteral(" SALIDAS "),
                           QStringLiteral("---------"), QStringLiteral("Fondo"), QStringLiteral(" 05/03/2024  09:00:00 20,00"),
                           QStringLiteral(" ANA"), QString(), QStringLiteral(" Total Salidas     20,00€")}));
    // Composed for the receipt printer: the bold title, headings and totals.
    const QStringList impreso = ListadoMovimientosCaja(t.app(), QStringLiteral("1"), 30);
    // The printed form has the same 15 lines as the plain one, so the indexes below match it: 4 is
    // the entry, 6 the empty line and 7 the total of the entries.
    ASSERT_EQ(impreso.size(), 15);
    // The prefix is ESC ! with value 8, the command that turns on emphasised type. The space after
    // \x08 also ends the hexadecimal escape in the source.
    EXPECT_TRUE(impreso[0].contains(QStringLiteral("\x1b!\x08  Listado movimientos de Caja"))) << impreso[0].toStdString();
    // Printer codes and outer padding are removed before comparing, so this line checks the
    // visible text and its inner spacing only.
    EXPECT_EQ(TextoVisibleLinea(impreso[4]).trimmed(), QStringLiteral("05/03/2024 09:00:00      50,00"));
    EXPECT_EQ(impreso[6], QString());
    EXPECT_TRUE(impreso[7].contains(QStringLiteral("Total 50,00€")));
}

// A block with no movements in the open period leaves no heading: the
// exits then start on line 3, and with neither block the listing is the
// title and an empty line. Movements of a closed period never count.
TEST_P(InformesXOtrosTest, TheMovementsListingLeavesOutABlockWithoutMovements)
{
    periodo();
    exec("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('VARIOS', 'Fondo')");
    exec("UPDATE MovCaja SET Responsable = 'Retirado al cierre caja'");
    // The full listing is the reference: the expected results below are cut out of it at the exits
    // heading, so they follow any change in the wording of the lines.
    const QStringList completo = ListadoMovimientosCaja(t.app(), QStringLiteral("1"));
    const qsizetype salidas = completo.indexOf(QStringLiteral(" SALIDAS "));
    ASSERT_GT(salidas, 0);
    const struct {
        // An SQL condition that selects which movements are closed; the case expects what remains
        // in the open period.
        const char *cerrar;  // the movements moved to a closed period
        QStringList esperado;
    } casos[] = {
        {"ENTRADA <> 0", QStringList{completo.first(), QString()} + completo.mid(salidas)},
        {"ENTRADA = 0", completo.mid(0, salidas)},
        {"1 = 1", QStringList{completo.first(), QString()}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cerrar);
        // Every movement is reopened first. Without this the entries closed by the first case
        // would still be closed in the second, and both blocks would be missing.
        exec("UPDATE MovCaja SET Z = 0");
        // The statement is kept in a named variable so that the pointer given to exec stays valid
        // during the call.
        const QByteArray cerrar = "UPDATE MovCaja SET Z = 7 WHERE " + QByteArray(c.cerrar);
        exec(cerrar.constData());
        EXPECT_EQ(ListadoMovimientosCaja(t.app(), QStringLiteral("1")), c.esperado);
    }
    // A closing's own text is printed whole.
    EXPECT_TRUE(completo.contains(QStringLiteral(" Retirado al cierre caja")));
}

TEST_P(InformesXOtrosTest, TheFamilyListingBreaksDownByArticleAndHidesAmountsWhenBlind)
{
    periodo();
    // DesgloseZeta makes family 01 list its articles under a heading without an amount, followed
    // by a line with the family's sums: 6 + 6 = 12 units and 63,25 + 0,00.
    exec("UPDATE MaestroFamilia SET DesgloseZeta = ? WHERE Codigo = '01'", {true});
    const QStringList l = ListadoVentasFamilias(t.app(), QStringLiteral("1"), false);
    EXPECT_EQ(l[0], QStringLiteral("Listado Ventas por familias "));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("caja TPV1 ")));
    // Six documents of till 1: CAFE and the invitation, amounts with their VAT.
    EXPECT_EQ(l.mid(3, 4), (QStringList{QStringLiteral("     - Bebidas                "),
                                        QStringLiteral("   6 CAFE                           63,25"),
                                        QStringLiteral("   6 Invita. AGUA                    0,00"),
                                        QStringLiteral("  12                                63,25")}))
        << l.join(u'\n').toStdString();
    EXPECT_EQ(l.last(), QStringLiteral(" Total     63,25"));
    const QStringList ciega = ListadoVentasFamilias(t.app(), QStringLiteral("1"), true);
    // The blind listing keeps quantities and descriptions and leaves out the amounts. The next
    // check covers the family and grand totals too.
    EXPECT_EQ(ciega[4], QStringLiteral("   6 CAFE                        "));
    EXPECT_FALSE(ciega.join(QString()).contains(QStringLiteral("63,25")));
    // Its moment in the general date form: at midnight the date alone.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(ListadoVentasFamilias(t.app(), QStringLiteral("1"), false)[1], QStringLiteral("caja TPV1 05/03/2024"));
}

TEST_P(InformesXOtrosTest, TheFamilyListingAddsEachLineAsItWasChargedSummedOrBrokenDown)
{
    // Three documents of 0,05 before a 10 % VAT: each line is 0,055, charged
    // as 0,06; the family's sum is 0,18 however the listing shows it.
    for (const char *numero : {"1", "2", "3"})
        documento(QLatin1String(numero), "1", "1", "1", "CON", 0.05);
    // Without the breakdown the family takes a single line with its sum. Adding first and rounding
    // afterwards would give 3 × 0,055 = 0,165, shown as 0,17, so the 0,18 proves that each line is
    // rounded before it is added.
    const QStringList resumen = ListadoVentasFamilias(t.app(), QStringLiteral("1"), false);
    EXPECT_EQ(resumen[3], QStringLiteral("     - Bebidas                 0,18")) << resumen.join(u'\n').toStdString();
    EXPECT_EQ(resumen.last(), QStringLiteral(" Total      0,18"));
    // Only the flag changes, the sales are the same. The article now comes one line lower, at
    // index 4, because the family heading goes before it.
    exec("UPDATE MaestroFamilia SET DesgloseZeta = ? WHERE Codigo = '01'", {true});
    const QStringList desglose = ListadoVentasFamilias(t.app(), QStringLiteral("1"), false);
    EXPECT_EQ(desglose[4], QStringLiteral("   3 CAFE                            0,18")) << desglose.join(u'\n').toStdString();
    EXPECT_EQ(desglose.last(), QStringLiteral(" Total      0,18"));
}

TEST_P(InformesXOtrosTest, AFamilyWithSubFamiliesStandsForThemWhateverTheLetterCaseOfTheirCodes)
{
    periodo();
    exec("UPDATE MaestroFamilia SET DesgloseZeta = ? WHERE Codigo = '01'", {true});
    // The sub-family hangs from 01 through Padre and has MostrarEnZeta off, yet its sales are
    // still listed under the parent.
    exec("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Padre, MostrarEnZeta) VALUES ('SUB', 'Cafes', 'CAFES', '01', ?)",
         {false});
    // Only the coffee lines move to the sub-family, and in lower case, while the family row says
    // SUB. The water stays under 01.
    exec("UPDATE LineasVentasSinZeta SET CodigoFamilia = 'sub' WHERE Descripcion = 'CAFE'");
    const QStringList l = ListadoVentasFamilias(t.app(), QStringLiteral("1"), false);
    // The water recorded under the family's own code is not the family's any more.
    EXPECT_EQ(l.mid(3, 3), (QStringList{QStringLiteral("     - Bebidas                "),
                                        QStringLiteral("   6 CAFE                           63,25"),
                                        QStringLiteral("   6                                63,25")}))
        << l.join(u'\n').toStdString();
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("AGUA")));
}

TEST_P(InformesXOtrosTest, TheFamilyListingOrdersEachFamilysArticlesByDescriptionWhateverTheEngineSortsFirst)
{
    // One sub-family recorded under three letter cases of its code, on two
    // tills; descriptions whose order by letter code (capitals first) is
    // not every engine's own.
    documento(QStringLiteral("1"), "1", "1", "1", "CON", 1.0);
    // This document belongs to till 2 and the other two to till 1, which is what separates the
    // cases below.
    documento(QStringLiteral("2"), "2", "1", "1", "CON", 1.0);
    documento(QStringLiteral("3"), "1", "1", "1", "CON", 1.0);
    exec("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Padre, MostrarEnZeta) VALUES ('SUB', 'Cafes', 'CAFES', '01', ?)",
         {false});
    exec("UPDATE MaestroFamilia SET DesgloseZeta = ? WHERE Codigo = '01'", {true});
    // Each document's first line gets its own description and its own spelling of the sub-family
    // code. The document key is TA plus the number padded to 13 digits, so "1" becomes
    // TA0000000000001.
    for (const auto &[numero, descripcion, familia] : {std::tuple{"1", "agua", "sub"}, std::tuple{"2", "Zumo", "SUB"},
                                                       std::tuple{"3", "CAFE", "Sub"}})
        exec("UPDATE LineasVentasSinZeta SET Descripcion = ?, CodigoFamilia = ? WHERE Documento = ? AND Linea = 1",
             {QString::fromUtf8(descripcion), QString::fromUtf8(familia),
              QStringLiteral("TA") + QString::fromUtf8(numero).rightJustified(13, u'0')});
    const QString cafe = QStringLiteral("   1 CAFE                            1,10");
    const QString zumo = QStringLiteral("   1 Zumo                            1,10");
    const QString agua = QStringLiteral("   1 agua                            1,10");
    // By letter code C (67) comes before Z (90) and Z before a (97), so the order is CAFE, Zumo,
    // agua; ignoring case would put agua first. Each line is 1,00 plus 10 % VAT, so T adds 3 ×
    // 1,10 = 3,30, till 1 has two lines and till 2 one.
    const struct {
        const char *caja;
        QStringList lineas;
        const char *total;
    } casos[] = {
        {"T", {cafe, zumo, agua, QStringLiteral("   3                                 3,30")}, " Total      3,30"},
        {"1", {cafe, agua, QStringLiteral("   2                                 2,20")}, " Total      2,20"},
        {"2", {zumo, QStringLiteral("   1                                 1,10")}, " Total      1,10"},
    };
    for (const auto &c : casos) {
        const QStringList l = ListadoVentasFamilias(t.app(), QString::fromUtf8(c.caja), false);
        // The lines under the family's own code are not the family's.
        const QStringList esperado = QStringList{QStringLiteral("     - Bebidas                ")} + c.lineas
                                     + QStringList{QString(), QString::fromUtf8(c.total)};
        // The comparison runs from the family heading to the end, so an extra line anywhere after
        // it fails as well.
        EXPECT_EQ(l.mid(3), esperado)
            << c.caja << '\n' << l.join(u'\n').toStdString();
    }
}

// The Z report's block and the e-mailed block read the same family sales
// in their own widths: 27 or 34 columns of description, the label in 30 or
// 40, the Z report's with its titles, family totals and grand total.
TEST_P(InformesXOtrosTest, TheClosingFamilyBlocksKeepTheirOwnTitlesAndWidths)
{
    periodo();
    exec("UPDATE MaestroFamilia SET DesgloseZeta = ? WHERE Codigo = '01'", {true});
    // The hour has one digit, to check that the title pads it to 09:07 while the day stays as a
    // plain 5.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
    // Builds an expected article line: quantity in 4 columns, description in the given width,
    // amount in 7, with a space between them. That makes 40 columns for a width of 27 and 47 for
    // 34.
    const auto linea = [](const char *cantidad, const char *descripcion, int ancho, const char *importe) {
        return AlineaDerecha(QString::fromUtf8(cantidad), 4) + u' ' + AlineaIzquierda(QString::fromUtf8(descripcion), ancho)
               + u' ' + AlineaDerecha(QString::fromUtf8(importe), 7);
    };
    const QString bebidas = QStringLiteral("     - Bebidas");
    // Till 9 has no name, so its title keeps two spaces where the name would go. The title for all
    // tills has no space at the end of its first line, unlike the other two.
    const struct {
        const char *caja;
        QStringList titulos;
    } casos[] = {
        {"1",
         {QStringLiteral("Listado Ventas sin cierre de las familias seleccionadas "),
          QStringLiteral("y de la caja TPV1 martes, 5 marzo 2024 a las 09:07"), QString()}},
        {"9",
         {QStringLiteral("Listado Ventas sin cierre de las familias seleccionadas "),
          QStringLiteral("y de la caja  martes, 5 marzo 2024 a las 09:07"), QString()}},
        {"T",
         {QStringLiteral("Listado Ventas sin cierre de las familias seleccionadas"),
          QStringLiteral("y de todas las cajas martes, 5 marzo 2024 a las 09:07"), QString()}},
    };
    for (const auto &c : casos) {
        const QString caja = QString::fromUtf8(c.caja);
        const QStringList z = ListadoVentasFamiliasSeleccionadas(t.app(), caja);
        EXPECT_EQ(z.mid(0, 3), c.titulos) << c.caja;
        EXPECT_EQ(z.at(z.size() - 2), QString()) << c.caja;
        if (caja == QLatin1String("9")) {
            // A till with no row and no sales: the titles, two empty lines
            // and a zero grand total; nothing for the e-mailed block.
            EXPECT_EQ(z.size(), 5) << z.join(u'\n').toStdString();
            EXPECT_EQ(z.last(), QStringLiteral(" Total      0,00"));
            EXPECT_TRUE(VentasFamiliasZeta(t.app(), caja).isEmpty());
        }
    }
    const QStringList z = ListadoVentasFamiliasSeleccionadas(t.app(), QStringLiteral("1"));
    // A family total has the same columns as an article, with the description left empty.
    EXPECT_EQ(z.mid(3, 4), (QStringList{AlineaIzquierda(bebidas, 30), linea("6", "CAFE", 27, "63,25"),
                                        linea("6", "Invita. AGUA", 27, "0,00"), linea("12", "", 27, "63,25")}))
        << z.join(u'\n').toStdString();
    EXPECT_EQ(z.last(), QStringLiteral(" Total     63,25"));
    const QStringList correo = VentasFamiliasZeta(t.app(), QStringLiteral("1"));
    // The e-mailed block starts directly with the family label, with no titles before it.
    EXPECT_EQ(correo.mid(0, 3), (QStringList{AlineaIzquierda(bebidas, 40), linea("6", "CAFE", 34, "63,25"),
                                             linea("6", "Invita. AGUA", 34, "0,00")}))
        << correo.join(u'\n').toStdString();
    EXPECT_FALSE(correo.join(u'\n').contains(QStringLiteral("Total")));
}

TEST_P(InformesXOtrosTest, TheOutboxWritesTheReportUnderItsSubjectInsideItsFolder)
{
    const QString carpeta = t.folder().file(QStringLiteral("envio"));
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    kAjusteCodigoInstalacion.guarda(t.app(), QStringLiteral("BAR7"));
    t->state<ParametrosDocumentos>().CabListado1 = QStringLiteral("BAR DEMO");
    // A second heading made only of spaces gives no line in the file, as the expected content
    // below shows.
    t->state<ParametrosDocumentos>().CabListado2 = QStringLiteral("  ");
    QString asunto = QStringLiteral("../Saldo 1/2 12:30");
    const QStringList lineas{QString(), QStringLiteral("uno"), QStringLiteral("dos")};
    EXPECT_TRUE(EnviaListadoEmail(t.app(), true, asunto, carpeta, QString(), lineas));
    // The subject is changed in place: each slash becomes a hyphen and the colon an underscore.
    // With no separator left, the leading ".." is just part of the file name and the report stays
    // in its folder.
    EXPECT_EQ(asunto, QStringLiteral("..-Saldo 1-2 12_30"));
    QFile f(carpeta + QStringLiteral("/..-Saldo 1-2 12_30.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The installation code and the heading go first, then the lines. The empty first line of the
    // report is left out.
    EXPECT_EQ(f.readAll(), QByteArray("BAR7\r\nBAR DEMO\r\nuno\r\ndos\r\n"));
    f.close();
    // A report with no lines adds nothing, not even the code.
    QString vacio = QStringLiteral("../Saldo 1/2 12:30");
    // A list holding just one empty line counts as a report without lines. It uses the same
    // subject as before, so any addition would show in the file already written.
    EXPECT_TRUE(EnviaListadoEmail(t.app(), true, vacio, carpeta, QString(), {QString()}));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("BAR7\r\nBAR DEMO\r\nuno\r\ndos\r\n"));
    f.close();
    // A second report of the same subject is appended, with a suffix apart.
    QString otro = QStringLiteral("Saldo");
    t->state<AjustesCaja>().ConTelegram = true;
    // The suffix is joined to the subject with "#", and the caller gets the result back in the
    // same variable.
    EXPECT_TRUE(EnviaListadoEmail(t.app(), false, otro, carpeta, QStringLiteral("2"), lineas));
    EXPECT_EQ(otro, QStringLiteral("Saldo#2"));
    QFile telegram(t.folder().file(QStringLiteral("Telegram/Envio/Saldo#2.txt")));
    ASSERT_TRUE(telegram.open(QIODevice::ReadOnly));
    // The copy for Telegram begins with the subject and carries neither the installation code nor
    // the heading.
    EXPECT_EQ(telegram.readAll(), QByteArray("Saldo#2\r\nuno\r\ndos\r\n"));
    // Off: nothing is written.
    t->state<DispositivosInicio>().EnvioEmailCarpeta = false;
    t->state<AjustesCaja>().ConTelegram = false;
    QString nada = QStringLiteral("Nada");
    // With both outlets off the call still returns true, so the result alone does not tell a
    // caller that something was written.
    EXPECT_TRUE(EnviaListadoEmail(t.app(), true, nada, carpeta, QString(), lineas));
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/Nada.txt")));
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so the tests above
// depend on this line to run.
TPV_ENGINE_TEST_SUITE(InformesXOtrosTest);

} // namespace
} // namespace tpv
