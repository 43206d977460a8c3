// The kitchen tickets of an online order.
#include "orders/ticket_cocina_online.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/servicios.h"
#include "core/sistema.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "state/estado_envio_cocina.h"
#include "services/conector_pedidos_online.h"
#include "state/acciones_venta_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/despacho_cocina.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_cocina.h"

#include <cmath>

namespace tpv {

namespace {

// One centimetre in twips (1440 / 2.54, rounded). Vertical positions are counted in this unit, so
// a cursor of 2.5 prints at 1417.5 twips.
constexpr double kCmPedidoOnline = 567;  // twips

} // namespace

// The scan starts at index 1, so entry 0 is never taken for a dish and a list of one entry or none
// answers false. The match is a substring test, the same one the ticket uses to pick its lines: a
// printer accepted here gets at least one item row.
bool HayLineasPedidoOnlineParaImpresora(App &app, const QString &codigo)
{
    const auto &lineas = app.state<EstadoDespachoCocina>().LineasPedidoOnline;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).Lugarpreparacion.contains(codigo))
            return true;
    return false;
}

// Works with one vertical cursor, r, counted in units of kCmPedidoOnline: each block first moves r
// and then writes, so a block that is switched off leaves no gap. Horizontal positions are given
// in twips.
int DibujaCocinaPedidoOnline(App &app, SuperficiePagina &p, const ImpresoraRemota &impresora,
                             const CabeceraPedidoOnlineCocina &c)
{
    const auto &cocina = app.state<ParametrosCocina>();
    const short t = cocina.TamanoCocina;
    const QString base = t == -1 ? QStringLiteral("Courier New") : QStringLiteral("ARIAL");
    // Sizes from 8 to 16 are used as set; -1 (the Courier case) and other values fall back to 9.
    // With 12 the derived sizes are 15, 13.2, 12 and 10.
    const double s = t == -1 ? 9 : (t >= 8 && t <= 16 ? t : 9);
    const double grande = s * 1.25, mediano = s * 1.1, normal = s, pequeno = s / 1.2;
    double r = impresora.espaciocab > 0 ? impresora.espaciocab : 0;
    // Captures r by reference, so a row lands where the cursor stands at the moment of the call,
    // not where it stood here.
    const auto fila = [&](double x, const QString &texto) { p.escribe(x, r * kCmPedidoOnline, TextoImprimible(texto)); };
    const auto fuente = [&](double puntos, bool negrita) { p.ponFuente(base, puntos, negrita); };

    p.ponColor(Qt::black);
    fuente(grande, true);
    // A text holding "#" splits into at least two pieces, so at(1) exists even when nothing
    // follows the sign. "Web#123" prints "Web" and, on the next row, "123"; pieces after a second
    // "#" are not printed.
    if (c.origen.contains(u'#')) {
        const QStringList partes = c.origen.split(u'#');
        fila(kCmPedidoOnline, partes.at(0));
        r += 1;
        fila(283.5, partes.at(1));
        r += 1;
    } else {
        fila(kCmPedidoOnline, c.origen);
        r += 1;
    }
    if (c.anulacion) {
        fila(kCmPedidoOnline, QStringLiteral("PEDIDO ANULADO"));
        r += 1;
    }
    if (cocina.CocinaNombre)
        fila(kCmPedidoOnline, impresora.Codigo);
    // The rule is drawn half a unit above the cursor and is 1701 twips long, three times
    // kCmPedidoOnline.
    p.linea(0, (r - 0.5) * kCmPedidoOnline, 1701, (r - 0.5) * kCmPedidoOnline);
    r += 0.5;
    if (c.llevar) {
        fuente(mediano, true);
        fila(1, QStringLiteral("   ") + cocina.CocinaLlevar);
    } else {
        fila(1, QStringLiteral("   ") + cocina.CocinaSala);
    }
    r += 0.2;
    // Only the first five characters are tried as a time, so "21:30:15" prints as "21:30".
    if (!c.entrega.trimmed().isEmpty()) {
        fuente(mediano, true);
        r += 0.3;
        fila(1, QStringLiteral("Hora Preparacion"));
        r += 0.4;
        // A delivery text that is not a plain time prints as it stands.
        const QTime hora = QTime::fromString(c.entrega.left(5), QStringLiteral("HH:mm"));
        fila(0, hora.isValid() ? hora.toString(QStringLiteral("HH:mm")) : c.entrega);
        r += 0.4;
    }
    if (cocina.CocinaLugar) {
        r += 0.5;
        fuente(mediano, true);
        fila(0, QStringLiteral("Pedido online"));
    }
    if (cocina.CocinaDesde) {
        r += 0.5;
        fuente(pequeno, false);
        // A till description that cannot be read costs its row, never the
        // dishes below it.
        try {
            fila(0, QStringLiteral("Enviado desde ") + DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto));
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("imprimirCocina") + TextoErrorRegistro(e));
        }
    }
    if (cocina.ModoPedidos) {
        r += 0.5;
        fuente(grande, true);
        fila(0, QStringLiteral("         Nº pedido ") + c.numero);
    }
    if (!c.comentario.isEmpty()) {
        r += 0.5;
        fuente(pequeno + 1, true);
        fila(0, QStringLiteral("Comentario del pedido"));
        r += 0.5;
        fila(0, c.comentario);
    }
    // The order's lines are copied into the list shared with the other kitchen sends and drawn
    // from there. Each ticket copies the whole list again, and the last copy stays in the state
    // after drawing.
    auto &lineasCocina = app.state<EstadoEnvioCocina>().LineasCocina;
    lineasCocina = app.state<EstadoDespachoCocina>().LineasPedidoOnline;
    r += 1;
    int filas = 0;
    for (qsizetype i = 1; i < lineasCocina.size(); ++i) {
        const LineaTicket &l = lineasCocina.at(i);
        if (!l.Lugarpreparacion.contains(impresora.Codigo))
            continue;
        ++filas;
        r += 0.5;
        // Bold marks a quantity other than 1. It lasts only for type "W" lines, since the other
        // branch sets the plain font again.
        fuente(normal, l.Cantidad != 1);
        const QString q = fmt::formatNumber(l.Cantidad, QString());
        if (l.TipoArticulo == u"W") {
            // The figure is left out for 1 and for -1; a quantity of 2 prints "2 " before the
            // description.
            fila(kCmPedidoOnline, std::abs(l.Cantidad) == 1 ? l.Descripcion : q + u' ' + l.Descripcion);
        } else {
            // The font must be set before the text is split, because the row widths are measured
            // with the font in force.
            fuente(normal, false);
            const QStringList partes =
                FilasTextoAncho(TextoImprimible(q + QStringLiteral("  ") + l.Descripcion), QString(q.size() + 3, u' '),
                                p.anchoPagina(), [&p](const QString &t) { return p.anchoTexto(t); });
            for (qsizetype i = 0; i < partes.size(); ++i) {
                // The step to the next row follows the height of the row above: a height of 230
                // moves the cursor 0.35, one of 460 moves it 0.7.
                if (i > 0)
                    r += 0.35 * p.altoTexto(partes.at(i - 1)) / 230;
                p.escribe(0, r * kCmPedidoOnline, partes.at(i));
            }
        }
        if (!l.Observaciones.isEmpty()) {
            r += 0.5;
            fuente(normal, false);
            fila(kCmPedidoOnline, QStringLiteral("> ") + l.Observaciones);
        }
    }
    // The closing dash goes below the foot space, so an espaciopie of 4 puts it 2.5 units under
    // the last row.
    r += 0.5;
    if (impresora.espaciopie > 0)
        r += impresora.espaciopie * 0.5;
    fila(0, QStringLiteral("-"));
    // Counts order lines, not printed rows: a description wrapped over three rows adds one, and
    // notes add none.
    return filas;
}

void EnviaPedidoOnlineCocina(App &app, QString &fechaHora, bool llevar, const QString &origen,
                             const QString &numero, const QString &comentario, bool anulacion)
{
    try {
        // The caller's variable is overwritten before any printer is tried and stays so if a later
        // step fails.
        fechaHora = DameTextoEntregaPedidoOnline(app, fechaHora);
        const CabeceraPedidoOnlineCocina cabecera{origen, llevar, numero, fechaHora, comentario, anulacion};
        auto &sistema = app.state<ImpresorasSistema>();
        // Works on its own copy of the list, so a change of the shared state during printing does
        // not disturb the loop.
        const QList<ImpresoraRemota> impresoras = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
        // The kitchens that wait for a slip this till cannot draw are told.
        QStringList sinComanda;
        for (const ImpresoraRemota &p : impresoras) {
            if (!HayLineasPedidoOnlineParaImpresora(app, p.Codigo) || p.impresora.toUpper() == u"PANTALLA")
                continue;
            if (!DibujaCocinaEn(app, p.impresora) || !sistema.EstaInstalada(p.impresora)) {
                sinComanda << p.impresora;
                continue;
            }
            const QString nombre = p.impresora.toUpper();
            // Set before the page begins, because the destination is then asked for with an empty
            // name and SiFalta::Actual.
            sistema.ImpresoraActual = p.impresora;
            app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Cocina");
            platform::PageOutput salida;
            // Throwing leaves the loop: printers further down the list get no ticket, while pages
            // already ended stay as they are.
            if (auto inicio = sistema.Comienza(salida, sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual)); !inicio)
                throw std::runtime_error(inicio.error.toStdString());
            // A drawing error is logged and goes no further, so the page is still ended and the
            // paper cut. The inner block also destroys the drawing surface before the page that
            // owns its painter is ended.
            try {
                SuperficiePagina pagina(salida.painter());
                DibujaCocinaPedidoOnline(app, pagina, p, cabecera);
            } catch (const std::exception &e) {
                EscribeLog(app, QStringLiteral("imprimirCocina") + TextoErrorRegistro(e));
            }
            if (auto fin = salida.end(); !fin)
                EscribeLog(app, QStringLiteral("imprimirCocina") + fin.error);
            CortaYAbreCajonSpool(app, nombre);
        }
        // Waits for the end of the loop so that one notice names all the printers left without a
        // ticket.
        if (!sinComanda.isEmpty()) {
            EscribeLog(app, QStringLiteral("Comanda del pedido online sin imprimir en ") + sinComanda.join(u','));
            Aviso(app, QStringLiteral("La comanda del pedido ") + numero + QStringLiteral(" no se ha impreso en ")
                           + sinComanda.join(QStringLiteral(", ")));
        }
    } catch (const std::exception &e) {
        auto &pantalla = app.state<EstadoPantallaVentas>();
        pantalla.EstePedidoParaLlevar = false;
        pantalla.ReenvioCocina = false;
        EscribeLog(app, QStringLiteral("Error al mandar productos a cocina") + TextoErrorRegistro(e));
        Aviso(app, QStringLiteral("Error al mandar productos cocina") + u'\r' + TextoError(e));
        Servicio<AccionesVentaCocina>(app).PonerFocoCodigo(app);
    }
}

} // namespace tpv
