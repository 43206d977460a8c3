// The whole sales ticket as a raw spooler job, byte for byte.
#include "printing/ticket_spool.h"
#include "printing/fichero_opos.h"
#include "printing/ticket_opos.h"
#include "state/grupos_impresion.h"
#include "state/rutas_opos.h"
#include "printing/esc_pos.h"
#include "printing/agrupa_lineas.h"
#include "printing/ticket_estrecho.h"

#include "impresora_prueba.h"
#include "printing/definicion_ticket.h"
#include "state/documento_impreso.h"
#include "printing/documento_guardado.h"

#include "core/documentos_venta.h"
#include "support/cabecera_ticket.h"
#include "support/test_database.h"

#include "core/mensajes.h"
#include "state/lineas_impresion.h"
#include "state/totales_venta.h"
#include "state/catalogo_cobros.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"
#include "state/catalogo_mesas.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "state/parametros_cierre.h"
#include "state/parametros_pantalla_ventas.h"
#include "entrada_ticket.h"
#include "support/golden.h"
#include "support/texto_pdf.h"
#include "printing/impresora_pdf.h"
#include "printing/rollo_pdf.h"
#include "printing/bloques_documento.h"
#include "state/formato_factura.h"
#include "core/documento.h"
#include "pagina_prueba.h"

#include "printing/impresoras_sistema.h"
#include "printing/qr_zapper_impreso.h"
#include "services/qr_recibo.h"
#include "state/dimensiones_qr_zapper.h"
#include "state/estado_facturacion_certificada.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tpv {
namespace {

class TicketSpoolTest : public ::testing::Test
{
protected:
    // The ticket of a golden case's input; how it is printed.
    test::ImpresionTicket carga(const char *caso) { return test::CargaTicket(p.app(), test::EntradaGolden(QLatin1String(caso))); }

    QByteArray imprime(bool ivaIncluido, bool esPreticket)
    {
        return p.trabajoSpool([&](App &a) { ImprimeTicketSpool(a, ivaIncluido, esPreticket, p.ruta()); });
    }

    test::ImpresoraPrueba p;
};

// The spooler's golden cases, each from its input: a paid ticket with prices
// including VAT; a delivery note without VAT with a discount, a surcharge, a
// voucher and the return days.
class CasoTicketSpool : public TicketSpoolTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(CasoTicketSpool, PrintsTheCaseOutput)
{
    const test::ImpresionTicket i = carga(GetParam());
    EXPECT_TRUE(test::matchesGolden(imprime(i.IvaIncluido, i.Preticket), QLatin1String(GetParam()) + QStringLiteral("/spool.prn")));
    const auto &lineas = p.app().state<EstadoLineasImpresion>().LineasImprimir;
    EXPECT_EQ(lineas[4].TipoArticulo, QStringLiteral("P"));  // a menu dish without amount stays unprinted
    // The time was printed after the date; the document keeps its date.
    EXPECT_EQ(p.app().state<DocumentoImpreso>().FechaDocumento, QStringLiteral("05/03/24"));
}

INSTANTIATE_TEST_SUITE_P(Golden, CasoTicketSpool, ::testing::Values("ticket_iva_incluido", "albaran_sin_iva"));

// Article names of 30 characters print whole, the rest on the next row.
TEST_F(TicketSpoolTest, LongArticleNamesPrintWhole)
{
    const test::ImpresionTicket i = carga("nombre_largo");
    EXPECT_TRUE(test::matchesGolden(imprime(i.IvaIncluido, i.Preticket), QStringLiteral("nombre_largo/spool.prn")));
    // The PDF printer's roll is that receipt drawn: the same whole names.
    ASSERT_TRUE(ImprimeTicketRolloPdf(p.app(), i.IvaIncluido, i.Preticket));
    const QDir dir(CarpetaImpresionesPdf(p.app()));
    const QStringList pdfs = dir.entryList({QStringLiteral("*_Ticket.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = test::TextoPdf(dir.filePath(pdfs.first()));
    for (const char *pieza : {"1ª", "croquetas caseras", "Rioja crian"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(pieza))) << pieza << "\n" << texto.toStdString();
    EXPECT_TRUE(test::matchesGolden(texto.toUtf8(), QStringLiteral("nombre_largo/pdf.txt")));
}

// The receipt prints from the document value and the request made at the
// print alone: with the print state gone it is the golden job, and the
// request keeps the guest charged and the entry tickets.
TEST_F(TicketSpoolTest, TheReceiptPrintsFromTheDocumentAndItsRequestAlone)
{
    const auto imprimeSinEstado = [&](const test::ImpresionTicket &i) {
        return p.trabajoSpool([&](App &a) {
            Documento d = DocumentoEnImpresion(a, i.IvaIncluido);
            AgrupaLineasDocumento(a, d);
            const OpcionesTicketEstrecho o = OpcionesEnImpresion(a, i.Preticket);
            test::BorraEstadoImpresion(a);
            ImprimeTicketSpool(a, d, o, p.ruta());
        });
    };
    EXPECT_TRUE(test::matchesGolden(imprimeSinEstado(carga("ticket_iva_incluido")),
                                    QStringLiteral("ticket_iva_incluido/spool.prn")));

    const test::ImpresionTicket i = carga("ticket_iva_incluido");
    test::CargaPeticionCompleta(p.app());
    test::CompruebaPeticionCompleta(imprimeSinEstado(i));
}

// A description longer than its columns goes on below, whole: its amounts
// stay on its first row and what tells it apart ("1ª") is printed.
TEST_F(TicketSpoolTest, ALongDescriptionGoesOnBelowWhole)
{
    const test::ImpresionTicket i = carga("ticket_iva_incluido");
    p.app().state<EstadoLineasImpresion>().LineasImprimir[6].Descripcion = QStringLiteral("CROQUETAS CASERAS DE JAMÓN 1ª");
    const QByteArray job = imprime(i.IvaIncluido, false);
    EXPECT_TRUE(job.contains("1 CROQUETAS CASERAS       2,80      2,80\r\n")) << job.constData();
    EXPECT_TRUE(job.contains("    DE JAM\xe0N 1\xa6\r\n")) << job.constData();
}

// The payment lines under the totals follow the document and how it was
// paid: the case's paid ticket (10,00 handed over, 2,10 change) or paid
// delivery note, each changed in one way.
TEST_F(TicketSpoolTest, ThePaymentLinesFollowHowTheDocumentWasPaid)
{
    const struct {
        const char *nombre;
        const char *caso;
        bool preticket;
        std::function<void(App &)> cambia;
        std::vector<const char *> lleva, noLleva;
    } casos[] = {
        {"a pre-ticket", "ticket_iva_incluido", true,
         [](App &a) { a.state<DocumentoImpreso>().FormaPagoDocumento = QStringLiteral("Forma de cobro CREDITO"); },
         {}, {"Pagado", "Devoluci", "CREDITO"}},
        {"on credit", "ticket_iva_incluido", false,
         [](App &a) { a.state<DocumentoImpreso>().FormaPagoDocumento = QStringLiteral("Forma de cobro CREDITO"); },
         {"Forma de cobro CREDITO"}, {"Pagado", "Devoluci"}},
        {"the cash machine took it", "ticket_iva_incluido", false,
         [](App &a) { a.state<EstadoCajon>().ConCajonAuto = true; }, {}, {"Pagado", "Devoluci"}},
        {"the change left as a tip", "ticket_iva_incluido", false,
         [](App &a) { a.state<DocumentoImpreso>().CambioNoDevuelto = true; }, {"Pagado        10,00\r\n"}, {"Devoluci"}},
        {"no method named", "ticket_iva_incluido", false,
         [](App &a) { a.state<AjustesImpresion>().ImprimirFcobro = true; }, {"\r\nPendiente de Cobro\r\n"}, {}},
        {"a delivery note paid cash", "albaran_sin_iva", false,
         [](App &a) { a.state<DocumentoImpreso>().FormaPagoDocumento = QStringLiteral("Forma de cobro CONTADO"); },
         {}, {"CONTADO", "Pagado"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        p.app().state<DocumentoImpreso>().FormaPagoDocumento.clear();
        const test::ImpresionTicket i = carga(c.caso);
        c.cambia(p.app());
        const QByteArray job = imprime(i.IvaIncluido, c.preticket);
        for (const char *texto : c.lleva)
            EXPECT_TRUE(job.contains(texto)) << texto << "\n" << job.constData();
        for (const char *texto : c.noLleva)
            EXPECT_FALSE(job.contains(texto)) << texto << "\n" << job.constData();
        // Nothing handed over is printed again after a cash machine's payment.
        if (p.app().state<EstadoCajon>().ConCajonAuto) {
            EXPECT_FALSE(p.app().state<DocumentoImpreso>().ImprimirEntregado);
        }
        p.app().state<EstadoCajon>().ConCajonAuto = false;
        p.app().state<DocumentoImpreso>().CambioNoDevuelto = false;
        p.app().state<AjustesImpresion>().ImprimirFcobro = false;
    }
}

TEST_F(TicketSpoolTest, PreticketWithoutNumberAndWithoutPrices)
{
    carga("ticket_iva_incluido");
    App &a = p.app();
    auto &doc = a.state<DocumentoImpreso>();
    doc.CodigoDocumento = QStringLiteral("TA0");
    doc.SinValorar = true;
    doc.DocumentoAnulado.clear();
    a.state<TextosTicket>().LineasPreticket = {{QStringLiteral("PRETICKET"), QStringLiteral("No válido como factura"), false, false, false}};
    a.state<TextosTicket>().HayLineasPreticket = true;
    const QByteArray job = imprime(true, true);
    EXPECT_TRUE(job.contains("COMPROBANTE                     05/03/24\r\n")) << job.constData();
    EXPECT_TRUE(job.contains("2 CAF\x90 CON LECHE")) << job.constData();
    EXPECT_TRUE(job.contains("No v\xa0lido como factura")) << job.constData();
    EXPECT_FALSE(job.contains("Pagado"));
    EXPECT_FALSE(job.contains("TA0000"));
    for (const LineaTicket &l : a.state<EstadoLineasImpresion>().LineasImprimir)
        EXPECT_EQ(l.Precio, 0);
    EXPECT_FALSE(doc.SinValorar);
    EXPECT_EQ(doc.DocumentoAnulado, QStringLiteral("0"));
}

// The foot of the ticket: the foot rows, the entry tickets with the day
// they are valid for (a sale after midnight and before the end of the
// night is the night before's), the pre-ticket rows of a shop, and the end
// of the job: the blank lines before the cut. A ticket of own consumption
// prints none of the foot rows or entries, but still the shop's pre-ticket
// rows and the cut.
TEST_F(TicketSpoolTest, TheFootFollowsThePaymentTheEntriesAndTheShop)
{
    const struct {
        const char *nombre;
        const char *formaPago;
        const char *hora;
        bool tienda;
        int lineasFin;
        bool pie;          // "Gracias por su visita" and the entry block
        const char *dia;   // the entry tickets' validity day
    } casos[] = {
        {"de dia", "CON", "12:00", false, 2, true, "05"},
        {"de madrugada", "CON", "01:30", false, 2, true, "04"},
        {"al acabar la noche", "CON", "06:00", false, 0, true, "05"},
        {"consumo propio", "Forma de cobro CONSUMO PROPIO", "12:00", true, 2, false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        carga("ticket_iva_incluido");
        App &a = p.app();
        auto &doc = a.state<DocumentoImpreso>();
        doc.FormaPagoDocumento = QString::fromUtf8(c.formaPago);
        doc.HoraDocumento = QString::fromLatin1(c.hora);
        a.state<ParametrosCierre>().HoraFinNoche = QStringLiteral("6:00");
        a.state<AjustesImpresion>().ImprimeEntradas = true;
        a.state<AjustesImpresion>().LineasFinTicket = c.lineasFin;
        auto &lineas = a.state<EstadoLineasImpresion>().LineasImprimir;
        lineas[6].TipoArticulo = QStringLiteral("G");
        lineas[6].DescripcionTactil = QStringLiteral("ENTRADA");
        a.state<ParametrosPantallaVentas>().EsTienda = c.tienda;
        a.state<TextosTicket>().LineasPreticket = {
            {QStringLiteral("PRETICKET"), QStringLiteral("Vuelva pronto"), false, false, false}};
        a.state<TextosTicket>().HayLineasPreticket = true;

        const QByteArray job = imprime(true, false);

        EXPECT_EQ(job.contains("Gracias por su visita"), c.pie) << job.constData();
        EXPECT_EQ(job.contains("V A L I D O"), c.pie) << job.constData();
        if (c.pie) {
            const int desde = int(job.indexOf("V A L I D O"));
            EXPECT_TRUE(job.mid(desde).contains(QByteArray(" ") + c.dia + " ")) << job.mid(desde).constData();
        }
        EXPECT_EQ(job.contains("Vuelva pronto"), c.tienda) << job.constData();
        // The cut ends the job, after the ticket's own blank lines.
        QByteArray fin = "\r\n";
        for (int k = 0; k < c.lineasFin; ++k)
            fin += "\r\n";
        EXPECT_TRUE(job.endsWith(fin + "\x1bi\r\n")) << job.right(60).toHex().constData();
    }
}

TEST_F(TicketSpoolTest, AFailureClosesTheJob)
{
    // A customer cannot be read without a database: the print stops there
    // and the job is not left open.
    carga("ticket_iva_incluido");
    p.app().state<DocumentoImpreso>().ClienteDocumento = QStringLiteral("7");
    ASSERT_TRUE(OpenPrinter(p.app(), p.ruta()));
    EXPECT_ANY_THROW(ImprimeTicketSpool(p.app(), true, false, p.ruta()));
    EXPECT_FALSE(p.app().state<EstadoSpool>().HandleImpresora.isOpen());
}

TEST_F(TicketSpoolTest, APrinterThatCannotBeOpenedIsTold)
{
    QString aviso;
    p.t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = p.app().state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_FALSE(ImprimeDocumentoSpool(p.app(), QStringLiteral("TICKET_que_no_existe"), true, false));
    EXPECT_EQ(aviso, QStringLiteral("La impresora TICKET_que_no_existe no esta reconocida O DISPONIBLE"));
}

// A stored document prepared for the printers: its header, its lines, its
// two payment methods by name and the VAT breakdown of its lines.
class DocumentoGuardadoSpoolTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        p.t.connectMain(connectionString());
    }

    // Stores ticket TA9 of 11,00 (two BRAVAS at 10 % VAT), paid in cash
    // unless `pago` changes the header; returns the header.
    CabeceraVenta guardaTicket(const std::function<void(CabeceraVenta &)> &pago = {})
    {
        App &a = p.app();
        CabeceraVenta c = test::CabeceraTicketDe(9);
        c.Fecha = QDate(2024, 3, 5);
        c.Hora = QTime(21, 15);
        c.Importe = 1100;
        c.Mesa = QStringLiteral("5");
        c.Operador.clear();  // a ticket that names no operator
        if (pago)
            pago(c);
        GrabaCabeceraVentaSinZeta(a, c);
        LineaVenta v;
        v.Documento = c.Documento;
        v.Linea = 1;
        v.Cantidad = 2;
        v.CodigoArticulo = QStringLiteral("0303");
        v.Descripcion = QStringLiteral("BRAVAS");
        v.CodigoFamilia = QStringLiteral("03");
        v.Numerico = 1100;
        v.PUnitario = 5.5;
        v.IvaArticulo = 10;
        v.Caja = QStringLiteral("1");
        GrabaLineaVentaSinZeta(a, v);
        return c;
    }

    test::ImpresoraPrueba p;
};

// The annulment reference and the vouchers' validity each stand between
// rules. A sale keeps the block's closing rule and the rule over its column
// heading, so two rules follow either block; a copy prints one rule there.
// A copy of a ticket with vouchers, which prints no validity, draws the
// vouchers' rule and the heading's: two rules over the heading.
// A copy underlines the validity (a sale prints it in bold).
TEST_P(DocumentoGuardadoSpoolTest, TheAnnulmentAndTheVouchersAreFollowedByTheirRules)
{
    App &a = p.app();
    a.state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")}};
    const CabeceraVenta albaran = guardaTicket([](CabeceraVenta &c) {
        c.Tipo = QStringLiteral("A");
        c.Documento = QStringLiteral("AA0000000000009");
    });
    db().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Documento = ?, TipoArticulo = 'D'"), {albaran.Documento});
    const CabeceraVenta abono = guardaTicket([](CabeceraVenta &c) {
        c.Numero = QStringLiteral("11");
        c.Documento = QStringLiteral("TA0000000000011");
        c.DocumentoAnula = QStringLiteral("TA0000000000007");
        c.Rectificacion = QStringLiteral("A");
    });
    const CabeceraVenta conVales = guardaTicket([](CabeceraVenta &c) {
        c.Numero = QStringLiteral("12");
        c.Documento = QStringLiteral("TA0000000000012");
    });
    db().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET TipoArticulo = 'D' WHERE Documento = ?"),
                 {conVales.Documento});
    const auto esRegla = [](const QByteArray &l) { return l.trimmed().size() > 10 && l.count('-') == l.trimmed().size(); };
    const struct {
        const char *nombre;
        QString documento;
        const char *bloque;  // the line the rules follow
        bool copia;
        int reglas;
    } casos[] = {
        {"albaran vendido", albaran.Documento, "Este Vale", false, 2},
        {"copia del albaran", albaran.Documento, "Este Vale", true, 1},
        {"abono vendido", abono.Documento, "Anulaci", false, 2},
        {"copia del abono", abono.Documento, "Anulaci", true, 1},
        {"copia de un ticket con vales", conVales.Documento, nullptr, true, 2},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(PreparaDocumentoGuardado(a, caso.documento, true));
        a.state<DocumentoImpreso>().EsCopia = caso.copia;
        const QList<QByteArray> lineas =
            p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QString()); }).split('\n');
        a.state<DocumentoImpreso>().EsCopia = false;
        const QByteArray todo = lineas.join('|').toPercentEncoding(" :-|");
        qsizetype cabecera = -1;
        for (qsizetype i = 0; i < lineas.size() && cabecera < 0; ++i)
            if (lineas.at(i).contains("Cant   Articulo"))
                cabecera = i;
        ASSERT_GT(cabecera, caso.reglas) << todo.constData();
        // Exactly that many rules over the heading.
        for (int k = 1; k <= caso.reglas; ++k)
            EXPECT_TRUE(esRegla(lineas.at(cabecera - k))) << k << ' ' << todo.constData();
        EXPECT_FALSE(esRegla(lineas.at(cabecera - caso.reglas - 1))) << todo.constData();
        if (!caso.bloque)
            continue;
        qsizetype bloque = -1;
        for (qsizetype i = 0; i < lineas.size() && bloque < 0; ++i)
            if (lineas.at(i).contains(caso.bloque))
                bloque = i;
        ASSERT_GE(bloque, 1) << todo.constData();
        if (QByteArray(caso.bloque) == "Este Vale") {
            EXPECT_EQ(lineas.at(bloque).contains("\x1b!\x80"), caso.copia) << lineas.at(bloque).toPercentEncoding().constData();
            EXPECT_EQ(lineas.at(bloque).contains("\x1b!\x08"), !caso.copia) << lineas.at(bloque).toPercentEncoding().constData();
        }
        EXPECT_TRUE(esRegla(lineas.at(bloque - 1))) << todo.constData();
        EXPECT_FALSE(esRegla(lineas.at(bloque - 2))) << todo.constData();
        for (int k = 1; k <= caso.reglas; ++k)
            EXPECT_TRUE(esRegla(lineas.value(bloque + k))) << k << ' ' << todo.constData();
        EXPECT_TRUE(lineas.value(bloque + caso.reglas + 1).contains("Cant   Articulo")) << todo.constData();
    }
}

// A printed customer block ends with two rules: its own and the head's.
TEST_P(DocumentoGuardadoSpoolTest, APrintedCustomerEndsWithTwoRules)
{
    App &a = p.app();
    a.state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")}};
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni, Direccion) VALUES ('7', 'ANA RUIZ', '1234X', ' ')"));
    const CabeceraVenta n = guardaTicket([](CabeceraVenta &c) { c.Cliente = QStringLiteral("7"); });
    const auto esRegla = [](const QByteArray &l) { return l.trimmed().size() > 10 && l.count('-') == l.trimmed().size(); };
    ASSERT_TRUE(PreparaDocumentoGuardado(a, n.Documento, true));
    const QList<QByteArray> lineas =
        p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QString()); }).split('\n');
    qsizetype dni = -1;
    for (qsizetype i = 0; i < lineas.size() && dni < 0; ++i)
        if (lineas.at(i).contains("1234X"))
            dni = i;
    ASSERT_GE(dni, 2) << lineas.join('|').constData();
    EXPECT_TRUE(lineas.at(dni - 1).contains("ANA RUIZ"));
    EXPECT_TRUE(esRegla(lineas.at(dni - 2)));
    // a blank address prints no line
    EXPECT_TRUE(esRegla(lineas.value(dni + 1))) << lineas.join('|').constData();
    EXPECT_TRUE(esRegla(lineas.value(dni + 2))) << lineas.join('|').constData();
    EXPECT_FALSE(esRegla(lineas.value(dni + 3)));
}

TEST_P(DocumentoGuardadoSpoolTest, ATwoMethodSalePrintsBothMethodsAndItsBreakdown)
{
    App &a = p.app();
    const CabeceraVenta c = guardaTicket([](CabeceraVenta &c) {
        c.FormaPago = QStringLiteral("XXX");
        c.FormaPago1 = QStringLiteral("CON");
        c.FormaPago2 = QStringLiteral("TAR");
        c.Importe1 = 500;
        c.Importe2 = 600;
    });
    a.state<CatalogoCobros>().ListaFormasPago = {FormaPagoLista{}, FormaPagoLista{QStringLiteral("CON"), QStringLiteral("CONTADO")},
                                                FormaPagoLista{QStringLiteral("TAR"), QStringLiteral("TARJETA")}};
    a.state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")}};

    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
    EXPECT_FALSE(PreparaDocumentoGuardado(a, QStringLiteral("TA0000000000010"), true));
    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
    const auto &doc = a.state<DocumentoImpreso>();
    EXPECT_EQ(doc.FechaDocumento, QStringLiteral("05/03/24"));
    EXPECT_EQ(doc.NumeroDocumentoImpreso, QStringLiteral("0000000000009"));
    EXPECT_EQ(a.state<EstadoTotalesVenta>().TotalesVenta.Total, 1100);
    const QByteArray job = p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QString()); });
    EXPECT_TRUE(job.contains("CONTADO                5,00\r\nTARJETA                6,00\r\n\r\n")) << job.constData();
    EXPECT_TRUE(job.contains("Base           10,00\r\nIVA 10%         1,00\r\n")) << job.constData();
    EXPECT_TRUE(job.contains("Ticket: A/9")) << job.constData();
}

// The lines being printed come in their stored order, each with its own
// line number, whatever order they were written in.
TEST_P(DocumentoGuardadoSpoolTest, StoredLinesComeInLineOrderWithTheirNumbers)
{
    App &a = p.app();
    a.state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")}};
    const CabeceraVenta c = guardaTicket();
    LineaVenta v;
    v.Documento = c.Documento;
    v.Cantidad = 1;
    v.IvaArticulo = 10;
    v.Caja = QStringLiteral("1");
    for (const auto &[linea, descripcion] : {std::pair{5, "CAFE"}, std::pair{3, "AGUA"}}) {
        v.Linea = linea;
        v.Descripcion = QString::fromLatin1(descripcion);
        GrabaLineaVentaSinZeta(a, v);
    }
    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
    const auto &lineas = a.state<EstadoLineasImpresion>().LineasImprimir;
    ASSERT_EQ(lineas.size(), 4);
    const QStringList esperadas{QStringLiteral("1 BRAVAS"), QStringLiteral("3 AGUA"), QStringLiteral("5 CAFE")};
    for (qsizetype i = 1; i < lineas.size(); ++i)
        EXPECT_EQ(lineas.at(i).Nlinea + u' ' + lineas.at(i).Descripcion, esperadas.at(i - 1));
}

// Under certified invoicing the signed document ends with its TicketBAI
// identifier; with the generator's QR picture, the raw job closes there
// and the picture prints as a job of its own on the page printer.
TEST_P(DocumentoGuardadoSpoolTest, ASignedDocumentEndsWithItsIdentifierAndQr)
{
    App &a = p.app();
    const CabeceraVenta c = guardaTicket();
    a.state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")}};
    const QString huella = QStringLiteral("TBAI-B12345674-050324-ABCDEFGHIJKLM-123");
    db().execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Huella, Url) VALUES (?, ?, 'https://qr.example/?id=9')"),
                 {c.Documento, huella});
    a.state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    a.state<EstadoFacturacionCertificada>().EsperaQrTbaiMs = 3000;
    a.state<AjustesImpresion>().LineasFinTicket = 2;
    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));

    // Nothing installed: the till makes the picture itself, so the raw job
    // ends with the identifier.
    const QByteArray sinQr = p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QString()); });
    EXPECT_TRUE(sinQr.endsWith(huella.toLatin1() + "\r\n")) << sinQr.constData();
    // Named by the series its record declares, as its QR names it.
    EXPECT_TRUE(sinQr.contains("Ticket: TA/9")) << sinQr.constData();

    // The generator makes the picture: the raw job ends with the identifier.
    ASSERT_TRUE(QDir().mkpath(p.t.folder().file(QStringLiteral("qr/tbai/qr"))));
    const QString imagen = p.t.folder().file(QStringLiteral("qr/tbai/qr/qr.bmp"));
    QTimer generador;
    QObject::connect(&generador, &QTimer::timeout, [&] {
        if (p.t.folder().exists(QStringLiteral("qr/tbai/qr/doc.qr")) && !QFile::exists(imagen)) {
            QImage qr(21, 21, QImage::Format_Mono);
            qr.fill(0);
            qr.save(imagen, "BMP");
        }
    });
    generador.start(5);
    const QString pdf = p.t.folder().file(QStringLiteral("qr.pdf"));
    QString pedida;
    a.state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        pedida = nombre;
        return salida.beginPdf(pdf, QStringLiteral("QR"));
    };
    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
    const QByteArray conQr = p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QStringLiteral("TICKET BARRA")); });
    EXPECT_TRUE(conQr.endsWith(huella.toLatin1() + "\r\n")) << conQr.constData();
    EXPECT_EQ(pedida, QStringLiteral("TICKET BARRA"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_FALSE(QFile::exists(imagen)) << "a printed picture is removed";
    EXPECT_EQ(a.state<DocumentoImpreso>().TicketBaiId, huella);

    // A record signed by an earlier version declared the series letter
    // alone: the paper still names the document as that record does.
    generador.stop();
    ASSERT_TRUE(QDir(p.t.folder().file(QStringLiteral("qr"))).removeRecursively());
    db().execute(QStringLiteral("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue, TipoRegistro) "
                                "VALUES ('1', ?, 'A', '05-03-2024', 'FIRMA-9', 0)"),
                 {c.Documento});
    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
    const QByteArray anterior = p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QString()); });
    EXPECT_TRUE(anterior.contains("Ticket: A/9")) << anterior.constData();
}

// The receipt's QR payment picture closes the raw job and prints as a job
// of its own on the installed printer of that name, under the payment
// logo, each where the QR payment positions put it.
TEST_P(DocumentoGuardadoSpoolTest, TheReceiptQrPrintsUnderThePaymentLogo)
{
    App &a = p.app();
    const CabeceraVenta c = guardaTicket();
    a.state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")}};
    a.state<EstadoQrRecibo>().EsperaQrMs = 3000;
    auto &dimensiones = a.state<DimensionesQrZapper>();
    dimensiones.PosicionQr = {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("3")};
    dimensiones.PosicionLogoZapper = {QStringLiteral("1"), QStringLiteral("0,5"), QStringLiteral("4"),
                                         QStringLiteral("7")};
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(p.t.folder().file(QStringLiteral("LogoZapper.bmp")), "BMP"));
    ASSERT_TRUE(QDir().mkpath(p.t.folder().file(QStringLiteral("qr/qr"))));
    const QString imagen = p.t.folder().file(QStringLiteral("qr/qr/qr.bmp"));
    const auto haceQr = [&] {
        QImage qr(21, 21, QImage::Format_Mono);
        qr.fill(0);
        return qr.save(imagen, "BMP");
    };

    // The page: the logo 7 cm wide and 4 high at (1; 0,5), the picture 3 by 3 at (2; 5).
    ASSERT_TRUE(haceQr());
    test::PaginaPrueba pagina;
    DibujaQrZapper(a, pagina.sup(), imagen);
    QList<QRectF> dibujadas;
    for (const auto &e : pagina.elementos())
        if (e.tipo == SuperficiePagina::Elemento::Imagen)
            dibujadas << QRectF(e.twips.left() / 567, e.twips.top() / 567, e.twips.width() / 567, e.twips.height() / 567);
    ASSERT_EQ(dibujadas.size(), 2);
    EXPECT_EQ(dibujadas.at(0), QRectF(1, 0.5, 7, 4));
    EXPECT_EQ(dibujadas.at(1), QRectF(2, 5, 3, 3));
    QFile::remove(imagen);

    // The receipt: the companion program makes the picture for it.
    QTimer generador;
    QObject::connect(&generador, &QTimer::timeout, [&] {
        if (p.t.folder().exists(QStringLiteral("qr/qr/doc.qr")) && !QFile::exists(imagen))
            haceQr();
    });
    generador.start(5);
    const QString pdf = p.t.folder().file(QStringLiteral("qr.pdf"));
    QString pedida;
    auto &sistema = a.state<ImpresorasSistema>();
    sistema.Instaladas = [] { return QStringList{QStringLiteral("Ticket Barra")}; };
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        pedida = nombre;
        return salida.beginPdf(pdf, QStringLiteral("QR"));
    };
    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
    p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QStringLiteral("TICKET BARRA")); });
    EXPECT_EQ(pedida, QStringLiteral("Ticket Barra"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_FALSE(QFile::exists(imagen)) << "a printed picture is removed";

    // A printer that fails: the day log tells it and the picture stays.
    ASSERT_TRUE(haceQr());
    const auto comienza = sistema.Comienza;
    sistema.Comienza = [](platform::PageOutput &, const QString &) {
        return platform::PrintResult::failed(QStringLiteral("sin papel"));
    };
    imprimeQR(a, QStringLiteral("TICKET BARRA"), imagen);
    EXPECT_TRUE(QFile::exists(imagen));
    EXPECT_TRUE(p.t.dayLog().contains(QStringLiteral(" *** fallo imprimeQR sin papel")));
    sistema.Comienza = comienza;

    // A name no installed printer has: the current page printer takes it.
    sistema.ImpresoraActual = QStringLiteral("Oficina");
    imprimeQR(a, QStringLiteral("COCINA"), imagen);
    EXPECT_EQ(pedida, QStringLiteral("Oficina"));
    EXPECT_FALSE(QFile::exists(imagen));
    sistema.ImpresoraActual.clear();

    // A certified till (its document unsigned here) has made "qr/tbai" for
    // its own picture: without the QR program the receipt asks for nothing
    // and ends at once, however long a request may wait; with it installed
    // the receipt QR prints again.
    a.state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    a.state<EstadoQrRecibo>().EsperaQrMs = 8000;
    ASSERT_TRUE(QDir().mkpath(p.t.folder().file(QStringLiteral("qr/tbai/qr"))));
    QFile::remove(p.t.folder().file(QStringLiteral("qr/qr/doc.qr")));
    generador.stop();
    for (const bool instalado : {false, true}) {
        SCOPED_TRACE(instalado ? "con el programa QR" : "sin el programa QR");
        if (instalado) {
            ASSERT_TRUE(p.t.folder().write(QStringLiteral("qr/qr.exe"), "#!/bin/sh\n"));
            generador.start(5);
        }
        pedida.clear();
        ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
        QElapsedTimer reloj;
        reloj.start();
        p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QStringLiteral("TICKET BARRA")); });
        EXPECT_LT(reloj.elapsed(), 1000);
        EXPECT_EQ(p.t.folder().exists(QStringLiteral("qr/qr/doc.qr")), instalado);
        EXPECT_EQ(pedida, instalado ? QStringLiteral("Ticket Barra") : QString());
    }
    generador.stop();
}

// On a drawn invoice the signed document's identifier is followed by the
// QR of its verification address, half a centimetre under it.
TEST_P(DocumentoGuardadoSpoolTest, TheDrawnInvoiceCarriesTheSignedDocumentsQr)
{
    App &a = p.app();
    const CabeceraVenta c = guardaTicket();
    const QString huella = QStringLiteral("TBAI-B12345674-050324-ABCDEFGHIJKLM-123");
    db().execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Huella, Url) VALUES (?, ?, 'https://qr.example/?id=9')"),
                 {c.Documento, huella});
    a.state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    a.state<EstadoFacturacionCertificada>().EsperaQrTbaiMs = 3000;
    a.state<DocumentoImpreso>().CodigoDocumento = c.Documento;
    a.state<FormatoFactura>().Factura.Pie = {test::CampoPrueba("QR", 2, 20)};
    Documento d;
    d.clase = ClaseDocumento::Ticket;
    test::PaginaPrueba pagina;
    ImprimeTotalesDocumento(a, pagina.sup(), d, true, false);
    ASSERT_NE(pagina.texto(huella), nullptr);
    const SuperficiePagina::Elemento *qr = nullptr;
    for (const auto &e : pagina.elementos())
        if (e.tipo == SuperficiePagina::Elemento::Imagen)
            qr = &e;
    ASSERT_NE(qr, nullptr);
    EXPECT_NEAR(qr->twips.top() / 567, 20.5, 0.01);
    EXPECT_NEAR(qr->twips.left() / 567, 2, 0.01);
}

// The print groups' rows on both raw routes add up the document's own
// lines of the families each names, to the cent; a group without lines
// prints no row.
TEST_P(DocumentoGuardadoSpoolTest, PrintGroupsAddUpTheDocumentsLinesOnBothRawRoutes)
{
    App &a = p.app();
    const CabeceraVenta c = guardaTicket();
    a.state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")}};
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES "
                                "('03', 'Tapas', 'TAPAS#2')"));
    a.state<ParametrosDocumentos>().ImprimirGrupo = true;
    auto &grupos = a.state<EstadoGruposImpresion>().GruposImpresion;
    grupos = QStringList(3);
    grupos[1] = QStringLiteral("BEBIDAS");
    grupos[2] = QStringLiteral("COMIDAS");

    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
    const QByteArray spool = p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QString()); });
    EXPECT_TRUE(spool.contains("->COMIDAS_____________11,00")) << spool.constData();
    EXPECT_FALSE(spool.contains("BEBIDAS")) << spool.constData();

    a.state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS1");
    EstableceRutasOpos(a);
    const QDir carpeta(a.state<RutasOpos>().RutaOposTicket);
    ASSERT_TRUE(QDir().mkpath(carpeta.path()));
    ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
    ASSERT_TRUE(ImprimeTicketOpos(a, true, false, QStringLiteral("OPOS1")));
    const QStringList trabajos = carpeta.entryList(QDir::Files);
    ASSERT_EQ(trabajos.size(), 1);
    QFile f(carpeta.filePath(trabajos.at(0)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray opos = f.readAll();
    EXPECT_TRUE(opos.contains("COMIDAS_____________11,00")) << opos.constData();
    EXPECT_FALSE(opos.contains("BEBIDAS")) << opos.constData();
}

// A reprint of an invoice made from two delivery notes: each note's
// heading is a text line with no price or amount, and the notes' detail
// lines print only while the till breaks the notes down.
TEST_P(DocumentoGuardadoSpoolTest, AnInvoiceOfTwoNotesPrintsItsHeadingsAsTextAndItsDetailByTheSetting)
{
    App &a = p.app();
    CabeceraVenta c = test::CabeceraTicketDe(9);
    c.Documento = QStringLiteral("FA0000000000009");
    c.Tipo = QStringLiteral("F");
    c.Importe = 1650;
    GrabaCabeceraVentaSinZeta(a, c);
    struct Fila
    {
        const char *descripcion;
        const char *tipo;
        double cantidad;
        Centimos importe;
    };
    const Fila filas[] = {{"A/3-01/03/2024___________11,00", "Z", 1, 0},
                          {"_BRAVAS", "O", 2, 1100},
                          {"A/4-02/03/2024____________5,50", "Z", 1, 0},
                          {"_CROQUETAS", "O", 1, 550}};
    int n = 0;
    for (const Fila &f : filas) {
        LineaVenta v;
        v.Documento = c.Documento;
        v.Linea = ++n;
        v.Cantidad = f.cantidad;
        v.CodigoArticulo = QStringLiteral("0098");
        v.CodigoFamilia = QStringLiteral("00");
        v.Descripcion = QLatin1String(f.descripcion);
        v.TipoArticulo = QLatin1String(f.tipo);
        v.Numerico = f.importe;
        v.PUnitario = DeCentimos(f.importe) / f.cantidad;
        v.IvaArticulo = 10;
        v.Caja = QStringLiteral("1");
        GrabaLineaVentaSinZeta(a, v);
    }
    a.state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")}};

    for (const bool desglose : {false, true}) {
        SCOPED_TRACE(desglose);
        a.state<ParametrosDocumentos>().DesgloseAlbaImp = desglose;
        ASSERT_TRUE(PreparaDocumentoGuardado(a, c.Documento, true));
        const QByteArray job = p.trabajoSpool([](App &app) { ImprimeTicketSpool(app, true, false, QString()); });
        EXPECT_TRUE(job.contains("\r\n A/3-01/03/2024___________11,00        \r\n")) << job.constData();
        EXPECT_TRUE(job.contains("\r\n A/4-02/03/2024____________5,50        \r\n")) << job.constData();
        EXPECT_FALSE(job.contains("0,00")) << job.constData();
        EXPECT_EQ(job.contains("_BRAVAS"), desglose) << job.constData();
        EXPECT_EQ(job.contains("_CROQUETAS"), desglose) << job.constData();
        EXPECT_TRUE(job.contains("16,50")) << job.constData();
    }
}

TPV_ENGINE_TEST_SUITE(DocumentoGuardadoSpoolTest);

} // namespace
} // namespace tpv
