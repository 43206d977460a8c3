// The styled lines of a printed document rendered on each route, the
// narrow receipt made of a stored document value, and the grouping of
// equal lines.
#include "printing/agrupa_lineas.h"
#include "printing/cargo_habitacion_impreso.h"
#include "printing/imprimir_documento.h"
#include "printing/fichero_opos.h"
#include "printing/impresoras_sistema.h"
#include "printing/inicio_impresoras.h"
#include "printing/esc_pos.h"
#include "printing/lineas_estilo.h"
#include "printing/lineas_impresora.h"
#include "printing/ticket_estrecho.h"
#include "printing/ticket_opos.h"
#include "printing/ticket_puerto.h"
#include "printing/ticket_spool.h"
#include "printing/spool_impresora.h"
#include "state/catalogo_cobros.h"
#include "state/totales_venta.h"
#include "state/rutas_opos.h"

#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/documento.h"
#include "core/documentos_venta.h"
#include "printing/documento_guardado.h"
#include "core/formato.h"
#include "printing/definicion_ticket.h"
#include "pagina_prueba.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/despacho_cocina.h"
#include "state/documento_impreso.h"
#include "state/estado_cajon.h"
#include "state/lineas_impresion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/golden.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "state/parametros_cobro.h"
#include "support/test_database.h"
#include "support/lineas_prueba.h"

#include <QDialog>
#include <QDir>

#include <algorithm>
#include <tuple>
#include <QFile>
#include <QMap>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

QByteArray opos(const DocumentoEstilo &doc)
{
    QByteArray out;
    for (const ElementoOpos &e : ElementosOposImpreso(doc))
        out += LineaOpos(e.Tipo, e.Tamano, e.Alineacion, e.Texto).toUtf8() + '\n';
    return out;
}

QByteArray pagina(App &app, const DocumentoEstilo &doc)
{
    test::PaginaPrueba p;
    DibujaImpreso(app, p.sup(), doc);
    QByteArray out;
    for (const auto &e : p.elementos())
        out += QByteArray::number(qRound(e.twips.top())) + ' ' + QByteArray::number(qRound(e.twips.left()))
               + (e.tipo == SuperficiePagina::Elemento::Imagen
                      ? " EAN " + QByteArray::number(qRound(e.twips.width())) + 'x' + QByteArray::number(qRound(e.twips.height()))
                      : '|' + e.texto.toUtf8() + (e.fuente.bold() ? " [n]" : "") + (e.fuente.pointSizeF() > 10 ? " [x2]" : ""))
               + '\n';
    return out;
}

// Every style the layouts use, once: each route renders the one list.
TEST(LineasEstilo, EachRouteRendersTheSameStyledLines)
{
    test::TestApp t;
    DocumentoEstilo doc;
    doc.columnas = 40;
    doc.centrada(QStringLiteral("BAR AÑORANZA"), true);
    doc.doble(QStringLiteral("Nº pedido: 12"), AlineacionImpresa::Centro);
    doc.negrita(QStringLiteral("Cant   Articulo                     PVP"));
    doc.linea(QStringLiteral("2 Café con leche                    3,00"));
    EstiloImpreso derecha;
    derecha.alineacion = AlineacionImpresa::Derecha;
    doc.linea(QStringLiteral("Total 3,00 €"), derecha);
    doc.linea(QStringLiteral("Descripción\x1b!\x08 con mando"));  // a command in the text never reaches the printer
    doc.codigoBarras(QStringLiteral("8412345678905"));
    doc.qr(QStringLiteral("https://tbai.example/qr?id=1"));
    doc.corte();

    const QByteArray bytes = EscPosImpreso(doc, QByteArray("\x1bi", 2));
    EXPECT_FALSE(bytes.contains(QByteArray("\x1b!\x08", 3)));
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("lineas_estilo/puerto.prn")));
    EXPECT_TRUE(test::matchesGolden(opos(doc), QStringLiteral("lineas_estilo/opos.txt")));
    EXPECT_TRUE(test::matchesGolden(pagina(t.app(), doc), QStringLiteral("lineas_estilo/pagina.txt")));

    // The port route: the job start, the bytes, the model's cut.
    const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
    QFile(ruta).open(QIODevice::WriteOnly);
    ASSERT_TRUE(ImprimeEstiloEnPuerto(t.app(), ruta, doc));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    EXPECT_TRUE(escrito.startsWith(escpos::jobStart()));
    EXPECT_TRUE(escrito.contains(EscPosImpreso(doc, {}).chopped(0).left(40)));

    // An EAN that is no code prints nothing rather than garbage.
    DocumentoEstilo malo;
    malo.codigoBarras(QStringLiteral("84123X"));
    EXPECT_EQ(EscPosImpreso(malo, {}), QByteArray("\x1b" "a\x01\r\n\x1b" "a\x00", 8));
}

// A line whose print mode changes within it, as segments: the port gets
// each mode's ESC ! before its text, the text writers the same commands in
// text, the print-job file one element at the largest size the line
// prints, the page each segment in its weight and size, side by side.
TEST(LineasEstilo, ASegmentedLineOnEveryRoute)
{
    test::TestApp t;
    DocumentoEstilo doc;
    doc.segmentos({{QStringLiteral("Cliente "), 0}, {QStringLiteral("AÑA"), 8}, {QStringLiteral(" 944"), 0}});
    doc.segmentos({{QStringLiteral("Total    "), kModoSigue}, {QStringLiteral("12,50"), 48}, {QString(), 0}});
    doc.segmentos({{QString(), 141}});
    doc.segmentos({{QStringLiteral("sigue"), kModoSigue}, {QString(), 0}}, AlineacionImpresa::Centro);

    EXPECT_EQ(TextosImpreso(doc), (QStringList{QStringLiteral("Cliente AÑA 944"), QStringLiteral("Total    12,50"),
                                               QString(), QStringLiteral("sigue")}));
    EXPECT_EQ(LineasConModos(doc),
              (QStringList{escpos::printModeText(0) + QStringLiteral("Cliente ") + escpos::printModeText(8)
                               + QStringLiteral("AÑA") + escpos::printModeText(0) + QStringLiteral(" 944"),
                           QStringLiteral("Total    ") + escpos::printModeText(48) + QStringLiteral("12,50")
                               + escpos::printModeText(0),
                           escpos::printModeText(141), QStringLiteral("sigue") + escpos::printModeText(0)}));
    const char bytes[] = "\x1b!\x00" "Cliente \x1b!\x08" "A\xa5" "A\x1b!\x00 944\r\n"
                         "Total    \x1b!\x30" "12,50\x1b!\x00\r\n"
                         "\x1b!\x8d\r\n"
                         "\x1b" "a\x01sigue\x1b!\x00\r\n\x1b" "a\x00";
    EXPECT_EQ(EscPosImpreso(doc, {}), QByteArray(bytes, sizeof bytes - 1));
    // The line's size is that of what it prints in; a mode set on an
    // earlier line stays in force ("sigue" after the 141 of the empty line).
    QList<int> tamanos;
    for (const ElementoOpos &e : ElementosOposImpreso(doc))
        tamanos << e.Tamano;
    EXPECT_EQ(tamanos, (QList<int>{2, 4, 1, 2}));
    EXPECT_EQ(pagina(t.app(), doc).split('\n').mid(0, 7),
              (QList<QByteArray>{"283 283|Cliente ", "283 1149|AÑA [n]", "283 1474| 944", "493 283|Total    ",
                                 "493 1258|12,50 [x2]", "1121 2286|sigue [n]", ""}));
}

// The port's text of the lines: each row ended by CR LF with its modes
// before its texts, a QR as the printer's own QR command in its alignment
// and module size (the alignment put back to the left after it), a cut
// left to the writer.
TEST(LineasEstilo, ElTextoDelPuertoLlevaLosModosYElQrDeLaImpresora)
{
    DocumentoEstilo doc;
    doc.segmentos({{QString(), 141}, {QStringLiteral("Cant"), kModoSigue}});
    doc.linea(QStringLiteral("1 Agua"));
    doc.qr(QStringLiteral("https://x/?id=1"), AlineacionImpresa::Centro, 5);
    doc.qr(QStringLiteral("Q"));
    doc.corte();
    doc.enModo(8, QStringLiteral("FIN"));
    const QByteArray qrCentrado = escpos::Builder().align(escpos::Align::Center).qr("https://x/?id=1", 5).align(escpos::Align::Left).data();
    const QByteArray qrPropio = escpos::Builder().align(escpos::Align::Center).qr("Q", 4).align(escpos::Align::Left).data();
    EXPECT_EQ(TextoConModos(doc).toLatin1(),
              QByteArray("\x1b!\x8d" "Cant\r\n1 Agua\r\n", 17) + qrCentrado + "\r\n" + qrPropio + "\r\n"
                  + QByteArray("\x1b!\x08" "FIN\x1b!\x00\r\n", 11));
    // The text writers see the QR as an empty row, and every route the same rows.
    EXPECT_EQ(LineasConModos(doc).size(), doc.lineas.size());
    EXPECT_EQ(doc.lineas.at(2).modulo, 5);
}

LineaDocumento linea(const QString &codigo, const QString &descripcion, double cantidad, Centimos importe, double iva)
{
    LineaDocumento l = test::LineaDocumentoDe(codigo, descripcion, cantidad, importe, iva);
    l.familia = QStringLiteral("01");
    l.operador = QStringLiteral("1");
    return l;
}

class TicketEstrechoTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ruta = t.folder().file(QStringLiteral("ticket.prn"));
        QFile(ruta).open(QIODevice::WriteOnly);
        t->state<AjustesImpresoras>().PuertoTicket = ruta;
        t->state<AjustesImpresion>().TicketCorto = true;
        t->state<AjustesImpresion>().LineasFinTicket = 2;
        t->state<AjustesImpresion>().PausaImpresion = 0;
        auto &tt = t->state<TextosTicket>();
        tt.DefinicionesTicket[0] = DefinicionTicket{{}, QStringLiteral("BAR AÑORANZA"), false, true, true};
        tt.DefinicionesTicket[1] = DefinicionTicket{{}, QStringLiteral("CIF B48000000"), true, false, true};
        tt.DefinicionesTicket[2] = DefinicionTicket{{}, QStringLiteral("no se imprime"), true, false, false};
        tt.DefinicionesTicket[6] = DefinicionTicket{{}, QStringLiteral("Gracias por su visita"), false, false, true};
        tt.LineasCabeceraLugar = {DefinicionTicket{QStringLiteral("01"), QStringLiteral("Terraza"), false, false, false},
                                  DefinicionTicket{QStringLiteral("012"), QStringLiteral("Salón"), false, false, false}};
        tt.HayLineasCabeceraLugar = true;
        tt.LineasPieLugar = {DefinicionTicket{QStringLiteral("012,015"), QStringLiteral("Pie del salón"), true, false, false}};
        tt.HayLineasPieLugar = true;
    }

    // Two rates, a line at each of them, a surcharge customer.
    Documento documento()
    {
        Documento d;
        d.clase = ClaseDocumento::Ticket;
        d.serie = QStringLiteral("A");
        d.caja = QStringLiteral("1");
        d.fecha = QDateTime(QDate(2024, 3, 5), QTime(10, 15));
        d.operador = QStringLiteral("1");
        d.mesa = QStringLiteral("1");
        d.lineas << linea(QStringLiteral("CAFE"), QStringLiteral("{2}Café con leche"), 2, 300, 10)
                 << linea(QStringLiteral("VINO"), QStringLiteral("Vino tinto crianza de la casa"), 1, 1452, 21)
                 << linea(QStringLiteral("CAFE"), QStringLiteral("{3}Café con leche"), 1, 150, 10)
                 << linea(QStringLiteral("PAN"), QStringLiteral("Pan"), 0.5, 105, 10);
        d.pagos << PagoDocumento{QStringLiteral("CON"), d.Totales().total};
        return d;
    }

    QByteArray impreso() const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString ruta;
};

// A stored ticket read back and printed: the reprint is a read and a
// print, and the narrow layout shows the breakdown of each rate the lines
// carry (not every amount at one rate), the configured lines of its place.
TEST_P(TicketEstrechoTest, AStoredTicketReadBackPrintsTheNarrowReceipt)
{
    Documento d = documento();
    GrabaDocumento(t.app(), d);
    const auto leido = LeeDocumento(t.app(), d.Codigo());
    ASSERT_TRUE(leido);
    OpcionesTicketEstrecho o;
    o.lugar = QStringLiteral("012");
    o.cobroDesdePantalla = true;
    o.entregado = 2500;
    o.cambio = 2500 - leido->Totales().total;
    const DocumentoEstilo diseno = DisenoTicketEstrecho(t.app(), *leido, o);
    const QStringList textos = TextosImpreso(diseno);
    EXPECT_TRUE(textos.contains(QStringLiteral("Salón")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Terraza")));
    EXPECT_FALSE(textos.contains(QStringLiteral("no se imprime")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Pie del salón")));
    // 10 %: 3,00 + 1,50 + 1,05 = 5,55, base 5,05; 21 %: 14,52, base 12,00.
    EXPECT_TRUE(textos.contains(AlineaDerecha(QStringLiteral("Base     "), 29) + AlineaDerecha(QStringLiteral("5,05"), 11)));
    EXPECT_TRUE(textos.contains(AlineaDerecha(QStringLiteral("Base     "), 29) + AlineaDerecha(QStringLiteral("12,00"), 11)));
    EXPECT_TRUE(textos.contains(AlineaDerecha(QStringLiteral("Total    "), 27) + AlineaDerecha(QStringLiteral("20,07"), 11)
                                + QStringLiteral("€")));
    EXPECT_TRUE(test::matchesGolden(EscPosImpreso(diseno, QByteArray("\x1bi", 2)), QStringLiteral("ticket_estrecho/puerto.prn")));
    EXPECT_TRUE(test::matchesGolden(opos(diseno), QStringLiteral("ticket_estrecho/opos.txt")));
    EXPECT_TRUE(test::matchesGolden(pagina(t.app(), diseno), QStringLiteral("ticket_estrecho/pagina.txt")));

    // Printed on the receipt port, the job starts and ends as every receipt.
    ASSERT_TRUE(ImprimirTicketEstrecho(t.app(), *leido, o));
    EXPECT_TRUE(impreso().startsWith(escpos::jobStart()));
    EXPECT_TRUE(impreso().contains("20,07"));
}

// A receipt paid at the payment screen tells the amount handed over and
// the change, unless the cash machine took the money; then no later print
// of that payment tells it either.
TEST_P(TicketEstrechoTest, WithTheCashMachineTheReceiptTellsNoAmountHandedOver)
{
    Documento d = documento();
    GrabaDocumento(t.app(), d);
    for (const bool maquina : {false, true}) {
        SCOPED_TRACE(maquina);
        t->state<EstadoCajon>().ConCajonAuto = maquina;
        auto &imp = t->state<DocumentoImpreso>();
        imp.CodigoDocumento = d.Codigo();
        imp.ImprimirEntregado = true;
        imp.EntregadoDocumento = 2500;
        imp.CambioDocumento = 493;
        const QStringList textos = TextosImpreso(DisenoTicketEstrecho(t.app(), d, OpcionesEnImpresion(t.app(), false)));
        EXPECT_EQ(textos.contains(QStringLiteral("Pagado     ") + AlineaDerecha(QStringLiteral("25,00"), 8)), !maquina)
            << textos.join(u'|').toStdString();
        EXPECT_EQ(textos.contains(QStringLiteral("Devolución ") + AlineaDerecha(QStringLiteral("4,93"), 8)), !maquina);
        ASSERT_TRUE(ImprimirTicketEstrecho(t.app(), true, false));
        EXPECT_EQ(imp.ImprimirEntregado, !maquina);
    }
    t->state<EstadoCajon>().ConCajonAuto = false;
}

// A customer code without its customer stops the receipt where the
// customer was to print: the header and the block's first rule come out,
// no lines, footer or cut, and the user is told why.
TEST_P(TicketEstrechoTest, ACustomerCodeWithoutItsCustomerStopsTheReceiptWithANotice)
{
    Documento d = documento();
    d.cliente = QStringLiteral("404");
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &dlg) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        dlg.accept();
    });
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    EXPECT_FALSE(ImprimirTicketEstrecho(t.app(), d, OpcionesTicketEstrecho{}));
    EXPECT_EQ(aviso, QStringLiteral("Fallo al Imprimir ,\rNo existe el cliente 404"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No existe el cliente 404")));
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("CIF B48000000")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QByteArray(40, '_')));
    EXPECT_FALSE(recibo.contains("Cant   Articulo"));
    EXPECT_FALSE(recibo.contains("Gracias por su visita"));
    // Nothing after the rule: no heading, lines, footer or cut.
    EXPECT_TRUE(recibo.endsWith(QByteArray(40, '_') + "\r\n")) << recibo.right(60).toHex(' ').constData();
}

// The receipt port gets the small font chosen first, for the 40 columns,
// and with the logo setting on the stored logo of the document's kind
// after it, as the full-width receipt does.
TEST_P(TicketEstrechoTest, TheNarrowReceiptStartsWithTheStoredLogo)
{
    auto &imp = t->state<AjustesImpresion>();
    imp.LogoTicket = 2;
    for (const bool conLogo : {false, true}) {
        SCOPED_TRACE(conLogo);
        imp.ImprimeLogo = conLogo;
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        ASSERT_TRUE(ImprimirTicketEstrecho(t.app(), documento(), OpcionesTicketEstrecho{}));
        const QByteArray fuente = escpos::jobStart() + QByteArray("\x1b!\x01");
        EXPECT_TRUE(impreso().startsWith(fuente)) << impreso().left(40).toHex(' ').constData();
        EXPECT_EQ(impreso().startsWith(fuente + escpos::Builder().storedLogo(2).data()), conLogo);
        EXPECT_TRUE(impreso().contains("Gracias por su visita"));
    }
}

// Each part of the narrow receipt in its print mode on the port: a
// pre-ticket in orders mode carries the table's order number in double
// width (its sign byte 248 of the printer's code page) and its title
// underlined; every receipt has the column heading underlined, the
// customer's name and tax id emphasised, the total at double height and
// the configured lines in their group's modes, each back in the small font
// after it.
TEST_P(TicketEstrechoTest, EachPartOfTheNarrowReceiptHasItsPrintMode)
{
    t->state<ParametrosCocina>().ModoPedidos = true;
    t->state<DataEnvironment>().Connection1().execute(
        QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('7', 'ANA', '12345678Z')"));
    const QByteArray titulo = t->state<ParametrosDocumentos>().TextoDocT.toLatin1() + ": 0";
    for (const bool preticket : {false, true}) {
        SCOPED_TRACE(preticket);
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        OpcionesTicketEstrecho o;
        o.esPreticket = preticket;
        o.pedido = QStringLiteral("57");
        Documento d = documento();
        d.cliente = QStringLiteral("7");
        ASSERT_TRUE(ImprimirTicketEstrecho(t.app(), d, o));
        const QByteArray port = impreso();
        EXPECT_EQ(port.contains(QByteArray("\x1b!\x20   N\xF8 pedido: 57\x1b!\x01\r\n")), preticket);
        EXPECT_TRUE(port.contains("\x1b!\x01" + QByteArray(40, '_') + "\r\n\x1b!\x09" "ANA\r\n\x1b!\x09" "12345678Z\x1b!\x01\r\n"))
            << port.toHex(' ').constData();
        EXPECT_EQ(port.contains("\x1b!\x81" + titulo), preticket);
        EXPECT_EQ(port.contains("\x1b!\x01 05/03/24"), preticket);
        EXPECT_NE(port.indexOf(titulo), -1);
        EXPECT_TRUE(port.contains("\x1b!\x81" "Cant   Articulo                     PVP\x1b!\x01\r\n"));
        EXPECT_TRUE(port.contains("Total    \x1b!\x11      20,07\xD5\x1b!\x01\r\n")) << port.toHex(' ').constData();
        // The configured lines: the receipt's own header enlarged and bold,
        // its plain footer, a place's bold footer.
        for (const QByteArray &definida : {QByteArray("\x1b!\x1d" "BAR A\xa5ORANZA\x1b!\x01\r\n"),
                                           QByteArray("\x1b!\x09" "CIF B48000000\x1b!\x01\r\n"),
                                           QByteArray("\x1b!\x01" "Gracias por su visita\r\n"),
                                           QByteArray("\x1b!\x09" "Pie del sal\xa2n\x1b!\x01\r\n")})
            EXPECT_TRUE(port.contains(definida)) << definida.constData() << '\n' << port.toHex(' ').constData();
        // No bold or size command of another kind is left among them.
        EXPECT_FALSE(port.contains("\x1b" "E"));
        EXPECT_FALSE(port.contains("\x1d!"));
    }
    // The euro sign after the total follows the till's euro setting.
    const struct {
        const char *pagina;
        const char *moneda;
        QByteArray total;
    } euros[] = {{"0", "EURO", "20,07\x1b!\x01\r\n"}, {"9", "EURO", "20,07EUR\x1b!\x01\r\n"},
                 {"1", "SOL", "20,07 \x1b!\x01\r\n"}};
    for (const auto &e : euros) {
        SCOPED_TRACE(e.pagina);
        t->state<AjustesImpresion>().PaginaCodigoEuro = QString::fromLatin1(e.pagina);
        t->state<ParametrosMoneda>().TipoMoneda = QString::fromLatin1(e.moneda);
        t->state<ParametrosMoneda>().SimboloMoneda = QStringLiteral("EUR");
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        ASSERT_TRUE(ImprimirTicketEstrecho(t.app(), documento(), OpcionesTicketEstrecho{}));
        EXPECT_TRUE(impreso().contains("Total    \x1b!\x11      " + e.total)) << impreso().toHex(' ').constData();
    }
}

// A slow port printer gets a breath of PausaImpresion after every 12 sale
// lines (a line left unprinted counts too), after the last ones when more
// than 7 followed the last breath, and before the footer: what the port
// holds at each wait shows where it fell.
TEST_P(TicketEstrechoTest, TheNarrowReceiptWaitsForTheSlowPortPrinter)
{
    t->state<AjustesImpresion>().PausaImpresion = 60;
    struct Caso {
        const char *nombre;
        int lineas;
        int aCero;                   // the line priced 0, 0 none
        QList<int> ultimaAntesPausa;  // the last line on the port at each wait among the lines
    };
    for (const Caso &c : {Caso{"cinco", 5, 0, {}}, Caso{"doce", 12, 0, {12}}, Caso{"diecinueve", 19, 0, {12}},
                          Caso{"veinte", 20, 0, {12, 20}}, Caso{"la duodecima a cero", 13, 12, {12}}}) {
        SCOPED_TRACE(c.nombre);
        Documento d = documento();
        d.lineas.clear();
        for (int i = 1; i <= c.lineas; ++i)
            d.lineas << linea(QStringLiteral("ART"), QStringLiteral("Art %1").arg(i, 2, 10, QLatin1Char('0')), 1,
                              i == c.aCero ? 0 : 100, 10);
        d.pagos = {PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The writer is still during a wait only: what the port holds then.
        QList<QByteArray> enEspera;
        QTimer mira;
        mira.setInterval(5);
        QObject::connect(&mira, &QTimer::timeout, [&] {
            const QByteArray ahora = impreso();
            if (!ahora.isEmpty() && (enEspera.isEmpty() || enEspera.last() != ahora))
                enEspera << ahora;
        });
        mira.start();
        ASSERT_TRUE(ImprimirTicketEstrecho(t.app(), d, OpcionesTicketEstrecho{}));
        mira.stop();
        ASSERT_EQ(enEspera.size(), c.ultimaAntesPausa.size() + 1);
        const auto articulo = [](int n) { return QStringLiteral("Art %1").arg(n, 2, 10, QLatin1Char('0')).toLatin1(); };
        for (qsizetype k = 0; k < c.ultimaAntesPausa.size(); ++k) {
            const int n = c.ultimaAntesPausa.at(k);
            EXPECT_TRUE(enEspera.at(k).contains(articulo(n == c.aCero ? n - 1 : n))) << k;
            EXPECT_FALSE(enEspera.at(k).contains(articulo(n + 1))) << k;
        }
        // The last wait falls between the totals and the footer.
        EXPECT_TRUE(enEspera.last().contains("Total")) << enEspera.last().toStdString();
        EXPECT_FALSE(enEspera.last().contains("Gracias por su visita"));
        EXPECT_TRUE(impreso().contains("Gracias por su visita"));
    }
}

// Names of 30 characters print whole on the narrow receipt, the rest on the
// next row: a large amount narrows the name's room to 27.
TEST_P(TicketEstrechoTest, LongArticleNamesPrintWholeOnTheNarrowReceipt)
{
    Documento d = documento();
    d.lineas = {linea(QStringLiteral("CROQ"), QStringLiteral("Ración de croquetas caseras 1ª"), 10, 100000, 10),
                linea(QStringLiteral("PAST"), QStringLiteral("Pastel de PLÁTANO con nata, 1ª"), 1, 450, 10)};
    d.pagos = {PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
    const DocumentoEstilo diseno = DisenoTicketEstrecho(t.app(), d, OpcionesTicketEstrecho{});
    const QString todo = TextosImpreso(diseno).join(u'\n');
    EXPECT_TRUE(todo.contains(QStringLiteral("croquetas caseras"))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(QStringLiteral("con nata, 1ª")));
    EXPECT_EQ(todo.count(QStringLiteral("1ª")), 2);
    EXPECT_TRUE(test::matchesGolden(EscPosImpreso(diseno, QByteArray("\x1bi", 2)), QStringLiteral("nombre_largo_estrecho/puerto.prn")));
}

// The points the lines being printed earn go with the document value, a
// stored one read back included (the store does not hold them): the narrow
// and the port receipts print the lines' own points when the till uses
// loyalty cards, and a value without points prints no points line.
TEST_P(TicketEstrechoTest, ThePointsTheLinesEarnTravelWithTheDocumentValue)
{
    Documento d = documento();
    GrabaDocumento(t.app(), d);
    auto &imp = t->state<DocumentoImpreso>();
    imp.CodigoDocumento = d.Codigo();
    imp.TipoDocumentoImpreso = QStringLiteral("T");
    const auto lt = [](double precio, int puntos) {
        LineaTicket l;
        l.Cantidad = 1;
        l.Precio = precio;
        l.Puntos = puntos;
        return l;
    };
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, lt(2.5, 3), lt(9, 0), lt(-1, 4)};
    const Documento valor = DocumentoEnImpresion(t.app(), true);
    ASSERT_EQ(valor.Codigo(), d.Codigo());
    // 3 + 0 + 4 points; 3 x 2,50 + 4 x -1,00 by amount.
    EXPECT_EQ(valor.puntos, (PuntosDocumento{7, 3.5}));
    EXPECT_EQ(LeeDocumento(t.app(), d.Codigo())->puntos, PuntosDocumento{});

    Documento sinPuntos = valor;
    sinPuntos.puntos = {};
    const struct {
        const Documento *valor;
        bool tarjetaPuntos;
        bool lineaPuntos;
    } casos[] = {{&valor, true, true}, {&valor, false, false}, {&sinPuntos, true, false}};
    const QString linea = QStringLiteral("Ha obtenido 7 Puntos");
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.valor == &valor ? "con puntos" : "sin puntos") + (c.tarjetaPuntos ? ", tarjeta" : ""));
        t->state<AjustesCaja>().TarjetaPuntos = c.tarjetaPuntos;
        const OpcionesTicketEstrecho o;
        EXPECT_EQ(TextosImpreso(DisenoTicketEstrecho(t.app(), *c.valor, o)).contains(linea), c.lineaPuntos);
        EXPECT_EQ(TextoReciboPuerto(t.app(), *c.valor, o).contains(linea), c.lineaPuntos);
        EXPECT_EQ(TextoReciboPuerto(t.app(), *c.valor, o).contains(QStringLiteral("Ha obtenido")), c.lineaPuntos);
    }
}

// A reprint prints the stored document alone: a document stored without a
// customer or discount keeps none, whatever the sale open on the screen
// has, with the database there or lost after the copy was prepared, and
// with its rows no longer held. Only the open sale's own print (no stored
// record behind it) takes the sale's customer and discount.
TEST_P(TicketEstrechoTest, AReprintKeepsTheStoredDocumentsOwnCustomer)
{
    struct Caso {
        const char *nombre;
        bool copia;        // prepared from the stored record
        bool sinBase;      // the database lost afterwards
        bool sinFilas;     // the rows prepared from no longer held
        const char *cliente;
        double descuento;
    };
    const Caso casos[] = {
        {"copia", true, false, false, "0", 0},
        {"copia, base perdida", true, true, false, "0", 0},
        {"copia, base perdida, sin filas", true, true, true, "0", 0},
        {"venta abierta", false, true, true, "C9", 10},
    };
    t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")},
                                                GrupoIva{21, QStringLiteral("GENERAL")}};
    Documento d = documento();
    GrabaDocumento(t.app(), d);
    auto &venta = t->state<EstadoVenta>();
    venta.PonClienteActual(QStringLiteral("C9"));
    venta.PonDescuentoActual(10);
    db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre) VALUES ('1', 'ANA')"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto &de = t->state<DataEnvironment>();
        if (!de.Connection1().isOpen())
            de.Connection1().open();
        t->state<DocumentoImpreso>() = DocumentoImpreso{};
        // The name the last sale printed with.
        t->state<DocumentoImpreso>().NombreOperadorDocumento = QStringLiteral("LUIS");
        t->state<DocumentosGuardadosImpresion>() = DocumentosGuardadosImpresion{};
        if (c.copia) {
            ASSERT_TRUE(PreparaCopiaGuardada(t.app(), d.Codigo(), true, false));
        } else {
            t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, LineaTicket{}};
            t->state<DocumentoImpreso>().ClienteDocumento = QStringLiteral("0");
        }
        if (c.sinBase)
            de.Connection1().close();
        if (c.sinFilas)
            t->state<DocumentosGuardadosImpresion>() = DocumentosGuardadosImpresion{};
        const Documento valor = DocumentoEnImpresion(t.app(), true);
        EXPECT_EQ(valor.cliente, QString::fromLatin1(c.cliente));
        EXPECT_EQ(valor.descuento, c.descuento);
        // A copy names the stored document's operator, the database lost or not.
        EXPECT_EQ(valor.nombreOperador, c.copia ? QStringLiteral("ANA") : QStringLiteral("LUIS"));
        if (c.copia) {
            EXPECT_EQ(valor.lineas.size(), d.lineas.size());
        }
    }
    if (!t->state<DataEnvironment>().Connection1().isOpen())
        t->state<DataEnvironment>().Connection1().open();
}

// A stored document printed from the rows its store wrote prints as when
// it is read back, and reads nothing: the rows are gone from the database
// by then. Its VAT breakdown and lines for the printers are the read's too.
TEST_P(TicketEstrechoTest, TheRowsTheStoreWrotePrintAsTheirReadWithoutReadingThem)
{
    struct Caso {
        const char *nombre;
        bool ivaIncluido;
        QString modificador;
    };
    const Caso casos[] = {{"precios con IVA", true, {}},
                          {"precios sin IVA, dos formas de pago", false, {}},
                          {"modificador de impresión", true, QStringLiteral("INVITACION")}};
    t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")},
                                                GrupoIva{21, QStringLiteral("GENERAL")}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Documento d = documento();
        d.ivaIncluido = caso.ivaIncluido;
        const Centimos total = d.Totales().total;
        d.pagos = caso.ivaIncluido ? QList<PagoDocumento>{{QStringLiteral("CON"), total}}
                                   : QList<PagoDocumento>{{QStringLiteral("CON"), 500}, {QStringLiteral("TAR"), total - 500}};
        if (!caso.modificador.isEmpty()) {
            d.codImpresion = caso.modificador;
            d.numImpresion = QStringLiteral("2");
        }
        const DocumentoGrabado g = GrabaDocumento(t.app(), d);
        ASSERT_TRUE(g.filas);
        const OpcionesTicketEstrecho o;
        const auto imprime = [&] {
            const Documento valor = DocumentoEnImpresion(t.app(), caso.ivaIncluido);
            QStringList lineas;
            for (const LineaTicket &l : t->state<EstadoLineasImpresion>().LineasImprimir)
                lineas << l.Descripcion + u'|' + QString::number(l.Cantidad) + u'|' + QString::number(l.Precio);
            const GrupoIva &tot = t->state<EstadoTotalesVenta>().TotalesVenta;
            return std::make_tuple(valor, TextoReciboPuerto(t.app(), valor, o), lineas,
                                   QStringLiteral("%1/%2/%3").arg(tot.Base).arg(tot.Cuota).arg(tot.Total));
        };
        ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), g.codigo, caso.ivaIncluido));
        const auto leido = imprime();
        EXPECT_EQ(std::get<0>(leido).Codigo(), g.codigo);

        db().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        t->state<DocumentoImpreso>() = DocumentoImpreso{};
        t->state<EstadoLineasImpresion>() = EstadoLineasImpresion{};
        t->state<DocumentosGuardadosImpresion>() = DocumentosGuardadosImpresion{};
        PreparaDocumentoGuardado(t.app(), g.filas, caso.ivaIncluido);
        const auto escrito = imprime();
        EXPECT_TRUE(std::get<0>(escrito) == std::get<0>(leido));
        EXPECT_EQ(std::get<1>(escrito), std::get<1>(leido));
        EXPECT_EQ(std::get<2>(escrito), std::get<2>(leido));
        EXPECT_EQ(std::get<3>(escrito), std::get<3>(leido));
    }
}

// A stored document's breakdown carries the surcharge its lines were
// charged, as stored with them, not one worked out again at the rates the
// till knows today (here the default 1,4 % of 10 %, where the lines paid
// 0,5 %); its totals add those same amounts.
TEST_P(TicketEstrechoTest, AStoredDocumentsBreakdownCarriesTheStoredSurcharge)
{
    t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO")},
                                                GrupoIva{21, QStringLiteral("GENERAL")}};
    for (const bool ivaIncluido : {true, false}) {
        SCOPED_TRACE(ivaIncluido ? "precios con IVA" : "precios sin IVA");
        Documento d = documento();
        d.ivaIncluido = ivaIncluido;
        d.conRecargo = true;
        for (LineaDocumento &l : d.lineas)
            l.tipoRecargo = l.tipoIva == 10 ? 0.5 : 5.2;
        d.pagos = {PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
        const DocumentoGrabado g = GrabaDocumento(t.app(), d);
        ASSERT_TRUE(g.filas);
        QMap<double, Centimos> guardado;
        Centimos total = 0;
        for (const LineaVenta &l : g.filas->lineas) {
            guardado[l.IvaArticulo] += l.RecargoImporte;
            total += l.RecargoImporte;
        }
        ASSERT_NE(guardado.value(10), 0);
        ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), g.codigo, ivaIncluido));
        const auto &tipos = t->state<CatalogoCobros>().ListaTiposIva;
        for (qsizetype k = 1; k < tipos.size(); ++k) {
            EXPECT_EQ(tipos[k].CuotaRecargo, guardado.value(tipos[k].CodigoIva)) << tipos[k].CodigoIva;
            EXPECT_EQ(tipos[k].BaseMasRecargo, tipos[k].BaseRecargo + tipos[k].CuotaRecargo);
        }
        EXPECT_EQ(t->state<EstadoTotalesVenta>().TotalesVenta.CuotaRecargo, total);
    }
}

// Equal lines fold into the first of them with their quantity, amount and
// surcharge added, so the grouped document still charges what was charged;
// the order prefix leaves the descriptions.
TEST_P(TicketEstrechoTest, GroupedLinesKeepTheirSums)
{
    t->state<AjustesImpresion>().ImprimirAgrupar = true;
    Documento d = documento();
    d.conRecargo = true;
    for (LineaDocumento &l : d.lineas) {
        l.tipoRecargo = l.tipoIva == 10 ? 1.4 : 5.2;
        l.recargo = qRound64(l.importe / (1 + l.tipoIva / 100) * l.tipoRecargo / 100);
    }
    d.lineas[2].descripcion = QStringLiteral("{2}Café con leche");
    const Centimos antes = d.Totales().total;
    Centimos recargoAntes = 0;
    for (const LineaDocumento &l : d.lineas)
        recargoAntes += l.recargo;
    Documento g = d;
    AgrupaLineasDocumento(t.app(), g);
    ASSERT_EQ(g.lineas.size(), 3);
    EXPECT_EQ(g.lineas[0].descripcion, QStringLiteral("Café con leche"));
    EXPECT_EQ(g.lineas[0].cantidad, 3);
    EXPECT_EQ(g.lineas[0].importe, 450);
    Centimos recargo = 0;
    for (const LineaDocumento &l : g.lineas)
        recargo += l.recargo;
    EXPECT_EQ(recargo, recargoAntes);
    EXPECT_EQ(g.Totales().total, antes);

    // The lines being printed: points and surcharge stay in the sums; a
    // weighed line takes no later line; a fuel discount stops the grouping.
    auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
    const auto lt = [](const char *codigo, const char *tipo, double precio, int puntos, Centimos recargo) {
        LineaTicket l;
        l.Codigo = QLatin1String(codigo);
        l.Descripcion = QStringLiteral("{1}") + QLatin1String(codigo);
        l.TipoArticulo = QLatin1String(tipo);
        l.Cantidad = 1;
        l.Punitario = precio;
        l.Precio = precio;
        l.Puntos = puntos;
        l.RecargoImporte = recargo;
        return l;
    };
    lineas = {LineaTicket{}, lt("A", "N", 2, 3, 3), lt("B", "N", 1, 0, 0), lt("A", "N", 2, 4, 3),
              lt("P", "W", 5, 0, 0), lt("P", "W", 5, 0, 0)};
    ordenarparaimprimir1(t.app());
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_EQ(lineas[1].Descripcion, QStringLiteral("A"));
    EXPECT_EQ(lineas[1].Cantidad, 2);
    EXPECT_EQ(lineas[1].Precio, 4);
    EXPECT_EQ(lineas[1].Puntos, 7);
    EXPECT_EQ(lineas[1].RecargoImporte, 6);
    lineas = {LineaTicket{}, lt("A", "N", 2, 0, 0), lt("0098", "N", -1, 0, 0), lt("A", "N", 2, 0, 0)};
    ordenarparaimprimir1(t.app());
    EXPECT_EQ(lineas.size(), 4);
    EXPECT_EQ(lineas[1].Descripcion, QStringLiteral("{1}A"));
}

// Which equal lines fold into one: the same code, text and unit price, the
// same remarks and, when receipts show the operator, the same operator;
// a shop's remark or an entry ticket that prints stops the grouping.
TEST(AgrupaLineas, OnlyLinesEqualInEverythingCountedFold)
{
    const auto lt = [](double precio, const char *operador, const char *observaciones, const char *tipo = "N") {
        LineaTicket l;
        l.Codigo = QStringLiteral("0201");
        l.Descripcion = QStringLiteral("Tostada");
        l.TipoArticulo = QLatin1String(tipo);
        l.Cantidad = 1;
        l.Punitario = precio;
        l.Precio = precio;
        l.Operador = QLatin1String(operador);
        l.Observaciones = QLatin1String(observaciones);
        return l;
    };
    const struct {
        const char *caso;
        bool tienda, porOperador, entradas;
        QList<LineaTicket> lineas;
        QList<double> cantidades;  // of the lines printed, in order
        const char *operadorPrimera;
    } casos[] = {
        {"other price", false, false, false, {lt(1.5, "1", ""), lt(2, "1", ""), lt(1.5, "1", "")}, {2, 1}, "1"},
        {"operators merged", false, false, false, {lt(1.5, "1", ""), lt(1.5, "2", "")}, {2}, "1"},
        {"operators apart", false, true, false, {lt(1.5, "1", ""), lt(1.5, "2", "")}, {1, 1}, "1"},
        {"restaurant remarks", false, false, false,
         {lt(1.5, "2", "sin sal"), lt(1.5, "1", "sin sal"), lt(1.5, "1", "poco hecha")}, {2, 1}, "2"},
        {"shop remark", true, false, false, {lt(1.5, "1", ""), lt(1.5, "1", "talla M"), lt(1.5, "1", "")}, {1, 1, 1}, "1"},
        {"entry ticket", false, false, true, {lt(1.5, "1", ""), lt(1.5, "1", ""), lt(3, "1", "", "G")}, {1, 1, 1}, "1"},
        {"entry tickets not printed", false, false, false, {lt(1.5, "1", ""), lt(1.5, "1", ""), lt(3, "1", "", "G")}, {2, 1}, "1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        test::TestApp t;
        t->state<AjustesImpresion>().ImprimirAgrupar = true;
        t->state<ParametrosPantallaVentas>().EsTienda = c.tienda;
        t->state<ParametrosDocumentos>().TickVerOpera = c.porOperador;
        t->state<AjustesImpresion>().ImprimeEntradas = c.entradas;
        auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
        lineas = QList<LineaTicket>{LineaTicket{}} + c.lineas;
        ordenarparaimprimir1(t.app());
        QList<double> cantidades;
        for (qsizetype i = 1; i < lineas.size(); ++i)
            cantidades << lineas.at(i).Cantidad;
        EXPECT_EQ(cantidades, c.cantidades);
        EXPECT_EQ(lineas.value(1).Operador, QLatin1String(c.operadorPrimera));
        // A folded line keeps the article code its lines share.
        EXPECT_EQ(lineas.value(1).Codigo, QStringLiteral("0201"));
    }
}

// A delivery note charged to a room: the stored note printed on the receipt
// port with the guest's name and room and the line to sign, whichever port
// printer the note's kind names; the guest is then forgotten.
// One stored document prints one set of figures on every receipt route:
// the port receipt, the raw spooler job and the print-job file show the
// stored value's total, the base of each rate and the surcharge, whatever
// an earlier sale left in the print state.
TEST_P(TicketEstrechoTest, OneStoredDocumentPrintsTheSameFiguresOnEveryRoute)
{
    t->state<AjustesImpresion>().TicketCorto = false;
    Documento d = documento();
    d.conRecargo = true;
    for (LineaDocumento &l : d.lineas)
        l.tipoRecargo = l.tipoIva == 10 ? 1.4 : 5.2;
    d.AplicaDescuento(10);
    d.pagos = {PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
    GrabaDocumento(t.app(), d);
    const auto leido = LeeDocumento(t.app(), d.Codigo());
    ASSERT_TRUE(leido);
    const TotalesDocumento tot = TotalesImpresos(*leido);
    ASSERT_EQ(tot.grupos.size(), 2);
    ASSERT_NE(tot.recargo, 0);
    // What an earlier sale left behind: another total, another breakdown.
    t->state<DocumentoImpreso>().CodigoDocumento = d.Codigo();
    t->state<DocumentoImpreso>().TipoDocumentoImpreso = QStringLiteral("T");
    t->state<EstadoTotalesVenta>().TotalesVenta.Total = 98765;
    t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{21, QStringLiteral("GENERAL"), 0, 81624, 17141, 98765}};
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}};

    const QString spool = t.folder().file(QStringLiteral("spool.prn"));
    QFile(spool).open(QIODevice::WriteOnly);
    ASSERT_TRUE(OpenPrinter(t.app(), spool));
    StartDocPrinter(t.app());
    StartPagePrinter(t.app());
    ImprimeTicketSpool(t.app(), true, false, spool);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS1");
    EstableceRutasOpos(t.app());
    QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
    ASSERT_TRUE(ImprimeTicketOpos(t.app(), true, false, QStringLiteral("OPOS1")));
    const QDir trabajos(t->state<RutasOpos>().RutaOposTicket);
    ASSERT_EQ(trabajos.entryList(QDir::Files).size(), 1);
    const auto lee = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct {
        const char *ruta;
        QByteArray texto;
        bool bases;  // the layout prints the base of each rate
    } rutas[] = {
        {"puerto", TextoReciboPuerto(t.app(), true, false).toLatin1(), false},
        {"spool", lee(spool), true},
        {"opos", lee(trabajos.filePath(trabajos.entryList(QDir::Files).first())), true},
    };
    for (const auto &r : rutas) {
        SCOPED_TRACE(r.ruta);
        EXPECT_TRUE(r.texto.contains(FormateaCentimos(tot.total).toLatin1())) << r.texto.constData();
        EXPECT_FALSE(r.texto.contains("987,65"));
        for (const GrupoTotales &g : tot.grupos) {
            EXPECT_TRUE(r.texto.contains(FormateaCentimos(g.cuotaRecargo).toLatin1()));
            if (r.bases) {
                EXPECT_TRUE(r.texto.contains(FormateaCentimos(g.base).toLatin1()));
            }
        }
    }
}

// A refund's breakdown is its negative bases and VAT: every receipt route
// prints each rate of it, as it prints a sale's.
TEST_P(TicketEstrechoTest, ARefundPrintsEachRatesBaseAndVatOnEveryRoute)
{
    t->state<AjustesImpresion>().TicketCorto = false;
    Documento d = documento();
    for (LineaDocumento &l : d.lineas) {
        l.cantidad = -l.cantidad;
        l.importe = -l.importe;
    }
    d.anula = QStringLiteral("TA0000000000041");
    d.correccion = TipoRectificacion::Devolucion;
    d.pagos = {PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
    const TotalesDocumento tot = TotalesImpresos(d);
    ASSERT_EQ(tot.grupos.size(), 2);
    for (const GrupoTotales &g : tot.grupos)
        ASSERT_LT(g.base, 0);
    t->state<DocumentoImpreso>().TipoDocumentoImpreso = QStringLiteral("T");

    const auto lee = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto spool = [&](const char *fichero, const Documento &valor, const OpcionesTicketEstrecho &o) {
        const QString ruta = t.folder().file(QLatin1String(fichero));
        QFile(ruta).open(QIODevice::WriteOnly);
        EXPECT_TRUE(OpenPrinter(t.app(), ruta));
        StartDocPrinter(t.app());
        StartPagePrinter(t.app());
        ImprimeTicketSpool(t.app(), valor, o, ruta);
        return lee(ruta);
    };
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS1");
    EstableceRutasOpos(t.app());
    QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
    const auto opos = [&](const Documento &valor) {
        QDir(t->state<RutasOpos>().RutaOposTicket).removeRecursively();
        QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
        EXPECT_TRUE(ImprimeTicketOpos(t.app(), valor, {}, QStringLiteral("OPOS1")));
        const QDir trabajos(t->state<RutasOpos>().RutaOposTicket);
        const QStringList ficheros = trabajos.entryList(QDir::Files);
        return ficheros.size() == 1 ? lee(trabajos.filePath(ficheros.first())) : QByteArray();
    };
    const auto pide = [](bool desglose, bool copia, bool cuenta) {
        OpcionesTicketEstrecho o;
        o.desgloseIva = desglose;
        o.copia = copia;
        o.cuentaCliente = cuenta;
        return o;
    };
    // The same refund with its prices before VAT.
    Documento sinIva = d;
    sinIva.ivaIncluido = false;
    const struct {
        const char *ruta;
        QByteArray texto;
        const Documento &valor;
    } rutas[] = {
        {"estrecho", TextosImpreso(DisenoTicketEstrecho(t.app(), d, {})).join(u'\n').toLatin1(), d},
        {"puerto con desglose", TextoReciboPuerto(t.app(), d, pide(true, false, false)).toLatin1(), d},
        {"puerto copia", TextoReciboPuerto(t.app(), d, pide(false, true, false)).toLatin1(), d},
        {"puerto sin IVA", TextoReciboPuerto(t.app(), sinIva, {}).toLatin1(), sinIva},
        {"spool", spool("spool.prn", d, {}), d},
        {"spool sin IVA", spool("spool_sin_iva.prn", sinIva, {}), sinIva},
        {"spool cuenta", spool("cuenta.prn", sinIva, pide(false, false, true)), sinIva},
        {"opos", opos(d), d},
        {"opos sin IVA", opos(sinIva), sinIva},
    };
    for (const auto &r : rutas) {
        SCOPED_TRACE(r.ruta);
        const TotalesDocumento totales = TotalesImpresos(r.valor);
        EXPECT_EQ(r.texto.count("Base"), totales.grupos.size()) << QString::fromLatin1(r.texto).toStdString();
        for (const GrupoTotales &g : totales.grupos) {
            EXPECT_TRUE(r.texto.contains(FormateaCentimos(g.base).toLatin1())) << r.texto.constData();
            EXPECT_TRUE(r.texto.contains(FormateaCentimos(g.cuota).toLatin1()));
        }
    }
}

// A loyalty customer's prepaid balance is money: every receipt route
// prints it with two decimals ("12,50", never "12,5"), the points as they are.
TEST_P(TicketEstrechoTest, ThePrepaidBalanceOfTheCustomerPrintsWithTwoDecimalsOnEveryRoute)
{
    t->state<AjustesImpresion>().TicketCorto = false;
    t->state<AjustesCaja>().TarjetaPuntos = true;
    t->state<ParametrosCobro>().ConTarjetaPrepago = true;
    t->state<DataEnvironment>().Connection1().execute(
        QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Puntos, SaldoActual) VALUES ('7', 'ANA', 1.5, 12.5)"));
    Documento d = documento();
    d.cliente = QStringLiteral("7");
    GrabaDocumento(t.app(), d);
    const auto leido = LeeDocumento(t.app(), d.Codigo());
    ASSERT_TRUE(leido);
    t->state<DocumentoImpreso>().CodigoDocumento = d.Codigo();
    t->state<DocumentoImpreso>().TipoDocumentoImpreso = QStringLiteral("T");
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}};

    const QString spool = t.folder().file(QStringLiteral("spool.prn"));
    QFile(spool).open(QIODevice::WriteOnly);
    ASSERT_TRUE(OpenPrinter(t.app(), spool));
    StartDocPrinter(t.app());
    StartPagePrinter(t.app());
    ImprimeTicketSpool(t.app(), true, false, spool);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS1");
    EstableceRutasOpos(t.app());
    QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
    ASSERT_TRUE(ImprimeTicketOpos(t.app(), true, false, QStringLiteral("OPOS1")));
    const QDir trabajos(t->state<RutasOpos>().RutaOposTicket);
    ASSERT_EQ(trabajos.entryList(QDir::Files).size(), 1);
    const auto lee = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct {
        const char *ruta;
        QByteArray texto;
    } rutas[] = {
        {"estrecho", TextosImpreso(DisenoTicketEstrecho(t.app(), *leido, OpcionesTicketEstrecho{})).join(u'\n').toLatin1()},
        {"puerto", TextoReciboPuerto(t.app(), true, false).toLatin1()},
        {"spool", lee(spool)},
        {"opos", lee(trabajos.filePath(trabajos.entryList(QDir::Files).first()))},
    };
    for (const auto &r : rutas) {
        SCOPED_TRACE(r.ruta);
        EXPECT_TRUE(r.texto.contains("** Saldo tarjeta prepago  12,50 ***")) << r.texto.constData();
        EXPECT_FALSE(r.texto.contains("12,5 ***"));
        EXPECT_TRUE(r.texto.contains("Puntos Acumulados 1")) << r.texto.constData();
    }
    // The spooled and job-file receipts end with the balance read for the
    // document's customer.
    for (const auto &r : {rutas[2], rutas[3]}) {
        SCOPED_TRACE(r.ruta);
        EXPECT_TRUE(r.texto.contains(" ** Saldo tarjeta prepago 12,50 **")) << r.texto.constData();
    }
}

// The customer block of a stored document's copy on a port printer against
// the sale's own receipt: the copy enters it for any code but "0" (an empty
// one prints the two rules alone), and prints the town alone only when the
// postcode is null; the sale's receipt prints it for a blank one too.
TEST_P(TicketEstrechoTest, APortCopysCustomerBlockFollowsItsOwnRules)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    auto &c = t->state<DataEnvironment>().Connection1();
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Poblacion, CodigoPostal) "
                             "VALUES ('8', 'ANA', 'Teruel', '')"));
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Poblacion) VALUES ('9', 'EVA', 'Soria')"));
    const QString regla(42, u'_');
    const struct {
        const char *cliente;
        bool copia;
        int reglas;           // rules of the customer block
        const char *poblacion;
        bool conPoblacion;
    } casos[] = {
        {"0", true, 0, "Teruel", false},  {"", true, 2, "Teruel", false},  {"", false, 0, "Teruel", false},
        {"8", true, 2, "Teruel", false},  {"8", false, 2, "Teruel", true}, {"9", true, 2, "Soria", true},
        {"9", false, 2, "Soria", true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string("cliente '") + k.cliente + (k.copia ? "', copia" : "', venta"));
        Documento d = documento();
        d.cliente = QString::fromLatin1(k.cliente);
        OpcionesTicketEstrecho o;
        o.copia = k.copia;
        const QString texto = TextoReciboPuerto(t.app(), d, o);
        // The rule under the lines is the receipt's own.
        EXPECT_EQ(texto.count(regla) - 1, k.reglas) << texto.toStdString();
        EXPECT_EQ(texto.contains(QString::fromLatin1(k.poblacion)), k.conPoblacion);
    }
}

TEST_P(TicketEstrechoTest, ARoomChargeReceiptCarriesTheGuestAndTheLineToSign)
{
    t->state<AjustesImpresion>().TicketCorto = false;
    Documento d = documento();
    d.clase = ClaseDocumento::Albaran;
    d.pagos = {PagoDocumento{QStringLiteral("CRE"), d.Totales().total}};
    GrabaDocumento(t.app(), d);
    const auto leido = LeeDocumento(t.app(), d.Codigo());
    ASSERT_TRUE(leido);
    const QStringList textos = TextosImpreso(
        DisenoCargoHabitacion(t.app(), *leido, HuespedImpreso{QStringLiteral("Eva"), QStringLiteral("Ruiz"), QStringLiteral("204")}, true, false));
    const qsizetype cliente = textos.indexOf(QStringLiteral("Cliente   : Eva Ruiz"));
    ASSERT_GT(cliente, 0) << textos.join(u'\n').toStdString();
    EXPECT_EQ(textos.value(cliente + 1), QStringLiteral("Habitacion: 204"));
    EXPECT_EQ(textos.value(cliente + 7), QString(42, u'_'));
    // Without a customer, prices with VAT: the tax note, no breakdown.
    EXPECT_TRUE(textos.contains(AlineaDerecha(QStringLiteral("TOTAL IVA incluido "), 29) + AlineaDerecha(QStringLiteral("20,07"), 11)));
    EXPECT_FALSE(textos.contains(AlineaDerecha(QStringLiteral("Base     "), 31) + AlineaDerecha(QStringLiteral("5,05"), 11)));

    auto &enImpresion = t->state<DocumentoImpreso>();
    enImpresion.CodigoDocumento = d.Codigo();
    enImpresion.HabitacionHotel = QStringLiteral("204");
    enImpresion.ClienteHotel = QStringLiteral("Eva");
    enImpresion.FormaPagoActual = QStringLiteral("COS");
    t->state<AjustesImpresoras>().ImpresoraAlbaranes = QStringLiteral("COM3");
    EXPECT_TRUE(ImprimeDocumentoPorTipo(t.app(), QStringLiteral("A"), true, false));
    EXPECT_TRUE(impreso().contains("Habitacion: 204")) << impreso().toStdString();
    EXPECT_TRUE(enImpresion.HabitacionHotel.isEmpty());
}

// A room charge paid in two methods names them as the payment screen did,
// each with its amount; otherwise, with ImprimirFcobro, the document's
// payment text.
TEST_P(TicketEstrechoTest, ARoomChargeReceiptNamesTwoPaymentMethods)
{
    t->state<AjustesImpresion>().TicketCorto = false;
    t->state<AjustesImpresion>().ImprimirFcobro = true;
    Documento d = documento();
    d.clase = ClaseDocumento::Albaran;
    d.pagos = {PagoDocumento{QStringLiteral("CON"), 1000}, PagoDocumento{QStringLiteral("TAR"), d.Totales().total - 1000}};
    GrabaDocumento(t.app(), d);
    const struct {
        bool dos;
        QStringList presentes, ausentes;
    } casos[] = {
        {true,
         {AlineaIzquierda(QStringLiteral("Efectivo"), 16) + AlineaDerecha(QStringLiteral("10,00"), 11),
          AlineaIzquierda(QStringLiteral("Tarjeta"), 16) + AlineaDerecha(QStringLiteral("10,07"), 11)},
         {AlineaIzquierda(QStringLiteral("CON"), 16) + AlineaDerecha(QStringLiteral("10,00"), 11),
          AlineaIzquierda(QStringLiteral("Dos formas"), 16)}},
        {false,
         {AlineaIzquierda(QStringLiteral("Dos formas"), 16)},
         {AlineaIzquierda(QStringLiteral("Efectivo"), 16) + AlineaDerecha(QStringLiteral("10,00"), 11)}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dos ? "dos formas" : "una forma");
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        auto &enImpresion = t->state<DocumentoImpreso>();
        enImpresion.CodigoDocumento = d.Codigo();
        enImpresion.TipoDocumentoImpreso = QStringLiteral("A");
        enImpresion.FormaPagoActual = QStringLiteral("COS");
        enImpresion.FormaPagoDocumento = QStringLiteral("Dos formas");
        enImpresion.DosFormasPago = c.dos;
        enImpresion.TextoPago1 = QStringLiteral("Efectivo");
        enImpresion.TextoPago2 = QStringLiteral("Tarjeta");
        enImpresion.HabitacionHotel = QStringLiteral("204");
        ASSERT_TRUE(ImprimirCargoHabitacion(t.app(), true, false));
        const QString texto = QString::fromLatin1(impreso());
        for (const QString &l : c.presentes)
            EXPECT_TRUE(texto.contains(l + QStringLiteral("\r\n"))) << l.toStdString() << "\n" << texto.toStdString();
        for (const QString &l : c.ausentes)
            EXPECT_FALSE(texto.contains(l)) << l.toStdString();
    }
}

// A pre-ticket on a port printer of a short-receipt till, as the pay and
// pre-ticket keys print it: with ImprimirFcobro its payment row is there
// even before a method is chosen (blank), and the set-menu dish that
// carries an amount is left marked "O" among the lines being printed; the
// one without amount keeps its type.
TEST_P(TicketEstrechoTest, APreTicketKeepsItsPaymentRowAndMarksThePricedSetMenuDishes)
{
    t->state<AjustesImpresion>().ImprimirFcobro = true;
    t->state<AjustesImpresion>().ImprimirAgrupar = false;
    t->state<AjustesImpresoras>().ImpresoraAlbaranes = QStringLiteral("COM3");
    auto &imp = t->state<DocumentoImpreso>();
    imp.TipoDocumentoImpreso = QStringLiteral("A");
    imp.NumeroDocumentoImpreso = QStringLiteral("12");
    imp.FechaDocumento = QStringLiteral("05/03/24");
    imp.HoraDocumento = QStringLiteral("10:15");
    imp.MesaDocumento = QStringLiteral("1");
    imp.FormaPagoDocumento.clear();
    LineaTicket conImporte = test::LineaTicketDe(QStringLiteral("SOPA"), QStringLiteral("Sopa suplemento"), 1, 2, 2);
    conImporte.TipoArticulo = QStringLiteral("P");
    LineaTicket sinImporte = test::LineaTicketDe(QStringLiteral("FLAN"), QStringLiteral("Flan"), 1, 0, 0);
    sinImporte.TipoArticulo = QStringLiteral("P");
    LineaTicket menu = test::LineaTicketDe(QStringLiteral("MENU"), QStringLiteral("Menu del dia"), 1, 12, 12);
    menu.TipoArticulo = QStringLiteral("M");
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, menu, conImporte, sinImporte};

    ASSERT_TRUE(ImprimeDocumentoPorTipo(t.app(), QStringLiteral("A"), true, true));
    const QByteArray texto = impreso();
    EXPECT_TRUE(texto.contains(QByteArray(40, '_') + "\r\n" + QByteArray(16, ' ') + "\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Sopa suplemento"));
    const auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
    ASSERT_EQ(lineas.size(), 4);
    EXPECT_EQ(lineas.at(1).TipoArticulo, QStringLiteral("M"));
    EXPECT_EQ(lineas.at(2).TipoArticulo, QStringLiteral("O"));
    EXPECT_EQ(lineas.at(3).TipoArticulo, QStringLiteral("P"));
}

// The room-charge receipt leaves a set-menu dish without amount marked "O"
// among the lines being printed, as the port receipt does; one with an
// amount keeps its type. A pre-ticket underlines its title, not the date.
TEST_P(TicketEstrechoTest, ARoomChargeReceiptMarksTheSetMenuDishesWithoutAmount)
{
    t->state<AjustesImpresion>().ImprimirAgrupar = false;
    auto &imp = t->state<DocumentoImpreso>();
    imp.TipoDocumentoImpreso = QStringLiteral("A");
    imp.NumeroDocumentoImpreso = QStringLiteral("0000000000123");
    imp.FechaDocumento = QStringLiteral("05/03/24");
    imp.MesaDocumento = QStringLiteral("1");
    imp.FormaPagoActual = QStringLiteral("COS");
    imp.HabitacionHotel = QStringLiteral("204");
    LineaTicket conImporte = test::LineaTicketDe(QStringLiteral("SOPA"), QStringLiteral("Sopa suplemento"), 1, 2, 2);
    conImporte.TipoArticulo = QStringLiteral("P");
    LineaTicket sinImporte = test::LineaTicketDe(QStringLiteral("FLAN"), QStringLiteral("Flan"), 1, 0, 0);
    sinImporte.TipoArticulo = QStringLiteral("P");
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, conImporte, sinImporte};

    ASSERT_TRUE(ImprimirCargoHabitacion(t.app(), true, false));
    EXPECT_TRUE(impreso().contains("Habitacion: 204")) << impreso().toStdString();
    const auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas.at(1).TipoArticulo, QStringLiteral("P"));
    EXPECT_EQ(lineas.at(2).TipoArticulo, QStringLiteral("O"));

    const Documento d = DocumentoEnImpresion(t.app(), true);
    const QString titulo = AlineaIzquierda(u' ' + t->state<ParametrosDocumentos>().TextoDocA + QStringLiteral(":123"), 27);
    const QString previo = TextoConModos(DisenoCargoHabitacion(t.app(), d, HuespedImpreso{}, true, true));
    EXPECT_TRUE(previo.contains(QStringLiteral("\x1b!\x80") + titulo + QStringLiteral("\x1b!") + QChar(0) + u' '))
        << previo.toStdString();
    const QString venta = TextoConModos(DisenoCargoHabitacion(t.app(), d, HuespedImpreso{}, true, false));
    EXPECT_TRUE(venta.contains(titulo + u' ')) << venta.toStdString();
    EXPECT_FALSE(venta.contains(QStringLiteral("\x1b!\x80")));
}

// The room-charge receipt's totals by type, prices and customer: each row
// its labels, their width and the print modes around the total.
TEST_P(TicketEstrechoTest, ARoomChargeReceiptsTotalsFollowItsType)
{
    Documento d = documento();
    d.clase = ClaseDocumento::Albaran;
    d.pagos = {PagoDocumento{QStringLiteral("CRE"), d.Totales().total}};
    GrabaDocumento(t.app(), d);
    const auto leido = LeeDocumento(t.app(), d.Codigo());
    ASSERT_TRUE(leido);
    const QString ti = t->state<ParametrosDocumentos>().TextoImpuestos;
    const QString sub = QStringLiteral("SubTotal  ");
    const QString subIva = QStringLiteral("SubTotal ") + ti + u' ';
    const QString largo = QStringLiteral("Total") + QString(17, u' ');
    const QString cuatro = QStringLiteral("Total    ");
    const QString cinco = QStringLiteral("Total     ");
    const struct {
        ClaseDocumento clase;
        bool conIva, cliente, descuento;
        QString subtotal, total;
        int ancho, modo, despues;
    } casos[] = {
        {ClaseDocumento::Factura, true, false, false, {}, cuatro, 31, 24, 0},
        {ClaseDocumento::Factura, true, false, true, sub, cinco, 31, kModoSigue, kModoSigue},
        {ClaseDocumento::Factura, false, false, true, sub, cinco, 31, 24, 0},
        {ClaseDocumento::Ticket, true, false, false, {}, QStringLiteral("TOTAL ") + ti + QStringLiteral("    "), 31, 24, 0},
        {ClaseDocumento::Ticket, true, false, true, subIva, largo, 31, 24, 0},
        {ClaseDocumento::Ticket, false, false, true, sub, cinco, 31, 8, 0},
        {ClaseDocumento::Albaran, true, true, false, {}, cuatro, 31, 24, 0},
        {ClaseDocumento::Albaran, true, true, true, sub, cinco, 31, kModoSigue, kModoSigue},
        {ClaseDocumento::Albaran, true, false, false, {}, QStringLiteral("TOTAL ") + ti + u' ', 29, 9, 1},
        {ClaseDocumento::Albaran, true, false, true, subIva, largo, 29, 9, 1},
        {ClaseDocumento::Albaran, false, false, false, {}, cinco, 31, 8, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total.toStdString() + (c.conIva ? " con IVA" : " sin IVA") + (c.cliente ? " cliente" : ""));
        Documento e = *leido;
        e.clase = c.clase;
        e.cliente = c.cliente ? QStringLiteral("77") : QStringLiteral("0");
        e.descuento = c.descuento ? 10 : 0;
        const DocumentoEstilo doc = DisenoCargoHabitacion(t.app(), e, HuespedImpreso{}, c.conIva, false);
        const QString esperado = AlineaDerecha(c.total, c.ancho) + AlineaDerecha(FormateaCentimos(e.Totales().total), 11);
        const auto linea = std::find_if(doc.lineas.cbegin(), doc.lineas.cend(),
                                        [&](const LineaImpresa &l) { return l.texto == esperado; });
        ASSERT_NE(linea, doc.lineas.cend()) << TextosImpreso(doc).join(u'\n').toStdString();
        if (c.modo == kModoSigue) {
            EXPECT_TRUE(linea->segmentos.isEmpty());
        } else {
            ASSERT_EQ(linea->segmentos.size(), 3);
            EXPECT_EQ(linea->segmentos.at(1).modo, c.modo);
            EXPECT_EQ(linea->segmentos.at(2).modo, c.despues);
        }
        const QStringList textos = TextosImpreso(doc);
        const QString buscado = c.descuento ? AlineaDerecha(c.subtotal, c.ancho) : QStringLiteral("SubTotal");
        const bool subtotal = std::any_of(textos.cbegin(), textos.cend(), [&](const QString &x) {
            return c.descuento ? x.startsWith(buscado) : x.contains(buscado);
        });
        EXPECT_EQ(subtotal, c.descuento);
    }
}

TPV_ENGINE_TEST_SUITE(TicketEstrechoTest);

// The pre-ticket lines print only where some are defined: in a shop
// always, elsewhere on a numberless pre-ticket that printed no customer;
// and on the narrow receipt they follow the footer.
TEST(UsaLineasPreticket, TheTableOfCases)
{
    test::TestApp t;
    auto &tt = t->state<TextosTicket>();
    auto &tienda = t->state<ParametrosPantallaVentas>().EsTienda;
    const struct {
        bool hay, esTienda, sinNumero, esPreticket, cliente, usa;
    } casos[] = {
        {false, true, true, true, false, false}, {true, true, false, false, true, true},
        {true, false, true, true, false, true},  {true, false, true, true, true, false},
        {true, false, false, true, false, false}, {true, false, true, false, false, false},
    };
    for (const auto &c : casos) {
        tt.HayLineasPreticket = c.hay;
        tienda = c.esTienda;
        EXPECT_EQ(UsaLineasPreticket(t.app(), c.sinNumero, c.esPreticket, c.cliente), c.usa)
            << c.hay << c.esTienda << c.sinNumero << c.esPreticket << c.cliente;
    }
    tt.HayLineasPreticket = true;
    tienda = true;
    tt.LineasPreticket = {DefinicionTicket{QStringLiteral("PRETICKET"), QStringLiteral("Propina no incluida"), false, true, false}};
    DocumentoEstilo doc;
    LineasPreticketEstrecho(t.app(), doc, true, false, false);
    ASSERT_EQ(doc.lineas.size(), 1);
    // Enlarged in the large font at double width, left in the large font.
    EXPECT_EQ(LineaConModos(doc.lineas[0]),
              escpos::printModeText(32) + QStringLiteral("Propina no incluida") + escpos::printModeText(0));
}

// The kitchen printers whose code the setting holds get the start-up slip:
// by substring (1 is in "10"), names compared in upper case, only
// installed printers; the current printer is the last one that got it.
TEST(InicioImpresoras, TheNamedKitchenPrintersGetTheirStartUpSlip)
{
    test::TestApp t;
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 15)));
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.ImpresoraActual = QStringLiteral("ANTES");
    sistema.Instaladas = [] { return QStringList{QStringLiteral("COCINA1"), QStringLiteral("BARRA"), QStringLiteral("COCINA10")}; };
    QStringList recibidas;
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        recibidas << nombre;
        return salida.beginPdf(t.folder().file(nombre + QStringLiteral(".pdf")), nombre);
    };
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("1"), QStringLiteral("cocina1")},
        ImpresoraRemota{QStringLiteral("10"), QStringLiteral("COCINA10")},
        ImpresoraRemota{QStringLiteral("2"), QStringLiteral("BARRA")},
        ImpresoraRemota{QStringLiteral("10"), QStringLiteral("NOINSTALADA")}};
    auto &ajuste = t->state<AjustesImpresoras>().ImpresorasRemotasInicio;
    ajuste.clear();
    AsociaImpresorasCocina(t.app());
    EXPECT_TRUE(recibidas.isEmpty());
    EXPECT_EQ(sistema.ImpresoraActual, QStringLiteral("ANTES"));
    ajuste = QStringLiteral("10");
    AsociaImpresorasCocina(t.app());
    EXPECT_EQ(recibidas, (QStringList{QStringLiteral("COCINA1"), QStringLiteral("COCINA10")}));
    EXPECT_EQ(sistema.ImpresoraActual, QStringLiteral("COCINA10"));

    test::PaginaPrueba p;
    ImprimeInicioImpresora(t.app(), p.sup());
    EXPECT_EQ(p.sup().textos(), (QStringList{QStringLiteral("Inicializando impresora "), QStringLiteral("martes mar-marzo-2024"),
                                             QStringLiteral("10:15")}));
}

} // namespace
} // namespace tpv
