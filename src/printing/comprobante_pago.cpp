/*
 * Prints the receipt of a payment on the ticket printer, with the texts of the ticket's header and
 * the details of the payment. ImprimeComprobantePago formats the date and time, then gives
 * ImprimeEnRuta one callback for each kind of output. Port and spooler share the styled lines of
 * estiloComprobante, while the print-job and page forms compose their own, so a change of wording
 * has to be made in all three places. The helpers report failure by throwing, and the public
 * function turns that into a log entry and a message box.
 */
#include "printing/comprobante_pago.h"

#include "core/fuente_impresion.h"
#include "printing/esc_pos.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/fichero_opos.h"
#include "printing/impresoras_sistema.h"
#include "printing/lineas_estilo.h"
#include "printing/lineas_impresora.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "ui/mensajes_pantalla.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace tpv {

namespace {

// Gives the helpers a single way out on failure: the exception ends in the handler of
// ImprimeComprobantePago, which adds the common wording in front of `porque`.
[[noreturn]] void fallaComprobante(const QString &porque) { throw std::runtime_error(porque.toStdString()); }

// It is filled by position and all its fields are QString, so changing their order compiles
// without a complaint and prints the texts under the wrong labels.
struct Comprobante {
    QString documento, importe, formaPago, cliente, fecha, hora;
};

// The raw receipt as styled lines, the mode changes within a line as
// segments; `convierte` passes the customer through ConvierteAcentos (the
// spooler form), the header and footer texts always.
DocumentoEstilo estiloComprobante(App &app, const Comprobante &c, bool convierte)
{
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    DocumentoEstilo l;
    // Adds one configured text if it is to be shown. Expandido is tested first, so a text marked
    // both expanded and bold is printed expanded. Indexes up to 10 are read, and
    // DefinicionesTicket has to cover them.
    const auto elemento = [&](int i) {
        const DefinicionTicket &d = defs[size_t(i)];
        if (!d.Mostrar)
            return;
        const QString texto = ConvierteAcentos(d.Texto);
        if (d.Expandido)
            l.enModo(32, texto);
        else if (d.Negrita)
            l.enModo(8, texto);
        else
            l.sigue(texto);
    };
    for (int i = 0; i <= 5; ++i)
        elemento(i);
    l.sigue({}).enModo(32, QStringLiteral(" RECIBO TRANSACCION ")).sigue({}).sigue({});
    l.sigue(convierte ? ConvierteAcentos(c.cliente) : c.cliente).sigue({}).sigue({});
    l.sigue(QStringLiteral("Numero Documento  ") + c.documento);
    l.sigue(ConvierteAcentos(QStringLiteral("Fecha ") + c.fecha));
    l.sigue(QStringLiteral("Hora ") + c.hora);
    // The amount and the method under it in bold.
    l.sigue({}).segmentos({{QStringLiteral("Total pagado ") + c.importe, 8}}).sigue({});
    // The method sets no mode of its own and so keeps the bold left on by the amount; the empty
    // segment with mode 0 then ends it, or the lines below would be bold too.
    l.segmentos({{c.formaPago, kModoSigue}, {QString(), 0}}).sigue({}).sigue({}).sigue({});
    for (int i = 5; i <= 10; ++i)
        elemento(i);
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        l.sigue({});
    return l;
}

// Both raw outputs take their lines from here and differ just in whether the customer's name is
// converted, so their layouts cannot drift apart.
QStringList lineasComprobante(App &app, const Comprobante &c, bool convierte)
{
    return LineasConModos(estiloComprobante(app, c, convierte));
}

bool puertoComprobante(App &app, const QString &nombre, const Comprobante &c)
{
    PuertoImpresora puerto;
    if (!puerto.abre(app, nombre))
        fallaComprobante(puerto.error());
    // The error text is read before the port is closed, since closing may change it, and the port
    // is closed before the exception leaves.
    const auto comprueba = [&](bool ok) {
        if (!ok) {
            const QString e = puerto.error();
            puerto.cierra();
            fallaComprobante(e);
        }
    };
    // Mode 0 goes first so that a mode left on by an earlier print does not affect this receipt.
    // It is written without a line end, so it takes up no line.
    comprueba(puerto.escribe(escpos::printModeText(0)));
    if (app.state<AjustesImpresion>().ImprimeLogo)
        ImprimeLogoPuerto(app, puerto, QStringLiteral("T"));
    for (const QString &l : lineasComprobante(app, c, false))
        comprueba(puerto.escribeLinea(l));
    CortaPapelPuerto(app, puerto);
    comprueba(puerto.cierra());
    return true;
}

// Writes into the spooler job and neither opens nor closes it, so it has to run inside the route
// that does.
void spoolComprobante(App &app, const Comprobante &c)
{
    EscribeLineaSpool(app, escpos::printModeText(0));
    if (app.state<AjustesImpresion>().ImprimeLogo)
        ImprimeLogoSpool(app, QStringLiteral("T"));
    for (const QString &l : lineasComprobante(app, c, true))
        EscribeLineaSpool(app, l);
    CortaPapelSpool(app);
}

// Collects the whole receipt as a list of elements and sends it in one call at the end, so nothing
// is printed while the list is still being built.
bool oposComprobante(App &app, const Comprobante &c)
{
    enum { Centrado = 1, Izquierda = 2 };
    QList<ElementoOpos> elementos;
    const auto e = [&](int tipo, int tamano, int alineacion, const QString &texto) {
        elementos.append(ElementoOpos{tipo, tamano, alineacion, texto});
    };
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    if (app.state<AjustesImpresion>().ImprimeLogo)
        e(8, 1, Centrado, QStringLiteral("-"));
    for (int i = 0; i <= 5; ++i) {
        const DefinicionTicket &d = defs[size_t(i)];
        if (!d.Mostrar)
            continue;
        // Centred header texts lose their outer blanks, which would push them off centre;
        // left-aligned ones keep them, as there they act as indentation.
        if (d.Expandido)
            e(1, 4, Centrado, ConvierteAcentos(d.Texto.trimmed()));
        else if (d.Negrita)
            e(1, 3, Centrado, ConvierteAcentos(d.Texto.trimmed()));
        else
            e(1, 3, Izquierda, ConvierteAcentos(d.Texto));
    }
    e(1, 1, Izquierda, {});
    e(1, 4, Centrado, QStringLiteral("RECIBO TRANSACCION "));
    e(1, 1, Izquierda, {});
    e(1, 1, Izquierda, {});
    e(1, 3, Centrado, ConvierteAcentos(c.cliente));
    e(1, 1, Centrado, {});
    e(1, 1, Centrado, {});
    e(1, 1, Centrado, QStringLiteral("Numero Documento  ") + c.documento);
    e(1, 1, Centrado, ConvierteAcentos(QStringLiteral("Fecha ") + c.fecha));
    e(1, 1, Centrado, QStringLiteral("Hora ") + c.hora);
    e(1, 1, Centrado, {});
    e(1, 3, Centrado, QStringLiteral("Total pagado ") + c.importe);
    e(1, 1, Centrado, {});
    e(1, 3, Centrado, c.formaPago);
    for (int i = 0; i < 3; ++i)
        e(1, 1, Centrado, {});
    for (int i = 5; i <= 10; ++i) {
        const DefinicionTicket &d = defs[size_t(i)];
        if (!d.Mostrar)
            continue;
        // Expanded gives size 4 centred, bold alone size 3 centred, and neither of them size 3 at
        // the left.
        e(1, d.Expandido ? 4 : 3, d.Expandido || d.Negrita ? Centrado : Izquierda, ConvierteAcentos(d.Texto));
    }
    e(99, 4, Centrado, {});
    if (QString error; !ImprimeElementosOpos(app, elementos, error))
        fallaComprobante(error);
    return true;
}

bool paginaComprobante(App &app, const QString &nombre, const Comprobante &c)
{
    auto &sistema = app.state<ImpresorasSistema>();
    const QString destino = sistema.DestinoPagina(nombre.toUpper(), ImpresorasSistema::SiFalta::Actual);
    platform::PageOutput salida;
    if (auto r = sistema.Comienza(salida, destino); !r)
        fallaComprobante(r.error);
    QPainter &p = salida.painter();
    QFont f = FuenteImpresion(QStringLiteral("Courier New"), 10);
    f.setBold(true);
    p.setFont(f);
    // Factor from twips, 1440 to the inch, to printer dots: at 600 dots per inch it is about
    // 0.417, so one centimetre, 567 twips, is about 236 dots.
    const double escala = salida.printer().resolution() / 1440.0;
    // The print position starts 2 cm in from the left: the first line is
    // printed there, every later one at the left margin.
    double x = 1134;
    const auto en = [&](int cm, const QString &texto) {
        // drawText places the baseline, so the ascent is added to make the centimetre given the
        // top of the text.
        p.drawText(QPointF(x * escala, 567.0 * cm * escala + p.fontMetrics().ascent()), texto);
        x = 0;
    };
    // Each header line shown takes the next centimetre after the second;
    // the body is placed from the last one (from 2 cm with none shown).
    int n = 2;
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    for (int i = 0; i <= 5; ++i) {
        if (defs[size_t(i)].Mostrar)
            en(++n, defs[size_t(i)].Texto);
    }
    // With three header texts shown they stand at 3, 4 and 5 cm, n is 5, and the body runs from
    // the title at 6 cm to the payment method at 13 cm. With none shown the title is at 3 cm.
    en(n + 1, QStringLiteral(" RECIBO TRANSACCION "));
    en(n + 3, c.cliente);
    en(n + 5, QStringLiteral("Numero Documento  ") + c.documento);
    en(n + 6, QStringLiteral("Fecha ") + c.fecha + QStringLiteral(" Hora ") + c.hora);
    en(n + 7, QStringLiteral("Total pagado ") + c.importe);
    en(n + 8, c.formaPago);
    // The end of the job is checked as well, because a print can still fail after all the text has
    // been drawn.
    if (auto r = salida.end(); !r)
        fallaComprobante(r.error);
    return true;
}

} // namespace

void ImprimeComprobantePago(App &app, const QString &documento, const QString &importe, const QString &formaPago,
                            const QString &cliente, const QString &clientePagina)
{
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
    // With no ticket printer set there is nothing to print on, so this ends quietly, without a log
    // entry or a message.
    if (nombre.trimmed().isEmpty())
        return;
    // One reading of the clock serves both texts, so the date and the hour cannot fall on
    // different sides of midnight.
    const QDateTime ahora = app.clock().now();
    const Comprobante c{documento, importe, formaPago, cliente,
                        fmt::formatDateTime(ahora, QStringLiteral("dddd, d mmmm yyyy")),
                        fmt::formatDateTime(ahora, QStringLiteral("hh:mm"))};
    const bool recibo = kAjusteReciboCaja.lee(app) == QLatin1String("SI");
    const auto fallo = [&](const QString &porque) {
        EscribeLog(app, QStringLiteral("no se pudo impirmir comprobante pago ") + porque);
        CajaSistema(app, QMessageBox::Critical, QStringLiteral("Fallo"),
                    QStringLiteral("no se pudo impirmir comprobante pago ") + porque);
    };
    try {
        SalidasImpresion s;
        // With the receipt switched off this returns true, so that a print left out on purpose
        // does not count as a failure; the print-job callback does the same.
        s.puerto = [&] { return recibo ? puertoComprobante(app, nombre, c) : true; };
        s.spool = [&] {
            if (recibo)
                spoolComprobante(app, c);
        };
        s.opos = [&] { return recibo ? oposComprobante(app, c) : true; };
        s.pagina = [&] {
            // Works on a copy so that the page's own customer text does not reach the other forms;
            // an empty clientePagina keeps the common one.
            Comprobante p = c;
            if (!clientePagina.isEmpty())
                p.cliente = clientePagina;
            return paginaComprobante(app, nombre, p);
        };
        // The spooler printer is opened whatever ReciboCaja says, so one
        // that cannot be opened is told even when no receipt is printed.
        ImprimeEnRuta(app, nombre, s);
    } catch (const std::exception &e) {
        // Failures thrown by the callbacks arrive here too, so the payment that asked for the
        // receipt is not interrupted by a standard exception from the printer.
        fallo(TextoError(e));
    }
}

} // namespace tpv
