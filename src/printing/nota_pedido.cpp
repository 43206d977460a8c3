/*
 * Prints the note of a customer order in the form that the printer set in PuertoTicket needs: a
 * print-job file, port lines, raw lines or a drawn page. ImprimeNotaPedido picks the job file
 * itself when the name calls for it, and otherwise hands one callback per route to ImprimeEnRuta.
 * Each form takes its texts from textosNota, which reads the customer from EstadoClienteVenta, so
 * that state must hold the customer of the order before printing starts. Failures travel as
 * exceptions up to ImprimeNotaPedido, which logs them.
 */
#include "printing/nota_pedido.h"

#include "core/fuente_impresion.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/impresoras_sistema.h"
#include "printing/lineas_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace tpv {

namespace {

struct TextosNota {
    QString fecha, hora, nombre, direccion, telefono, horaPreparacion;
};

// The customer's texts without control bytes, so they cannot drive the
// printer.
TextosNota textosNota(App &app)
{
    // The clock is read once, so the date and the time of a note agree even when it is printed
    // around midnight.
    const QDateTime ahora = app.clock().now();
    const auto &c = app.state<EstadoClienteVenta>();
    TextosNota t;
    t.fecha = fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"));
    t.hora = fmt::formatDateTime(ahora, QStringLiteral("hh:mm"));
    t.nombre = TextoImprimible(c.NombreClienteVenta);
    t.direccion = TextoImprimible(c.DireccionCliente);
    t.telefono = TextoImprimible(c.TelefonoCliente);
    t.horaPreparacion = TextoImprimible(app.state<EstadoVenta>().HoraPreparacionPedido);
    return t;
}

// Turns an error text into an exception. Within ImprimeNotaPedido it ends in the log; a direct
// caller of ImprimeNotaPedidoOpos has to catch it.
[[noreturn]] void falla(const QString &por) { throw std::runtime_error(por.toStdString()); }

void dibujaNota(App &app, const QString &numero)
{
    const TextosNota t = textosNota(app);
    auto &sistema = app.state<ImpresorasSistema>();
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket.toUpper();
    const QString destino = sistema.DestinoPagina(nombre, ImpresorasSistema::SiFalta::Predeterminada);
    platform::PageOutput salida;
    if (auto r = sistema.Comienza(salida, destino); !r)
        falla(r.error);
    QPainter &p = salida.painter();
    QFont f = FuenteImpresion(QString(), 12);
    f.setBold(true);
    p.setFont(f);
    // Positions are in units of 1440 to the inch, scaled to the printer's dots. 567 of them are
    // about 1 cm, so row n starts n cm from the top: at 600 dots per inch, 236.25 dots for each
    // row. The ascent is added because drawText places the baseline, not the top of the letters.
    const double escala = salida.printer().resolution() / 1440.0;
    const auto fila = [&](int n, const QString &texto, bool negrita) {
        f.setBold(negrita);
        p.setFont(f);
        p.drawText(QPointF(567 * escala, 567 * n * escala + p.fontMetrics().ascent()), texto);
    };
    fila(1, QStringLiteral("*** PEDIDO nº ") + numero + QStringLiteral(" ***"), true);
    fila(2, t.fecha + QStringLiteral(" a las ") + t.hora, true);
    fila(3, QStringLiteral("Nombre : ") + t.nombre, true);
    fila(4, t.direccion, false);
    fila(5, QStringLiteral("Telf   : ") + t.telefono, false);
    // The result of closing the job is checked too, so a page that fails only at the end is logged
    // like one that never started.
    if (auto r = salida.end(); !r)
        falla(r.error);
}

// The customer's block of the raw notes, between empty lines.
QStringList clienteNota(const TextosNota &t)
{
    return {QString(), QStringLiteral("Nombre : ") + t.nombre, t.direccion, QStringLiteral("Telf   : ") + t.telefono,
            QString()};
}

} // namespace

QList<ElementoOpos> ElementosNotaPedido(App &app, const QString &numero)
{
    const TextosNota t = textosNota(app);
    return {
        {9, 4, 1, QStringLiteral("-")},
        {1, 3, 1, ConvierteAcentos(QStringLiteral("*** PEDIDO Nº ") + numero + QStringLiteral(" ***"))},
        {1, 1, 2, QString()},
        {1, 1, 2, ConvierteAcentos(t.fecha)},
        {1, 1, 2, QStringLiteral(" a las ") + t.hora},
        {1, 1, 2, QString()},
        {1, 1, 2, QStringLiteral("Nombre : ") + ConvierteAcentos(t.nombre)},
        {1, 1, 2, ConvierteAcentos(t.direccion)},
        {1, 1, 2, QStringLiteral("Telf   : ") + t.telefono},
        {99, 4, 1, QString()},
    };
}

QStringList LineasNotaPedidoPuerto(App &app, const QString &numero)
{
    const TextosNota t = textosNota(app);
    QStringList l = QStringList{QString(), QStringLiteral("*** P E D I D O n ") + numero + QStringLiteral(" ***"),
                                QString(), ConvierteAcentos(t.fecha), t.hora}
                    + clienteNota(t);
    if (!t.horaPreparacion.isEmpty())
        l << QStringLiteral("Hora envio ") + t.horaPreparacion;
    // Blank lines that close the note; zero or a negative setting adds none. With a setting of 4
    // and no preparation time the note has 14 lines.
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        l << QString();
    return l;
}

QStringList LineasNotaPedidoSpool(App &app, const QString &numero)
{
    const TextosNota t = textosNota(app);
    QStringList l = QStringList{QString(), QString(), QStringLiteral("*** PEDIDO n ") + numero + QStringLiteral(" ***"),
                                QString(), ConvierteAcentos(t.fecha) + u' ' + t.hora}
                    + clienteNota(t);
    // The block before this already ends in an empty line, so only the added line needs one of its
    // own. The note has 13 lines without a preparation time and 15 with it.
    if (!t.horaPreparacion.isEmpty())
        l << QStringLiteral("Hora preparacion ") + t.horaPreparacion << QString();
    l << QString() << QString() << QString();
    return l;
}

void ImprimeNotaPedidoOpos(App &app, const QString &cliente, const QString &numero)
{
    Q_UNUSED(cliente);
    if (QString error; !ImprimeElementosOpos(app, ElementosNotaPedido(app, numero), error))
        falla(error);
}

void ImprimeNotaPedido(App &app, const QString &cliente, const QString &numero)
{
    try {
        // A print-job printer wins here over a port-like name (a "COMANDERA
        // OPOS" is a job printer, not a COM port).
        if (EsImpresoraOpos(app.state<AjustesImpresoras>().PuertoTicket)) {
            // Leaves right after the job file is written; going on to ImprimeEnRuta could print
            // the note again.
            ImprimeNotaPedidoOpos(app, cliente, numero);
            return;
        }
        // The callbacks hold app, cliente and numero by reference, so they must not be kept or run
        // after this function returns.
        SalidasImpresion s;
        s.opos = [&] {
            ImprimeNotaPedidoOpos(app, cliente, numero);
            return true;
        };
        s.puerto = [&] {
            if (QString error; !ImprimeLineasPuerto(app, LineasNotaPedidoPuerto(app, numero), error))
                falla(error);
            return true;
        };
        // Unlike the other routes, this one returns no result to its caller.
        s.spool = [&] { EscribeLineasSpool(app, LineasNotaPedidoSpool(app, numero)); };
        s.pagina = [&] {
            dibujaNota(app, numero);
            return true;
        };
        ImprimeEnRuta(app, app.state<AjustesImpresoras>().PuertoTicket, s);
    } catch (const std::exception &e) {
        // The function returns normally after logging, so the caller cannot tell a failed note
        // from a printed one.
        EscribeLog(app, QStringLiteral("Error al imprimir pedido ") + TextoErrorRegistro(e));
    }
}

} // namespace tpv
