// A sales document printed in text mode on a slip printer: the invoice
// layout's fields read as character rows and columns, the rows composed
// into lines, the lines into slip pages, the pages onto the invoice port.
#include "printing/documento_texto.h"
#include "printing/imprimir_documento.h"

#include "core/documento.h"
#include "core/formato.h"
#include "platform/print_output.h"
#include "printing/definicion_ticket.h"
#include "printing/esc_pos.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "core/mensajes.h"
#include "state/formato_factura.h"
#include "state/lineas_impresion.h"
#include "support/golden.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "support/lineas_prueba.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tpv {

void PrintTo(const FilaTexto &f, std::ostream *os)
{
    *os << '"' << f.Texto.toStdString() << '"' << (f.Negrita ? " negrita" : "");
}

namespace {

CampoFormato campo(const char *tipo, double fila, double columna, double ancho = 0, bool negrita = false,
                   bool numero = false, const char *texto = "")
{
    CampoFormato c;
    c.TipoDato = QLatin1String(tipo);
    c.Texto = QString::fromUtf8(texto);
    c.Fila = fila;
    c.Columna = columna;
    c.Alto = ancho;
    c.Negrita = negrita;
    c.EsNumero = numero;
    return c;
}

RejillaTexto fila(std::initializer_list<std::pair<int, CeldaTexto>> celdas, int ancho)
{
    RejillaTexto r(1, QList<CeldaTexto>(ancho + 1));
    for (const auto &[columna, celda] : celdas)
        r[0][columna] = celda;
    return r;
}

// How one row is composed: a text covers the columns it takes, a number is
// right-aligned and never cut, any other text is cut to its width, a bold
// cell makes the row bold, a row of free cells is the paper's width of
// blanks; the steps end past the last column.
TEST(DocumentoTexto, RowsAreComposedCellByCell)
{
    struct Caso {
        const char *nombre;
        RejillaTexto rejilla;
        FilaTexto esperada;
    };
    const Caso casos[] = {
        {"the left text covers the right field",
         fila({{0, {QStringLiteral("Descripción larga"), false, false, 0}}, {5, {QStringLiteral("XX"), false, false, 0}}}, 20),
         {QStringLiteral("Descripción larga    "), false}},
        {"a number is right-aligned to its width",
         fila({{1, {QStringLiteral("3,50"), false, true, 7}}}, 10), {QStringLiteral("    3,50   "), false}},
        {"a number longer than its width stays whole",
         fila({{0, {QStringLiteral("1.234,56"), false, true, 4}}}, 6), {QStringLiteral("1.234,56"), false}},
        {"a text longer than its width is cut",
         fila({{0, {QStringLiteral("Cerveza"), false, false, 4}}, {5, {QStringLiteral("1"), true, false, 0}}}, 8),
         {QStringLiteral("Cerv 1   "), true}},
        {"a row of free cells is the paper's width of blanks", fila({}, 6), {QStringLiteral("      "), false}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ComponeFilaTexto(0, c.rejilla, int(c.rejilla[0].size()) - 1), c.esperada) << c.nombre;
}

LineaDocumento linea(const char *codigo, const char *descripcion, double cantidad, Centimos importe, double iva)
{
    LineaDocumento l = test::LineaDocumentoDe(QLatin1String(codigo), QString::fromUtf8(descripcion), cantidad, importe, iva);
    l.familia = QStringLiteral("01");
    l.precio = qRound64(importe / cantidad);
    return l;
}

// The slip layout of the tests: 30 columns, a header of 3 rows, 3 body rows
// a page, a footer of 2 rows.
FormatoDocumento formatoSlip()
{
    FormatoDocumento f;
    f.AnchoPapel = 30;
    f.AltoCabecera = 3;
    f.AltoCuerpo = 3;
    f.AltoPie = 2;
    f.Cabecera = {campo("TEXTO", 0, 0, 0, true, false, "BAR AÑORANZA"),
                  campo("TIPODOCUMENTO", 1, 0), campo("NDOCUMENTO", 1, 8), campo("FECHA", 1, 20),
                  campo("NOMBRE", 2, 0, 14), campo("DESCUENTO", 2, 16), campo("LOGO", 2, 25),
                  campo("OPERADOR", 3, 0), campo("DNI", 3, 0)};
    f.Documento = {campo("CANTIDAD", 0, 0), campo("DESCRIPCION", 0, 4, 16), campo("IMPORTE", 0, 21, 9, false, true),
                   campo("PUNITARIO", 0, 40)};
    f.Pie = {campo("TEXTO", 0, 0, 0, false, false, "Forma"), campo("FORMAPAGO", 0, 0),
             campo("BASE", 0, 8, 8, false, true), campo("IVA", 0, 18, 8, false, true),
             campo("TOTAL", 2, 18, 8, true, true)};
    return f;
}

class DocumentoTextoTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        factura = t.folder().file(QStringLiteral("slip.prn"));
        ticket = t.folder().file(QStringLiteral("ticket.prn"));
        for (const QString &ruta : {factura, ticket})
            QFile(ruta).open(QIODevice::WriteOnly);
        auto &ms = t->machineSettings();
        ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM2"), factura);
        ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ticket);
        t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("COM2");
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
        t->state<FormatoFactura>().Factura = formatoSlip();
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni, Descuento) "
                                    "VALUES ('7', 'Construcciones Ibarra', 'B20000000', 5)"));
    }

    // An invoice of two rates for a customer with a discount of their own.
    Documento documento(int lineas)
    {
        Documento d;
        d.clase = ClaseDocumento::Factura;
        d.serie = QStringLiteral("A");
        d.numero = QStringLiteral("0000000000123");
        d.caja = QStringLiteral("1");
        d.fecha = QDateTime(QDate(2024, 3, 5), QTime(10, 15));
        d.cliente = QStringLiteral("7");
        const LineaDocumento todas[] = {linea("CAFE", "Café con leche", 2, 300, 10), linea("VINO", "Vino tinto", 1, 1452, 21),
                                        linea("PAN", "Pan", 0.5, 105, 10), linea("AGUA", "Agua", 1, 110, 10)};
        for (int i = 0; i < lineas; ++i)
            d.lineas << todas[i];
        return d;
    }

    static QByteArray lee(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString factura;
    QString ticket;
};

// A three-line invoice fills one slip: the header's first row and the
// footer's last row print, each rate's base and VAT add up to the footer's
// BASE and IVA (never worked out again at one rate), the print mode is set
// as a command, and the bytes match the golden file.
TEST_P(DocumentoTextoTest, AnInvoiceFillsOneSlip)
{
    const Documento d = documento(3);
    DatosDocumentoTexto datos;
    datos.formaPago = QStringLiteral("CONTADO");
    const RejillasTexto r = RellenaRejillasTexto(t.app(), d, t->state<FormatoFactura>().Factura, datos);
    const QList<DocumentoEstilo> paginas = PaginasDocumentoTexto(r);
    ASSERT_EQ(paginas.size(), 1);
    const QStringList textos = TextosImpreso(paginas[0]);
    ASSERT_EQ(textos.size(), 4 + 3 + 3);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("BAR AÑORANZA")));
    EXPECT_EQ(textos[1].left(28), QStringLiteral("Factura  123        05/03/24"));
    // The customer's own discount; the name cut to its width.
    EXPECT_EQ(textos[2].left(19), QStringLiteral("Construcciones   5 "));
    EXPECT_EQ(textos[3].trimmed(), QStringLiteral("B20000000"));  // OPERADOR is no text-mode field
    EXPECT_EQ(textos[5].left(30), QStringLiteral("1   Vino tinto           14,52"));
    // 10 %: 3,00 + 1,05 = 4,05, base 3,68, VAT 0,37; 21 %: 14,52, base 12,00, VAT 2,52.
    EXPECT_EQ(textos[7].left(26), QStringLiteral("CONTADO    15,68      2,89"));
    EXPECT_EQ(textos[9].left(26), QString(18, u' ') + QStringLiteral("   18,57"));
    EXPECT_TRUE(paginas[0].lineas[9].estilo.dobleAlto);

    const QByteArray bytes = BytesDocumentoTexto(paginas);
    EXPECT_FALSE(bytes.contains(QByteArray("\x1b!\r\n", 4)));
    EXPECT_TRUE(bytes.contains(QByteArray("\x1b" "c0\x04\r\n\x1b!\x01", 8)));
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("documento_texto/puerto.prn")));

    ASSERT_TRUE(ImprimeDocumentoTexto(t.app(), d, datos));
    EXPECT_EQ(lee(factura), bytes);
    EXPECT_TRUE(lee(ticket).isEmpty());
}

// The slip heads with the till's receipt header as every layout does: each
// CABECERAn field prints its shown line in its row; a line left off, and the
// empty header fields every layout is given at row 0, cover nothing.
TEST_P(DocumentoTextoTest, TheReceiptHeaderHeadsTheSlip)
{
    auto &tt = t->state<TextosTicket>();
    tt.DefinicionesTicket[0] = DefinicionTicket{{}, QStringLiteral(" BAR AÑORANZA "), true, false, true};
    tt.DefinicionesTicket[1] = DefinicionTicket{{}, QStringLiteral("Hostelería Ibarra S.L."), false, false, true};
    tt.DefinicionesTicket[2] = DefinicionTicket{{}, QStringLiteral("NIF B20000001"), false, false, false};
    tt.DefinicionesCargadas = true;
    FormatoDocumento f = formatoSlip();
    f.Cabecera = {campo("CABECERA1", 0, 0, 30, true), campo("CABECERA2", 1, 0, 30), campo("CABECERA3", 2, 0, 30),
                  campo("CABECERA5", 0, 0), campo("CABECERA6", 0, 0), campo("NDOCUMENTO", 2, 20)};
    PonTextosTicketEnFormato(t.app(), 2, f);
    const RejillasTexto r = RellenaRejillasTexto(t.app(), documento(1), f, DatosDocumentoTexto{});
    const auto fila = [&](int n) { return ComponeFilaTexto(n, r.RejillaCabecera, r.AnchoPapel); };
    EXPECT_EQ(fila(0), (FilaTexto{QStringLiteral("BAR AÑORANZA") + QString(19, u' '), true}));
    EXPECT_EQ(fila(1).Texto.trimmed(), QStringLiteral("Hostelería Ibarra S.L."));
    EXPECT_EQ(fila(2).Texto.trimmed(), QStringLiteral("123"));
}

// The amount handed over and the change print with two decimals and
// thousands grouped, whichever database the collection was read from; a
// document that noted none leaves both cells empty.
TEST_P(DocumentoTextoTest, HandedOverAndChangePrintWithTwoDecimals)
{
    t->state<FormatoFactura>().Factura.Pie
        << campo("ENTREGADO", 1, 0, 10, false, true) << campo("DEVOLUCION", 1, 12, 8, false, true);
    const struct {
        std::optional<Centimos> entregado, cambio;
        const char *fila;
    } casos[] = {{123456, 44, "  1.234,56      0,44"}, {2000, 0, "     20,00      0,00"}, {std::nullopt, std::nullopt, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fila);
        DatosDocumentoTexto datos;
        datos.entregado = c.entregado;
        datos.cambio = c.cambio;
        const QList<DocumentoEstilo> paginas =
            PaginasDocumentoTexto(RellenaRejillasTexto(t.app(), documento(1), t->state<FormatoFactura>().Factura, datos));
        ASSERT_EQ(paginas.size(), 1);
        const QStringList textos = TextosImpreso(paginas[0]);
        ASSERT_EQ(textos.size(), 10);
        EXPECT_EQ(textos[8].trimmed(), QString::fromUtf8(c.fila).trimmed());
    }
}

// Pages: CuerpoAlto body rows each, the last padded, the footer on the
// last only, and every page on the invoice port.
TEST_P(DocumentoTextoTest, LongDocumentsContinueOnTheSlipPort)
{
    struct Caso {
        int lineas;
        int paginas;
    };
    for (const Caso c : {Caso{0, 1}, Caso{2, 1}, Caso{3, 1}, Caso{4, 2}}) {
        SCOPED_TRACE(c.lineas);
        const Documento d = documento(c.lineas);
        const QList<DocumentoEstilo> paginas =
            PaginasDocumentoTexto(RellenaRejillasTexto(t.app(), d, t->state<FormatoFactura>().Factura, {}));
        ASSERT_EQ(paginas.size(), c.paginas);
        for (int p = 0; p < paginas.size(); ++p)
            EXPECT_EQ(paginas[p].lineas.size(), 4 + 3 + (p == paginas.size() - 1 ? 3 : 0));
        EXPECT_EQ(TextosImpreso(paginas.last()).last().trimmed(), FormateaCentimos(d.Totales().total));
    }
    const Documento d = documento(4);
    const QList<DocumentoEstilo> paginas =
        PaginasDocumentoTexto(RellenaRejillasTexto(t.app(), d, t->state<FormatoFactura>().Factura, {}));
    // A continuation page repeats the header; its blank rows are empty lines.
    EXPECT_EQ(TextosImpreso(paginas[1]).mid(0, 3), TextosImpreso(paginas[0]).mid(0, 3));
    EXPECT_EQ(TextosImpreso(paginas[1])[4].left(8), QStringLiteral("1   Agua"));
    ASSERT_TRUE(ImprimeDocumentoTexto(t.app(), d, {}));
    const QByteArray escrito = lee(factura);
    EXPECT_EQ(escrito.count(QByteArray("\x1b" "c0\x04", 4)), 2);
    EXPECT_TRUE(escrito.endsWith(QByteArray("\x1b" "c0\x02", 4)));
    EXPECT_TRUE(lee(ticket).isEmpty());
}

// The invoice port held open elsewhere in the program: the user is told
// and the document comes out on the receipt port; with no receipt port
// apart it is told that it was not printed. A port that cannot be opened
// gives the failure notice and no bytes.
TEST_P(DocumentoTextoTest, ABusyOrMissingPortIsTold)
{
    const Documento d = documento(1);
    QStringList avisos;
    const auto anota = [&](QDialog &dlg) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        dlg.accept();
    };
    {
        platform::DeviceOutput otro;
        ASSERT_TRUE(otro.open(factura));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), anota);
        EXPECT_TRUE(ImprimeDocumentoTexto(t.app(), d, {}));
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos[0], QStringLiteral("La impresora de facturas COM2 está ocupada: el documento FA0000000000123 se "
                                            "imprime en la impresora de tickets COM1."));
        EXPECT_TRUE(lee(factura).isEmpty());
        EXPECT_TRUE(lee(ticket).contains("con leche"));

        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM2");
        t.dialogs().expect(QStringLiteral("FrmMensaje"), anota);
        EXPECT_FALSE(ImprimeDocumentoTexto(t.app(), d, {}));
        ASSERT_EQ(avisos.size(), 2);
        EXPECT_TRUE(avisos[1].contains(QStringLiteral("no se ha impreso"))) << avisos[1].toStdString();
        EXPECT_TRUE(lee(factura).isEmpty());
    }
    // Once it is free the same document prints on it.
    EXPECT_TRUE(ImprimeDocumentoTexto(t.app(), d, {}));
    EXPECT_TRUE(lee(factura).contains("con leche"));

    t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("COM7");
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM7"),
                                     t.folder().file(QStringLiteral("no/existe.prn")));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), anota);
    EXPECT_FALSE(ImprimeDocumentoTexto(t.app(), d, {}));
    ASSERT_EQ(avisos.size(), 3);
    EXPECT_TRUE(avisos[2].startsWith(QStringLiteral("Fallo al Imprimir ,\r"))) << avisos[2].toStdString();
}

// A description longer than its field goes on in the rows below its line,
// in its column and broken at word ends, as the drawn page wraps it: its end
// ("1ª") is never cut off; the rows count towards the slip's body rows.
TEST_P(DocumentoTextoTest, ALongDescriptionGoesOnBelowItsLineWhole)
{
    Documento d = documento(1);
    d.lineas << linea("PAST", "Pastel de PLÁTANO 1ª", 1, 350, 10)
             << linea("VINO", "Vino tinto crianza de la casa", 1, 1452, 21);
    const QList<DocumentoEstilo> paginas =
        PaginasDocumentoTexto(RellenaRejillasTexto(t.app(), d, t->state<FormatoFactura>().Factura, {}));
    ASSERT_EQ(paginas.size(), 2);
    const QStringList primera = TextosImpreso(paginas[0]);
    const QStringList segunda = TextosImpreso(paginas[1]);
    ASSERT_EQ(primera.size(), 4 + 3);
    ASSERT_EQ(segunda.size(), 4 + 3 + 3);
    EXPECT_EQ(primera[4].left(30), QStringLiteral("2   Café con leche        3,00"));
    EXPECT_EQ(primera[5].left(30), QStringLiteral("1   Pastel de             3,50"));
    EXPECT_EQ(primera[6].trimmed(), QStringLiteral("PLÁTANO 1ª"));
    EXPECT_EQ(primera[6].indexOf(QStringLiteral("PLÁTANO")), 4);
    EXPECT_EQ(segunda[4].left(30), QStringLiteral("1   Vino tinto           14,52"));
    EXPECT_EQ(segunda[5].trimmed(), QStringLiteral("crianza de la"));
    EXPECT_EQ(segunda[6].trimmed(), QStringLiteral("casa"));
    EXPECT_TRUE(test::matchesGolden(BytesDocumentoTexto(paginas), QStringLiteral("documento_texto_largo/puerto.prn")));
}

// A document printed without amounts (a copy "sin valorar" on the slip):
// quantities and descriptions only, no prices, totals or payment, and the
// next document prints its amounts again.
TEST_P(DocumentoTextoTest, WithoutAmountsOnlyQuantitiesAndDescriptionsPrint)
{
    const Documento d = documento(2);
    DatosDocumentoTexto datos;
    datos.formaPago = QStringLiteral("CONTADO");
    datos.sinValorar = true;
    const QList<DocumentoEstilo> paginas =
        PaginasDocumentoTexto(RellenaRejillasTexto(t.app(), d, t->state<FormatoFactura>().Factura, datos));
    ASSERT_EQ(paginas.size(), 1);
    const QStringList textos = TextosImpreso(paginas[0]);
    EXPECT_EQ(textos[4].trimmed(), QStringLiteral("2   Café con leche"));
    EXPECT_EQ(textos[5].trimmed(), QStringLiteral("1   Vino tinto"));
    // The footer keeps its fixed text only.
    EXPECT_EQ(textos[7].trimmed(), QStringLiteral("Forma"));
    EXPECT_TRUE(textos[9].trimmed().isEmpty());
    const QByteArray bytes = BytesDocumentoTexto(paginas);
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("documento_texto_sin_valorar/puerto.prn")));

    // Through the print in progress: the flag holds for this document only.
    auto &imp = t->state<DocumentoImpreso>();
    imp.SinValorar = true;
    imp.TipoDocumentoImpreso = QStringLiteral("F");
    imp.NumeroDocumentoImpreso = QStringLiteral("0000000000123");
    LineaTicket l = test::LineaTicketDe(QStringLiteral("CAFE"), QStringLiteral("Café con leche"), 2, 1.5, 3);
    l.IvaArticulo = 10;
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, l};
    ASSERT_TRUE(ImprimeDocumentoTexto(t.app(), true));
    EXPECT_TRUE(lee(factura).contains("con leche"));
    EXPECT_FALSE(lee(factura).contains("3,00"));
    EXPECT_FALSE(imp.SinValorar);
    QFile(factura).open(QIODevice::WriteOnly | QIODevice::Truncate);
    ASSERT_TRUE(ImprimeDocumentoTexto(t.app(), true));
    EXPECT_TRUE(lee(factura).contains("3,00"));
}

// An invoice printer named by its print queue, not a port, takes the
// document as one raw job: an unknown queue is told as a printer that
// cannot be opened, and nothing goes to the receipt port.
TEST_P(DocumentoTextoTest, AQueueNameIsPrintedAsOneRawJob)
{
    t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("SLIP_NO_INSTALADA");
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &dlg) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        dlg.accept();
    });
    EXPECT_FALSE(ImprimeDocumentoTexto(t.app(), documento(1), {}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("La impresora SLIP_NO_INSTALADA no esta reconocida O DISPONIBLE")});
    EXPECT_TRUE(lee(ticket).isEmpty());
    EXPECT_TRUE(lee(factura).isEmpty());
}

// Which prints go through text mode: the slip chosen, or an invoice on a
// port with invoices on the slip printer.
TEST(DocumentoTexto, TextModeIsTheSlipOrAnInvoiceOnAPortWithSlipInvoices)
{
    test::TestApp t;
    struct Caso {
        const char *tipo;
        const char *impresora;
        bool slip;
        bool texto;
    };
    const Caso casos[] = {
        {"T", "SLIP", false, true},   {"A", "SLIP", false, true},   {"F", "COM2", true, true},
        {"F", "COM2", false, false},  {"T", "COM1", true, false},   {"F", "Laser", true, false},
    };
    for (const Caso &c : casos) {
        t->state<AjustesImpresoras>().FacturasSlip = c.slip;
        EXPECT_EQ(UsaDocumentoTexto(t.app(), QLatin1String(c.tipo), QLatin1String(c.impresora)), c.texto)
            << c.tipo << ' ' << c.impresora << ' ' << c.slip;
    }
}

TPV_ENGINE_TEST_SUITE(DocumentoTextoTest);

} // namespace
} // namespace tpv
