/*
 * Draws invoice headers on a test page and compares the texts that come out, in drawing order,
 * with exact lists. A layout of fields is put in FormatoFactura, a Documento supplies the values,
 * and one of the header printers turns both into texts. Row labels and empty texts count as
 * entries, so a position in the list stands for a given field. Some cases fill the shared print
 * state with misleading values first, to show which data comes from the document and which from
 * that state. The later cases store customers, operators or a ticket in the database and print
 * from what is read back.
 */
#include "printing/bloques_documento.h"
#include "printing/cabecera_factura.h"
#include "printing/ticket_estrecho.h"
#include "core/documento.h"
#include "state/documento_impreso.h"
#include "state/estado_facturacion_certificada.h"
#include "state/formato_factura.h"

#include "core/data_environment.h"
#include "state/lineas_impresion.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "support/lineas_prueba.h"
#include "pagina_prueba.h"
#include "state/parametros_documentos.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The column is fixed at 1, so fields differ only by row and no two fields of a layout share a
// place as long as their row numbers differ.
CampoFormato campo(const char *tipo, double fila, const char *etiqueta = "")
{
    return test::CampoPrueba(tipo, 1, fila, etiqueta);
}

class CabeceraFactura : public ::testing::Test
{
protected:
    // The document has no customer, guest, discount or lines, so each test adds just the data it
    // is about. The order of the fields matters: tests read textos[0] as the number and index 2 as
    // DOCANULA, which draws a text even when it is empty.
    void SetUp() override
    {
        d.clase = ClaseDocumento::Ticket;
        d.serie = QStringLiteral("A");
        d.numero = QStringLiteral("0000000000123");
        // The seconds are not zero, so a printed time that dropped them would be noticed.
        d.fecha = QDateTime(QDate(2026, 3, 1), QTime(14, 30, 15));
        // The lower case "nombre" is a field kind that must match nothing: its label "minusculas"
        // is missing from the expected texts, so kinds are compared with case.
        t->state<FormatoFactura>().Factura.Cabecera = {
            campo("NDOCUMENTO", 1), campo("FECHA", 2, "Fecha:"), campo("DOCANULA", 3), campo("NOMBRE", 4, "Cliente:"),
            campo("DIRECCION", 5, "Dir:"), campo("OBSERVACIONES", 6, "Obs:"), campo("DESCUENTO", 7, "Dto."),
            campo("nombre", 8, "minusculas"), campo("TEXTO", 9, "Gracias")};
    }

    // Each call starts on a new page, so the texts of an earlier call in the same test never mix
    // with the new ones. The returned list covers all pages drawn in the call, which lets a test
    // count repeats across a page break.
    QStringList dibuja(bool esPreticket = false)
    {
        test::PaginaPrueba p;
        ImprimeCabeceraFactura(t.app(), p.sup(), d, esPreticket);
        // The second header goes to the same surface after the jump, with the same document, as
        // happens when a long document runs over.
        if (segundaPagina) {
            p.sup().saltoPagina();
            ImprimeCabeceraFactura(t.app(), p.sup(), d, esPreticket);
        }
        return p.sup().textos();
    }

    test::TestApp t;
    Documento d;
    // Off by default; a test sets it before dibuja() to get the header twice.
    bool segundaPagina = false;
};

TEST_F(CabeceraFactura, ValoresDelDocumentoYEtiquetasSinCliente)
{
    t->state<ParametrosDocumentos>().ImprimeHora = true;
    // Nine fields give six texts. Observations and discount draw nothing at all without data,
    // label included, while name and address still draw their label with nothing after it, and
    // DOCANULA leaves an empty text.
    const QStringList textos = dibuja();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Ticket: A/123"), QStringLiteral("Fecha: 01/03/26 14:30:15"),
                                   QString(), QStringLiteral("Cliente: "), QStringLiteral("Dir: "),
                                   QStringLiteral("Gracias")}));
    // A document with no customer code leaves "0" as the customer in the print state.
    EXPECT_EQ(t->state<DocumentoImpreso>().ClienteDocumento, QStringLiteral("0"));
}

TEST_F(CabeceraFactura, PreticketSinNumeroDescuentoYHuespedDeHotel)
{
    // The mark alone does not remove the number; the printer must also be told that it prints a
    // pre-ticket. The last check prints the same value with false and gets A/123 back.
    d.preticketSinNumero = true;
    d.descuento = 10;
    // Amounts are held in hundredths: 123450 prints as 1.234,50, with the minus sign added by the
    // header.
    d.importeDescuento = 123450;
    d.huesped = HuespedDocumento{QStringLiteral("12"), QStringLiteral("ANA"), QString(), QStringLiteral("12345678Z")};
    const QStringList textos = dibuja(true);
    EXPECT_EQ(textos[0], QStringLiteral("COMPROBANTE"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Cliente: ANA")));
    // A room charge takes over the customer's rows: the guest's name goes to NOMBRE and the room,
    // not an address, to DIRECCION.
    EXPECT_TRUE(textos.contains(QStringLiteral("Dir: Traspaso a la Habitación 12")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Dto. 10%  -1.234,50 €")));
    // Printed as the document it is, the same value keeps its number.
    EXPECT_EQ(dibuja(false)[0], QStringLiteral("Ticket: A/123"));
}

// The print globals no longer speak for the document: a header prints the
// value alone, whatever an earlier print left in them.
TEST_F(CabeceraFactura, LosDatosDeImpresionNoCuentanSinElValor)
{
    // Each of these values would change the output if it were read: the number would become
    // COMPROBANTE, the customer ANA and the operator OTRO.
    auto &doc = t->state<DocumentoImpreso>();
    doc.PreticketSinNumero = true;
    doc.NombreOperadorDocumento = QStringLiteral("OTRO");
    doc.DniClienteHotel = QStringLiteral("12345678Z");
    doc.ClienteHotel = QStringLiteral("ANA");
    // Appended last, so the number keeps index 0.
    t->state<FormatoFactura>().Factura.Cabecera.append(campo("OPERADOR", 10, "Atiende:"));
    d.nombreOperador = QStringLiteral("LUIS");
    // Called as a pre-ticket although d.preticketSinNumero is false, so the number must still
    // print: the mark is taken from the value and not from the global set above.
    const QStringList textos = dibuja(true);
    EXPECT_EQ(textos[0], QStringLiteral("Ticket: A/123"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Cliente: ")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Atiende: LUIS")));
}

// The e-mail invoice's header: the number under the name of the kind
// letter of the document's code, a budget's number after "Presupuesto ",
// the pre-ticket text only on a pre-ticket; and no barcode is left asked
// for by an earlier receipt.
TEST_F(CabeceraFactura, CabeceraDelCorreoConSuNumeroYSinCodigoDeBarras)
{
    // The e-mail header has a layout of its own, Email.Cabecera; the Factura layout from SetUp
    // stays filled but adds no text here.
    t->state<FormatoFactura>().Email.Cabecera = {campo("NDOCUMENTO", 1)};
    // The second case has the mark without being a pre-ticket and keeps its number. The budget has
    // no series, so its text has neither series nor slash, and the zeros on the left go:
    // 0000000000012 becomes 12.
    const struct {
        ClaseDocumento clase;
        const char *serie;
        const char *numero;
        bool sinNumero, esPreticket;
        const char *esperado;
    } casos[] = {
        {ClaseDocumento::Ticket, "A", "0000000000123", false, false, "Ticket: A/123"},
        {ClaseDocumento::Factura, "1", "0000000000123", true, false, "Factura: 1/123"},
        {ClaseDocumento::Ticket, "A", "0000000000123", true, true, "COMPROBANTE"},
        {ClaseDocumento::Presupuesto, "", "0000000000012", false, false, "Presupuesto 12"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        d.clase = c.clase;
        d.serie = QString::fromLatin1(c.serie);
        d.numero = QString::fromLatin1(c.numero);
        d.preticketSinNumero = c.sinNumero;
        // Raised again on each pass because the previous header has already lowered it; otherwise
        // the last check would pass without proving anything.
        t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras = true;
        test::PaginaPrueba p;
        ImprimeCabeceraFacturaEmail(t.app(), p.sup(), d, c.esPreticket);
        EXPECT_EQ(p.sup().textos(), QStringList{QString::fromUtf8(c.esperado)});
        EXPECT_FALSE(t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras);
    }
}

TEST_F(CabeceraFactura, LaAnulacionSoloEnLaPrimeraPaginaYSinCambiarElDocumento)
{
    // The printed reference drops the two leading letters and the zeros: TA0000000000057 gives 57.
    d.anula = QStringLiteral("TA0000000000057");
    segundaPagina = true;
    const QStringList textos = dibuja();
    // The list holds the texts of both pages, so a count of 1 means the second header did not
    // repeat it.
    EXPECT_EQ(textos.count(QStringLiteral("Anulación Doc.57")), 1);
    // The second header must not be silenced by clearing the field, since the caller's document
    // would lose its reference.
    EXPECT_EQ(d.anula, QStringLiteral("TA0000000000057"));
}

TEST_F(CabeceraFactura, TextosDeVale)
{
    // The expiry is the document date plus the days: 1 March 2026 plus 15 is Monday 16 March. Zero
    // days means no expiry, not expiry on the same day. With letter T only the word VALE prints,
    // whatever the days, and without a voucher line the text is empty.
    const struct {
        const char *tipo;
        bool vale;
        int dias;
        const char *esperado;
    } casos[] = {{"A", true, 15, "VALE Este Vale caduca el lun 16/mar/2026"},
                 {"A", true, 0, "VALE Este Vale no tiene caducidad"},
                 {"T", true, 15, "VALE"},
                 {"T", false, 15, ""}};
    for (const auto &c : casos) {
        LineaDocumento l;
        // Article type D on a line is what makes the document a voucher; N stands for an ordinary
        // line.
        l.tipoArticulo = c.vale ? QStringLiteral("D") : QStringLiteral("N");
        d.lineas = {l};
        // The letter is converted to a class and dereferenced unchecked, so the table may only
        // hold letters that ClaseDeLetra knows.
        d.clase = *ClaseDeLetra(QString::fromLatin1(c.tipo));
        t->state<ParametrosDocumentos>().DiasDevolucion = short(c.dias);
        // Index 2 is the DOCANULA row, which shows the voucher text when the document annuls
        // nothing.
        EXPECT_EQ(dibuja()[2], QString::fromUtf8(c.esperado)) << c.tipo << c.dias;
    }
}

class CabeceraFacturaCliente : public test::AppTest {};

// The document carries only the customer code; name, tax number and town come from the Clientes
// row. The stored observation 'SIN OBSERVACIONES' counts as none, so that row is left out together
// with its label.
TEST_P(CabeceraFacturaCliente, LosDatosDelClienteDelDocumento)
{
    auto &c1 = t->state<DataEnvironment>().Connection1();
    c1.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni, Direccion, poblacion, provincia, "
                              "Observaciones) VALUES ('7', 'BAR LUIS', 'B123', 'Mayor 1', 'Irun', 'Gipuzkoa', "
                              "'SIN OBSERVACIONES')"));
    Documento d;
    d.cliente = QStringLiteral("7");
    t->state<FormatoFactura>().Factura.Cabecera = {campo("NOMBRE", 1, "Cliente:"), campo("DNI", 2, "NIF:"),
                                                   campo("POBLACION", 3, "Pob.:"), campo("OBSERVACIONES", 4, "Obs:")};
    test::PaginaPrueba p;
    ImprimeCabeceraFactura(t.app(), p.sup(), d, false);
    EXPECT_EQ(p.sup().textos(), (QStringList{QStringLiteral("Cliente: BAR LUIS"), QStringLiteral("NIF: B123"),
                                             QStringLiteral("Pob.: Irun (Gipuzkoa)")}));
}

// Supplies the parameters of the suite; a TEST_P body does not run without an instantiation.
TPV_ENGINE_TEST_SUITE(CabeceraFacturaCliente);

// The headers of a document printed from its stored record: the annulment's
// and the saved document's, for a customer and for none.
class CabeceraGuardada : public test::AppTest {};

// The annulment keeps the zeros of the number and leaves out the province, the observations and
// the customer's discount. The saved document trims the number, adds those rows and prints a
// discount of 0 when the customer has none. TIPODOCUMENTO draws nothing in either.
TEST_P(CabeceraGuardada, AnulacionYDocumentoGuardadoDifierenEnSusCampos)
{
    auto &c1 = t->state<DataEnvironment>().Connection1();
    c1.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Descuento, poblacion, provincia, Observaciones) "
                              "VALUES ('7', 'BAR LUIS', 12.5, 'Irun', 'Gipuzkoa', 'Terraza')"));
    c1.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, poblacion) VALUES ('8', 'ANA', 'Hondarribia')"));
    Documento d;
    d.clase = ClaseDocumento::Factura;
    d.serie = QStringLiteral("1");
    d.numero = QStringLiteral("0000000000123");
    // The mark and the guest are set so that both headers can be seen to ignore them: the number
    // prints in every case and HUESPED in none.
    d.preticketSinNumero = true;
    d.huesped = HuespedDocumento{QStringLiteral("12"), QStringLiteral("HUESPED"), QString(), QStringLiteral("12345678Z")};
    t->state<FormatoFactura>().Factura.Cabecera = {
        campo("NDOCUMENTO", 1), campo("DESCUENTO", 2, "Dto."), campo("POBLACION", 3, "Pob.:"),
        campo("OBSERVACIONES", 4, "Obs:"), campo("TIPODOCUMENTO", 5, "Tipo"), campo("NOMBRE", 6, "Cliente:")};
    const struct {
        const char *cliente;
        bool anulacion;
        QStringList esperado;
    } casos[] = {
        {"7", true, {"Factura: 1/0000000000123", "Pob.: Irun", "Cliente: BAR LUIS"}},
        {"7", false, {"Factura: 1/123", "Dto. 12,5", "Pob.: Irun (Gipuzkoa)", "Obs: Terraza", "Cliente: BAR LUIS"}},
        {"8", false, {"Factura: 1/123", "Dto. 0", "Pob.: Hondarribia", "Cliente: ANA"}},
        // No customer: the labels alone, never the hotel guest.
        {"0", true, {"Factura: 1/0000000000123", "Pob.: ", "Cliente: "}},
        {"0", false, {"Factura: 1/123", "Dto. 0", "Pob.: ", "Cliente: "}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + (c.anulacion ? " anulacion" : " guardado"));
        d.cliente = QString::fromLatin1(c.cliente);
        t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras = true;
        test::PaginaPrueba p;
        if (c.anulacion)
            ImprimeCabeceraFacturaTicketBai(t.app(), p.sup(), d);
        else
            ImprimeCabeceraFacturaGuardada(t.app(), p.sup(), d);
        EXPECT_EQ(p.sup().textos(), c.esperado);
        EXPECT_FALSE(t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras);
    }
    // Under certified invoicing: the series its record declares.
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    // An invoice of series A is declared as FA under certified invoicing, and only the series
    // changes: the annulment still keeps the zeros and the saved document still trims them.
    d.serie = QStringLiteral("A");
    for (bool anulacion : {true, false}) {
        test::PaginaPrueba p;
        if (anulacion)
            ImprimeCabeceraFacturaTicketBai(t.app(), p.sup(), d);
        else
            ImprimeCabeceraFacturaGuardada(t.app(), p.sup(), d);
        // value(0) gives an empty string if nothing was drawn, so a missing header fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(p.sup().textos().value(0),
                  anulacion ? QStringLiteral("Factura: FA/0000000000123") : QStringLiteral("Factura: FA/123"));
    }
    // The state is shared by the whole test, so the flag and the series go back before the next
    // check.
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = false;
    d.serie = QStringLiteral("1");
    // The annulment shows a document discount, when there is one.
    d.descuento = 10;
    // In hundredths, 1,50. The check below compares only the start of the text, up to the minus
    // sign, and not how the amount is written.
    d.importeDescuento = 150;
    test::PaginaPrueba p;
    ImprimeCabeceraFacturaTicketBai(t.app(), p.sup(), d);
    EXPECT_TRUE(p.sup().textos().value(1).startsWith(QStringLiteral("Dto. 10%  -"))) << p.sup().textos().join(u'|').toStdString();
}

TPV_ENGINE_TEST_SUITE(CabeceraGuardada);

// A stored ticket read back names its operator; printed as the document in
// progress it carries the room charge's guest and, as a pre-ticket, the
// mark that leaves it without number.
class CabeceraDocumentoLeido : public test::AppTest
{
};

// The ticket goes through the database first, so the operator's name has to come from code 4 in
// Operadores; d itself never holds a name.
TEST_P(CabeceraDocumentoLeido, OperadorHuespedYPreticketDelValorLeido)
{
    auto &c1 = t->state<DataEnvironment>().Connection1();
    c1.execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre) VALUES ('4', 'LUIS')"));
    Documento d;
    d.serie = QStringLiteral("A");
    d.caja = QStringLiteral("1");
    d.fecha = QDateTime(QDate(2026, 3, 1), QTime(14, 30));
    d.operador = QStringLiteral("4");
    d.lineas << test::LineaDocumentoDe(QStringLiteral("CAFE"), QStringLiteral("Café"), 1, 150, 10);
    // The payment equals the single line, 150 hundredths, so the stored ticket is fully paid.
    d.pagos << PagoDocumento{QStringLiteral("CON"), 150};
    // No number was given; saving assigns it, and as the first ticket of series A it prints as A/1
    // below.
    const QString codigo = GrabaDocumento(t.app(), d).codigo;
    const std::optional<Documento> leido = LeeDocumento(t.app(), codigo);
    // Stops the test here, because the optional is dereferenced from the next line on.
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->nombreOperador, QStringLiteral("LUIS"));
    EXPECT_FALSE(leido->huesped.Hay());
    EXPECT_FALSE(leido->preticketSinNumero);

    t->state<FormatoFactura>().Factura.Cabecera = {campo("NDOCUMENTO", 1), campo("OPERADOR", 2, "Atiende:"),
                                                   campo("NOMBRE", 3, "Cliente:"), campo("DIRECCION", 4, "Dir:")};
    // Takes the document as a parameter so that the value read back and the one built from the
    // print state go through the same layout.
    const auto dibuja = [&](const Documento &v, bool esPreticket) {
        test::PaginaPrueba p;
        ImprimeCabeceraFactura(t.app(), p.sup(), v, esPreticket);
        return p.sup().textos();
    };
    EXPECT_EQ(dibuja(*leido, false), (QStringList{QStringLiteral("Ticket: A/1"), QStringLiteral("Atiende: LUIS"),
                                                  QStringLiteral("Cliente: "), QStringLiteral("Dir: ")}));

    // CodigoDocumento tells DocumentoEnImpresion which stored ticket to load. The guest and the
    // pre-ticket mark are copied from here into the value, while OTRO must lose to the name stored
    // for the operator.
    auto &doc = t->state<DocumentoImpreso>();
    doc.CodigoDocumento = codigo;
    doc.NombreOperadorDocumento = QStringLiteral("OTRO");
    doc.PreticketSinNumero = true;
    doc.HabitacionHotel = QStringLiteral("105");
    doc.ClienteHotel = QStringLiteral("EVA");
    doc.ApellidosClienteHotel = QStringLiteral("RUIZ");
    doc.DniClienteHotel = QStringLiteral("12345678Z");
    const Documento enImpresion = DocumentoEnImpresion(t.app(), true);
    EXPECT_EQ(enImpresion.nombreOperador, QStringLiteral("LUIS"));
    EXPECT_EQ(enImpresion.huesped, (HuespedDocumento{QStringLiteral("105"), QStringLiteral("EVA"),
                                                     QStringLiteral("RUIZ"), QStringLiteral("12345678Z")}));
    EXPECT_TRUE(enImpresion.preticketSinNumero);
    // The guest's surname travels in the value but is not printed: NOMBRE shows EVA alone.
    EXPECT_EQ(dibuja(enImpresion, true),
              (QStringList{QStringLiteral("COMPROBANTE"), QStringLiteral("Atiende: LUIS"), QStringLiteral("Cliente: EVA"),
                           QStringLiteral("Dir: Traspaso a la Habitación 105")}));
}

TPV_ENGINE_TEST_SUITE(CabeceraDocumentoLeido);

} // namespace
} // namespace tpv
