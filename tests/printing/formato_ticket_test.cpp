#include "printing/bloques_documento.h"

#include "core/documento.h"
#include "printing/cabecera_factura.h"
#include "printing/definicion_ticket.h"
#include "printing/imprimir_documento.h"

#include "state/ajustes_impresoras.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/formato_factura.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "support/golden.h"
#include "support/test_app.h"
#include "pagina_prueba.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

using Elemento = SuperficiePagina::Elemento;

CampoFormato campoTicket(const char *tipo, double fila, const char *texto = "", double columna = 1)
{
    return test::CampoPrueba(tipo, columna, fila, texto);
}

LineaDocumento lineaValor(Centimos importe, double tipoIva)
{
    LineaDocumento l;
    l.cantidad = 1;
    l.importe = importe;
    l.tipoIva = tipoIva;
    return l;
}

LineaTicket lineaTicket(const char *descripcion, double cantidad, double punitario, const char *tipo = "", double iva = 0)
{
    LineaTicket l;
    l.IvaArticulo = iva;
    l.Descripcion = QString::fromUtf8(descripcion);
    l.Cantidad = cantidad;
    l.Punitario = punitario;
    l.Precio = cantidad * punitario;
    l.TipoArticulo = QString::fromLatin1(tipo);
    return l;
}

// The texts drawn, one a line: top and left in twips, then the text.
QByteArray volcado(test::PaginaPrueba &p)
{
    QByteArray v;
    for (const Elemento &e : p.elementos())
        if (e.tipo == Elemento::Texto)
            v += QByteArray::number(qRound(e.twips.top())) + ' ' + QByteArray::number(qRound(e.twips.left())) + '|'
                 + e.texto.toUtf8() + '\n';
    return v;
}

class FormatoTicket : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &doc = t->state<DocumentoImpreso>();
        doc.TipoDocumentoImpreso = QStringLiteral("T");
        doc.CodigoDocumento = QStringLiteral("TA0000000000123");
        doc.NumeroDocumentoImpreso = QStringLiteral("0000000000123");
        doc.FechaDocumento = QStringLiteral("01/03/26");
        doc.HoraDocumento = QStringLiteral("14:05:33");
        d.clase = ClaseDocumento::Ticket;
        d.serie = QStringLiteral("A");
        d.numero = QStringLiteral("0000000000123");
        d.fecha = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 33));
        auto &defs = t->state<TextosTicket>().DefinicionesTicket;
        defs[0].Texto = QStringLiteral("BAR DEMO");
        defs[1].Texto = QStringLiteral("CIF B00000000");
        t->state<FormatoFactura>().Ticket.Cabecera = {
            campoTicket("CABECERA1", 0, "BAR DEMO"), campoTicket("CABECERA2", 0, "CIF B00000000"),
            campoTicket("CABECERA2", 0, "repetida"), campoTicket("CABECERA3", 0, "apagada"),
            campoTicket("NDOCUMENTO", 1), campoTicket("FECHA", 1.5, "Fecha:"), campoTicket("NOMBRE", 2, "Cliente:"),
            campoTicket("DOCANULA", 2.5), campoTicket("CABECERAX", 9, "no se dibuja")};
        t->state<FormatoFactura>().Ticket.AnchoPapel = 7;

        t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO"), 1.4},
                                                    GrupoIva{21, QStringLiteral("GENERAL"), 5.2}};
        // 11,00 at 10 % and 24,20 at 21 %: bases 10,00 and 20,00.
        d.lineas = {lineaValor(2420, 21), lineaValor(1100, 10)};
        t->state<FormatoFactura>().Ticket.Pie = {campoTicket("PIE1", 0, "Gracias por su visita"),
                                                 campoTicket("TOTAL", 2, "EUR", 4), campoTicket("BASE", 3, "Base"),
                                                 campoTicket("FORMAPAGO", 4), campoTicket("ENTREGADO", 5, "EUR"),
                                                 campoTicket("PIE2", 0, "sin linea")};
    }

    // The rows (cm) of the texts equal to `texto`.
    QList<double> filas(const QString &texto) const
    {
        QList<double> out;
        for (const Elemento &e : p.elementos())
            if (e.tipo == Elemento::Texto && e.texto == texto)
                out << e.twips.top() / 567;
        return out;
    }

    test::TestApp t;
    test::PaginaPrueba p;
    Documento d;
};

// The header lines switched on by the ticket definition stack from the
// top, each as high as its text; the other fields follow as one group
// whose highest field is 0.5 cm under them.
TEST_F(FormatoTicket, LaCabeceraBajaBajoSusLineasYMarcaDondeEmpiezanLasLineas)
{
    t->state<ParametrosDocumentos>().ImprimeHora = true;
    d.anula = QStringLiteral("TA0000000000057");
    t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras = true;
    ImprimeCabeceraFormatoTicket(t.app(), p.sup(), d, false);

    ASSERT_EQ(filas(QStringLiteral("BAR DEMO")), QList<double>{0});
    const QList<double> segunda = filas(QStringLiteral("CIF B00000000"));
    ASSERT_EQ(segunda.size(), 1);
    EXPECT_GT(segunda[0], 0);
    EXPECT_TRUE(filas(QStringLiteral("repetida")).isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("apagada")).isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("no se dibuja")).isEmpty());

    // Header line 2 ends where the group starts, less 0.5 cm, plus 1 cm to
    // the highest field (its own row 1 over the base row 0).
    const double numero = filas(QStringLiteral("Ticket: A/123")).value(0, -1);
    EXPECT_NEAR(numero, 2 * segunda[0] + 0.5, 0.01);
    EXPECT_NEAR(filas(QStringLiteral("Fecha: 01/03/26 14:05")).value(0, -1), numero + 0.5, 0.001);
    EXPECT_NEAR(filas(QStringLiteral("Anulación Doc.57")).value(0, -1), numero + 1.5, 0.001);
    // The lowest row is the stray "CABECERAX" field's (9 − 0 + offset).
    EXPECT_NEAR(t->state<EstadoBloquesImpresion>().AltoCabeceraFactura, numero + 8 + 0.5, 0.001);
    EXPECT_FALSE(t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras);
}

// With neither logo nor header lines the highest field lands at 0.5 cm; a
// logo reserves its height; a document that annuls none draws no
// annulment text.
TEST_F(FormatoTicket, SinLineasNiLogoElPrimerCampoQuedaAMedioCentimetro)
{
    struct Caso {
        const char *nombre;
        double logo;  // below 0: no logo field
        double fila;
        double alto;  // the logo's own row 5, moved with the group, is the lowest
    };
    for (const Caso &c : {Caso{"sin logo", -1, 0.5, 2}, Caso{"logo de 2,5 cm", 2.5, 3, 7.5},
                          Caso{"logo a su tamaño", 0, 0.5, 5}}) {
        SCOPED_TRACE(c.nombre);
        test::PaginaPrueba pagina;
        for (auto &d : t->state<TextosTicket>().DefinicionesTicket)
            d.Texto.clear();
        auto &cabecera = t->state<FormatoFactura>().Ticket.Cabecera;
        cabecera = {campoTicket("NDOCUMENTO", 1), campoTicket("DOCANULA", 2)};
        if (c.logo >= 0) {
            CampoFormato logo = campoTicket("LOGO", 5, "no-existe.bmp", 3);
            logo.Tamano = c.logo;
            cabecera.prepend(logo);
        }
        ImprimeCabeceraFormatoTicket(t.app(), pagina.sup(), d, false);
        ASSERT_NE(pagina.texto(QStringLiteral("Ticket: A/123")), nullptr);
        EXPECT_NEAR(pagina.texto(QStringLiteral("Ticket: A/123"))->twips.top() / 567, c.fila, 0.001);
        EXPECT_EQ(pagina.sup().textos(), QStringList{QStringLiteral("Ticket: A/123")});
        EXPECT_NEAR(t->state<EstadoBloquesImpresion>().AltoCabeceraFactura, c.alto, 0.001);
    }
}

// The footer floats 1 cm under the lines; the breakdown gives each rate's
// own base; the footer lines come last, switched on by the definition.
TEST_F(FormatoTicket, ElPieFlotaBajoLasLineasConLaBaseDeCadaTipo)
{
    auto &doc = t->state<DocumentoImpreso>();
    doc.FormaPagoDocumento = QStringLiteral("CON");
    doc.EntregadoDocumento = 5000;
    doc.CambioDocumento = 1480;
    t->state<EstadoBloquesImpresion>().FilaImpresionActual = 10;
    const double fin = ImprimeTotalesTicket(t.app(), p.sup(), d, true, false);

    EXPECT_EQ(filas(QStringLiteral("35,20 EUR")), QList<double>{11});
    EXPECT_EQ(filas(QStringLiteral("10,00 Base")), QList<double>{12});
    EXPECT_EQ(filas(QStringLiteral("20,00 Base")), QList<double>{12.5});
    EXPECT_EQ(filas(QStringLiteral("Entregado 50,00 EUR Devolución : 14,80 EUR")), QList<double>{14});
    // The footer lines start on the row under the last field.
    EXPECT_EQ(filas(QStringLiteral("Gracias por su visita")), QList<double>{14.5});
    ASSERT_EQ(filas(QStringLiteral("sin linea")).size(), 1);
    EXPECT_GT(filas(QStringLiteral("sin linea"))[0], 14.5);
    EXPECT_GT(fin, 14);
    EXPECT_EQ(doc.ImporteDocumento, 3520);
}

TEST_F(FormatoTicket, UnPreticketQuedaPendienteDePagoYSinEntregadoNoHayDevolucion)
{
    auto &doc = t->state<DocumentoImpreso>();
    doc.FormaPagoDocumento = QStringLiteral("CON");
    doc.EntregadoDocumento.reset();
    t->state<TextosTicket>().DefinicionesTicket[1].Texto.clear();
    ImprimeTotalesTicket(t.app(), p.sup(), d, true, true);
    const QStringList textos = p.sup().textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Pendiente de pago")));
    EXPECT_FALSE(textos.contains(QStringLiteral("CON")));
    EXPECT_FALSE(textos.contains(QStringLiteral("sin linea")));
    for (const QString &texto : textos)
        EXPECT_FALSE(texto.startsWith(QLatin1String("Entregado"))) << texto.toStdString();
}

// A delivery note with voucher lines tells the voucher's validity and ends
// with its barcode; with the gift-ticket line only the barcode; a document
// numbered "0" gets none.
TEST_F(FormatoTicket, UnValeDiceSuValidezYLlevaElCodigoDeBarras)
{
    struct Caso {
        const char *nombre;
        bool regalo;
        const char *numero;
        bool validez;
        bool codigo;
    };
    t->state<ParametrosDocumentos>().DiasDevolucion = 0;
    for (const Caso &c : {Caso{"vale", false, "0000000000007", true, true}, Caso{"regalo", true, "0000000000007", false, true},
                          Caso{"sin numero", false, "0", true, false}}) {
        SCOPED_TRACE(c.nombre);
        test::PaginaPrueba pagina;
        auto &doc = t->state<DocumentoImpreso>();
        doc.TipoDocumentoImpreso = QStringLiteral("A");
        doc.NumeroDocumentoImpreso = QString::fromLatin1(c.numero);
        t->state<EstadoBloquesImpresion>().ImprimirCodigoBarras = false;
        QList<LineaTicket> lineas{LineaTicket{}, lineaTicket("VALE", 1, -5, "D")};
        if (c.regalo)
            lineas << lineaTicket(t->state<ParametrosDocumentos>().TextoTicketRegalo.toUtf8().constData(), 1, 0);
        t->state<EstadoLineasImpresion>().LineasImprimir = lineas;
        d.clase = ClaseDocumento::Albaran;
        d.lineas = {lineaValor(-500, 10)};
        ImprimeTotalesTicket(t.app(), pagina.sup(), d, true, false);
        EXPECT_EQ(pagina.texto(QStringLiteral("Este Vale no tiene caducidad")) != nullptr, c.validez);
        const bool imagen = std::any_of(pagina.elementos().begin(), pagina.elementos().end(),
                                        [](const Elemento &e) { return e.tipo == Elemento::Imagen; });
        EXPECT_EQ(imagen, c.codigo);
    }
}

// The whole document on a ticket-size page printer: a till whose receipts
// go through page printers gives the layout to the printer whose name
// holds the keyword, to every one when no keyword is set; any other till
// never uses it, whatever the name.
TEST_F(FormatoTicket, ElDocumentoEnteroEnLaImpresoraDeTamanoTicket)
{
    auto &ajustes = t->state<AjustesImpresoras>();
    struct Caso {
        bool defWindows;
        const char *clave, *impresora;
        bool ticket;
    };
    for (const Caso &c : {Caso{true, "tickets", "BARRA TICKETS 80", true}, Caso{true, "tickets", "OFICINA", false},
                          Caso{true, "", "OFICINA", true}, Caso{false, "tickets", "BARRA TICKETS 80", false},
                          Caso{false, "", "OFICINA", false}}) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.impresora + (c.defWindows ? " S" : " N"));
        ajustes.TicketDefWindows = c.defWindows;
        ajustes.NombreTicketWin2 = QString::fromLatin1(c.clave);
        EXPECT_EQ(EsPaginaFormatoTicket(t.app(), QString::fromLatin1(c.impresora)), c.ticket);
    }

    auto &doc = t->state<DocumentoImpreso>();
    doc.FormaPagoDocumento = QStringLiteral("CON");
    doc.EntregadoDocumento = 4000;
    doc.CambioDocumento = 580;
    t->state<FormatoFactura>().Ticket.Documento = {campoTicket("CANTIDAD", 0, "", 0.2), campoTicket("DESCRIPCION", 0, "", 1),
                                                   campoTicket("IMPORTE", 0, "", 5)};
    t->state<FormatoFactura>().Ticket.AltoCuerpo = 1;
    t->state<FormatoFactura>().Ticket.Cabecera.removeLast();  // the stray "CABECERAX"
    // The document being printed, made of the lines as listed.
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, lineaTicket("Café", 2, 1.5, "", 10),
                                                        lineaTicket("Bocadillo", 1, 5, "", 10),
                                                        lineaTicket("Menú", 1, 26.2, "", 21)};
    DibujaDocumentoFormatoTicket(t.app(), p.sup(), true, false);
    EXPECT_EQ(p.saltos, 0);
    EXPECT_TRUE(test::matchesGolden(volcado(p), QStringLiteral("formato_ticket/pagina.txt")));
}

// Article names of 30 characters print whole on the ticket-size page, the
// rest on the next row, clear of the amount's column.
TEST_F(FormatoTicket, LosNombresLargosSeImprimenEnterosEnLaPagina)
{
    t->state<FormatoFactura>().Ticket.Documento = {campoTicket("CANTIDAD", 0, "", 0.2), campoTicket("DESCRIPCION", 0, "", 1),
                                                   campoTicket("IMPORTE", 0, "", 5)};
    t->state<FormatoFactura>().Ticket.AltoCuerpo = 1;
    t->state<FormatoFactura>().Ticket.Cabecera.removeLast();
    t->state<EstadoLineasImpresion>().LineasImprimir = {
        LineaTicket{}, lineaTicket("Pastel de PLÁTANO con nata, 1ª", 1, 4.5, "", 10),
        lineaTicket("Ración de croquetas caseras 1ª", 10, 1.2, "", 10), lineaTicket("Café", 2, 1.5, "", 10)};
    DibujaDocumentoFormatoTicket(t.app(), p.sup(), true, false);
    const QByteArray texto = volcado(p);
    for (const char *pieza : {"1ª", "caseras", "Café"})
        EXPECT_TRUE(texto.contains(pieza)) << pieza;
    EXPECT_TRUE(test::matchesGolden(texto, QStringLiteral("nombre_largo/pagina.txt")));
}

} // namespace
} // namespace tpv
