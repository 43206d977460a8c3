/*
 * Tells the camera system what happens to a document, as numbered events with a list of texts.
 * There are two sources: a document being printed is described from DocumentoImpreso and the print
 * lines, which must be filled beforehand, while annulments, copies and line lists are read again
 * from storage by code. For the printed document, CamaraSegurTipo chooses between one text block
 * and a series of small events. The sending functions do nothing while ConCamaras is off, and run
 * inside IntentaPaso so that a camera failure doesn't stop the caller's work.
 */
#include "documents/camaras_documento.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/numero_coma.h"
#include "core/totales_documento.h"
#include "documents/documentos_emitidos.h"
#include "platform/statement_registry.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/documento_impreso.h"
#include "state/estado_camaras.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"

#include <functional>

namespace tpv {

namespace {

// Compared as a whole with FormaPagoDocumento, so it must match letter for letter the text that
// the rest of the program puts there.
const QString kCreditoCamaras = QStringLiteral("Forma de cobro CREDITO");

// Both a blank code and "0" stand for no customer, with or without spaces around them.
bool vacioCamaras(const QString &codigo) { return codigo.trimmed().isEmpty() || codigo.trimmed() == u"0"; }

// The type letters and series, then the number without its leading zeros.
QString numeroCortoCamaras(const QString &codigo)
{
    // "TA0000000000042" gives "TA" + 42 = "TA42". At most 15 characters are converted, which fits
    // a 64-bit integer; if they are not a number the result is 0.
    return codigo.left(2) + QString::number(codigo.mid(2, 15).toLongLong());
}

// The customer's name; empty when there is none by that code.
QString nombreClienteCamaras(App &app, const QString &cliente)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {cliente.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Nombre")).trimmed();
}

// What the document says of its payment, for both layouts.
struct PagoCamaras {
    // Kept apart from a method that merely contains CREDITO: that one leaves this false and sets
    // no amounts either.
    bool credito = false;   // exactly the credit method
    bool cobrado = false;   // the amounts handed over and given back go out
    bool devolucion = false;
    QString cobradoTexto;
    QString devolucionTexto;
};

// Credit methods and delivery notes leave both amount flags false and both texts empty. The
// callers must look at the flags before using the texts.
PagoCamaras pagoCamaras(const DocumentoImpreso &doc)
{
    PagoCamaras p;
    p.credito = doc.FormaPagoDocumento == kCreditoCamaras;
    // An amount counts as registered only if the document prints it and it has a value. The
    // value_or(0) below therefore only fills a text whose flag may be false, and a missing change
    // reads as zero.
    const bool registrado = doc.ImprimirEntregado && doc.EntregadoDocumento.has_value();
    if (!p.credito && !doc.FormaPagoDocumento.contains(QLatin1String("CREDITO")) && doc.TipoDocumentoImpreso != u"A") {
        p.cobrado = registrado;
        // The change needs a registered payment too, and is left out when it was not given back.
        p.devolucion = registrado && !doc.CambioNoDevuelto;
        p.cobradoTexto = QStringLiteral("COBRADO ") + FormateaDosDecimales(doc.EntregadoDocumento.value_or(0));
        p.devolucionTexto = QStringLiteral("DEVOLUCION ") + FormateaDosDecimales(doc.CambioDocumento.value_or(0));
    }
    return p;
}

// The name of the document's operator: a stored document names the code
// only, so the name is looked up from it.
QString operadorCamaras(App &app, const DocumentoImpreso &doc)
{
    // Without an operator code there is nothing to look up, so the name already on the document is
    // used.
    if (doc.OperadorDocumento.trimmed().isEmpty())
        return doc.NombreOperadorDocumento;
    return DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre;
}

QString pedidoCamaras(App &app)
{
    // "0" means no order, and both callers test for that text. The order is looked up by the table
    // of the current sale, not by the document's MesaDocumento.
    if (!app.state<ParametrosCocina>().ModoPedidos)
        return QStringLiteral("0");
    const QString pedido = DamePedidoMesa(app, app.state<EstadoVenta>().MesaActual).trimmed();
    return pedido.isEmpty() ? QStringLiteral("0") : pedido;
}

bool conComensalesCamaras(App &app, const DocumentoImpreso &doc)
{
    // One cover or none is not reported, the same rule the receipts follow.
    return NumeroDeTexto(doc.ComensalesDocumento) > 1 && app.state<AjustesImpresion>().ImprimirComensales;
}

// Camera system 3: the whole document as one text block.
EventoCamaras bloqueDocumentoCamaras(App &app, bool preticket)
{
    // Builds a heading and a description that differ in form: the heading has the short number and
    // the operator, the description the full document code. The detail lines are gathered once and
    // then joined to both.
    const auto &doc = app.state<DocumentoImpreso>();
    const QString n = numeroCortoCamaras(doc.CodigoDocumento);
    const QString op = operadorCamaras(app, doc);
    const QString pre = preticket ? QStringLiteral("PRE ") : QString();
    const QString &tipo = doc.TipoDocumentoImpreso;
    QString cabecera, descripcion;
    if (tipo == u"A") {
        cabecera = pre + QStringLiteral("Albaran ") + n + u' ' + op + u' ';
        descripcion = pre + QStringLiteral("Albaran ") + doc.CodigoDocumento;
    } else if (tipo == u"T") {
        cabecera = pre + QStringLiteral("Ticket ") + n + u' ' + op;
        descripcion = pre + QStringLiteral("Ticket ") + doc.CodigoDocumento;
    } else if (tipo == u"F") {
        cabecera = (preticket ? QStringLiteral("PRE Factura:") : QStringLiteral("Factura ")) + n + u' ' + op;
        descripcion = pre + QStringLiteral("Factura ") + doc.CodigoDocumento;
    } else {
        // Any other type letter is a table receipt, with neither number nor "PRE" mark.
        cabecera = QStringLiteral("Recibo mesa ") + op + u' ';
        descripcion = QStringLiteral("Recibo mesa");
    }
    QStringList lineas;
    const QString pedido = pedidoCamaras(app);
    if (pedido != u"0")
        lineas << QStringLiteral("N pedido: ") + pedido;
    if (!vacioCamaras(doc.ClienteDocumento))
        lineas << QStringLiteral("Cliente ") + nombreClienteCamaras(app, doc.ClienteDocumento)
                      + QStringLiteral(" cod cliente ") + doc.ClienteDocumento.trimmed();
    if (conComensalesCamaras(app, doc))
        lineas << QStringLiteral("COMENSALES ") + doc.ComensalesDocumento;
    // A pre-ticket stops at the details above: articles and payment go out only with the real
    // document.
    if (!preticket) {
        const auto &imprimir = app.state<EstadoLineasImpresion>().LineasImprimir;
        // Entry 0 of LineasImprimir is not a line to print, so the loop starts at 1.
        for (qsizetype i = 1; i < imprimir.size(); ++i) {
            const LineaTicket &l = imprimir.at(i);
            // Padding first and cutting to 25 afterwards gives a fixed column for any length: "2
            // Cafe" gets 19 spaces, a longer description loses its end, and the price starts at
            // the same place.
            const QString texto = TextoNumeroComa(l.Cantidad) + u' ' + l.Descripcion + QString(52, u' ');
            // Going through cents rounds the price to two decimals before it becomes text. The
            // braces in double{} reject an integer Precio at compile time, so a change of its unit
            // can't slip through here.
            lineas << texto.left(25) + u' ' + TextoNumeroComa(DeCentimos(ACentimos(double{l.Precio})));
        }
        const PagoCamaras p = pagoCamaras(doc);
        // Three outcomes: exact credit names the method; another method containing CREDITO, or a
        // delivery note, adds nothing; the rest show the amounts, or the method's name when no
        // amount is registered.
        if (p.credito) {
            lineas << QStringLiteral("FORMA PAGO ") + doc.FormaPagoDocumento;
        } else if (!doc.FormaPagoDocumento.contains(QLatin1String("CREDITO")) && tipo != u"A") {
            if (p.cobrado) {
                lineas << p.cobradoTexto;
                if (p.devolucion)
                    lineas << p.devolucionTexto;
            } else {
                lineas << QStringLiteral("FORMA PAGO ") + doc.FormaPagoDocumento;
            }
        }
    }
    QString resto;
    // Each detail brings its own leading bar. With heading "Ticket TA42 Ana" and one detail
    // "COMENSALES 4" the text sent is "Ticket TA42 Ana||COMENSALES 4#Ticket
    // TA0000000000042|COMENSALES 4".
    for (const QString &l : lineas)
        resto += u'|' + l;
    const QString cero = QStringLiteral("0");
    const auto &venta = app.state<EstadoVenta>();
    // The position of each text matters, and the events in this code all carry ten. Here operator
    // and table come from the current sale, while the single events below take them from the
    // document.
    return {15,
            {cero, cero, cero, cero, cabecera + u'|' + resto + u'#' + descripcion + resto, venta.NombreOperadorActual,
             venta.MesaActual, venta.MesaActual, app.state<AjustesCaja>().CajaDefecto, QStringLiteral("Apertura Cajon")}};
}

// Any other camera system: one event for each thing the document says,
// each handed to `emite` as soon as it is made, so that a failure further
// on leaves the events before it sent.
void eventosSueltosCamaras(App &app, bool preticket, const std::function<void(const EventoCamaras &)> &emite)
{
    const auto &doc = app.state<DocumentoImpreso>();
    const QString op = operadorCamaras(app, doc);
    const QString &mesa = doc.MesaDocumento;
    const QString &caja = app.state<AjustesCaja>().CajaDefecto;
    const QString cero = QStringLiteral("0");
    const QString guion = QStringLiteral("-");
    const QString &tipo = doc.TipoDocumentoImpreso;
    // Shared form of the free-text events: only the text and the operator vary, the rest ties the
    // event to this document. It captures by reference, so it must not outlive this call.
    const auto libre = [&](const QString &texto, const QString &operador) {
        emite({22, {doc.CodigoDocumento, cero, cero, cero, texto, operador, mesa, mesa, caja, guion}});
    };
    // The document event goes first, so the details that follow refer to a document already
    // announced. Other types are sent without code or amount, as a table receipt.
    if (tipo == u"A" || tipo == u"T" || tipo == u"F") {
        const QString nombre = tipo == u"A" ? QStringLiteral("Albaran:") : tipo == u"T" ? QStringLiteral("Ticket:")
                                                                                        : QStringLiteral("Factura:");
        emite({2,
                        {doc.CodigoDocumento, TextoNumeroComa(DeCentimos(doc.ImporteDocumento)), guion, guion,
                         (preticket ? QStringLiteral("PRE ") : QString()) + nombre + numeroCortoCamaras(doc.CodigoDocumento),
                         op, mesa, mesa, caja, guion}});
    } else {
        emite({22, {cero, cero, cero, cero, QStringLiteral("Recibo mesa"), op, mesa, mesa, caja, guion}});
    }
    const QString pedido = pedidoCamaras(app);
    if (pedido != u"0")
        libre(QStringLiteral("N pedido: ") + pedido, op);
    if (!vacioCamaras(doc.ClienteDocumento))
        libre(nombreClienteCamaras(app, doc.ClienteDocumento), op);
    if (conComensalesCamaras(app, doc))
        libre(QStringLiteral("COMENSALES ") + doc.ComensalesDocumento, op);
    if (!preticket) {
        // Unlike the text block, this layout sends no payment event when the method isn't credit
        // and no amount is registered.
        const PagoCamaras p = pagoCamaras(doc);
        if (p.credito) {
            libre(QStringLiteral("FORMA PAGO ") + doc.FormaPagoDocumento, op);
        } else if (p.cobrado) {
            libre(p.cobradoTexto, p.cobradoTexto);
            if (p.devolucion)
                libre(p.devolucionTexto, op);
        }
    }
}

void eventosDocumentoCamaras(App &app, bool preticket, const std::function<void(const EventoCamaras &)> &emite)
{
    // Every layout goes through emite, so listing and sending can't drift apart in content.
    if (app.state<ParametrosCobro>().CamaraSegurTipo == 3)
        emite(bloqueDocumentoCamaras(app, preticket));
    else
        eventosSueltosCamaras(app, preticket, emite);
}

// Reports a stored document by code, so it must already be saved when this is called. A code that
// isn't found sends nothing and skips the lines.
void enviaDocumento(App &app, const QString &codigo, short tipo, const QString &texto, bool conLineas)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    const auto enviado = IntentaPaso(app, QStringLiteral("error camaras "), [&] {
        const auto doc = CargaDocumentoEmitido(app, codigo);
        if (!doc)
            return false;
        const CabeceraVenta &c = doc->cabecera;
        const QString total = TextoNumeroComa(DeCentimos(c.Importe));
        // The texts keep the places of a line event: amount, quantity, unit price. The whole
        // document goes as quantity 1 at its total, which is why the total appears twice.
        EnviaEventoCamaras(app, tipo,
                           {codigo, total, QStringLiteral("1"), total, texto,
                            DameNombreFotoOperador(app, c.Operador).Nombre, c.Mesa, c.Mesa, c.Caja,
                            QStringLiteral("-")});
        return true;
    });
    // Runs only once the document event has gone out, and outside the step above:
    // EnviaLineasCamaras loads the document again and has its own error handling.
    if (enviado && enviado.valor() && conLineas)
        EnviaLineasCamaras(app, codigo);
}

} // namespace

// Gathers the events without sending them. It doesn't look at ConCamaras and catches nothing, so a
// failed lookup reaches the caller.
QList<EventoCamaras> EventosDocumentoCamaras(App &app, bool preticket)
{
    QList<EventoCamaras> eventos;
    eventosDocumentoCamaras(app, preticket, [&eventos](const EventoCamaras &e) { eventos.append(e); });
    return eventos;
}

void EnviaDocumentoCamaras(App &app, bool preticket)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    // The step's result is dropped: the caller isn't told of a failure, and the events after the
    // failing one are not sent.
    IntentaPaso(app, QStringLiteral("error camaras "), [&] {
        eventosDocumentoCamaras(app, preticket, [&app](const EventoCamaras &e) { EnviaEventoCamaras(app, e.tipo, e.textos); });
    });
}

void EnviaLineasCamaras(App &app, const QString &codigo)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    IntentaPaso(app, QStringLiteral("error camaras "), [&] {
        const auto doc = CargaDocumentoEmitido(app, codigo);
        if (!doc)
            return;
        const CabeceraVenta &c = doc->cabecera;
        // The stored lines are taken from the first element on, unlike LineasImprimir, whose entry
        // 0 is skipped.
        for (const LineaVenta &l : doc->lineas) {
            // The unit price is worked out from the line's amount: 10.00 for a quantity of 3 gives
            // 3.33, rounded to cents. A quantity of zero gives price 0 instead of a division by
            // zero.
            const Centimos precio = l.Cantidad == 0 ? 0 : ACentimos(DeCentimos(l.Numerico) / l.Cantidad);
            EnviaEventoCamaras(app, 6,
                               {codigo, FormateaCentimos(l.Numerico), TextoNumeroComa(l.Cantidad),
                                FormateaCentimos(precio), l.Descripcion, l.Operador, c.Mesa, c.Mesa, c.Caja,
                                QString()});
        }
    });
}

void EnviaCamarasAnulacion(App &app, const QString &codigo)
{
    // An annulment sends its lines after the document event, because the last argument is true.
    enviaDocumento(app, codigo, 3, QStringLiteral("AnulaTicket"), true);
}

void EnviaCamarasCopia(App &app, const QString &codigo)
{
    // A copy sends the document event alone; its lines are not repeated.
    enviaDocumento(app, codigo, 21, QStringLiteral("RepiteTicket"), false);
}

} // namespace tpv
