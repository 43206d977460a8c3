/*
 * Takes the cash of one sale closing through the automatic machine and keeps a list of what
 * happened to each document. The closing empties the list, appends entries, collects each one,
 * then records the collection under the stored document's code and, after the commit, logs it and
 * offers the electronic receipt. When something goes wrong, cash already taken is paid back or the
 * table's lines are parked. The steps share EstadoPagosCajon: a filled OperacionCajon marks an
 * entry that was sent to the machine, and Cancelado one whose collection did not succeed.
 */
#include "sales/pagos_cajon.h"
#include "state/ajustes_impresion.h"

#include "documents/recibo_venta.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "payment/cobro_cajon.h"
#include "payment/comandos_cajon.h"
#include "payment/control_cajon.h"
#include "payment/tarjetas_tratadas.h"
#include "orders/aparcados.h"
#include "state/ajustes_caja.h"
#include "core/mensajes.h"
#include "state/parametros_cocina.h"
#include "platform/vb_format.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"

#include <cmath>

namespace tpv {

namespace {

// Index 0 counts as missing, because the list keeps an empty entry there. With entries 0 to 2,
// index 2 is found while 0 and 3 give nullptr, so callers must test the result.
PagoCajon *entradaPagosCajon(App &app, int indice)
{
    auto &lista = app.state<EstadoPagosCajon>().PagosCajon;
    if (indice < 1 || indice >= lista.size())
        return nullptr;
    // The pointer goes straight into the list, so changes made through it stay. Don't hold it
    // across AñadePagoCajon or IniciaPagosCajon, which can move or drop the entries.
    return &lista[indice];
}

// The operation's key: unique to this till and this payment.
QString nombreOperacion(App &app) { return ClaveOperacionCajon(app); }

// One collection; its outcome replaces an earlier one of the same entry.
bool cobra(App &app, PagoCajon &p, Centimos importe, const QString &nombre, bool &resultado)
{
    auto &enlace = app.state<EnlaceCajonCobro>();
    auto &estado = app.state<EstadoPagosCajon>();
    // The key is written before the machine is asked, so a cancelled entry carries one too. That
    // is why AnotaPagoCajon and DevuelvePagosCajon test Cancelado as well as the key.
    p.Documento.OperacionCajon = nombre;
    // With no collection function installed the entry is treated exactly like a cancelled one: the
    // operator is told, and the caller gets false.
    if (!enlace.CobraVentaCajon) {
        Aviso(app, QStringLiteral("Opción no disponible"));
        p.Documento.Cancelado = true;
        resultado = false;
        return false;
    }
    QString entregado, cambio;
    if (enlace.CobraVentaCajon(app, FormateaCentimos(importe), nombre, entregado, cambio)) {
        // The texts reported by the machine stay in the shared state, while the entry gets them as
        // cents. The later steps work from the entry's cents, so each document keeps its own
        // figures when the next collection overwrites the shared texts.
        estado.EntregadoCajon = entregado;
        estado.CambioCajon = cambio;
        p.Documento.EntregadoDocumento = ACentimos(entregado);
        p.Documento.CambioDocumento = ACentimos(cambio);
        p.Documento.Cancelado = false;
        resultado = true;
        return true;
    }
    p.Documento.Cancelado = true;
    resultado = false;
    return false;
}

} // namespace

void IniciaPagosCajon(App &app)
{
    // Entry 0 alone, empty, in the room the list already has.
    auto &lista = app.state<EstadoPagosCajon>().PagosCajon;
    // Shrinking to one entry does not blank the one that survives, so it is assigned a fresh value
    // afterwards.
    lista.resize(1);
    lista[0] = PagoCajon{};
}

void AñadePagoCajon(App &app, const DatosDocumento &documento, const QList<LineaTicket> &lineas)
{
    app.state<EstadoPagosCajon>().PagosCajon.emplaceBack(documento, lineas);
}

bool CobraDocumentoCajon(App &app, int indice)
{
    PagoCajon *p = entradaPagosCajon(app, indice);
    const auto &cajon = app.state<EstadoCajon>();
    // True here means that nothing stops the closing, not that cash was taken. The entry is left
    // as it was, and without an operation key RegistraPagoCajon, AnotaPagoCajon and
    // DevuelvePagosCajon pass over it.
    if (!p || !cajon.ConCajonAuto || cajon.CobroPedidosEnCurso)
        return true;
    DatosDocumento &d = p->Documento;
    // A part of a split bill is collected for its own base.
    const Centimos importe = d.BaseDocumento != 0 ? d.BaseDocumento : d.ImporteDocumento;
    const Centimos bote = d.BoteDocumento;
    bool resultado = true;
    if (d.FormaPagoDocumento == u"CON") {
        // For a split part with base 1500, document total 3000 and tip 200, the machine is asked
        // for 1700 cents. With base 0 the same document would ask for 3200.
        cobra(app, *p, bote + importe, nombreOperacion(app), resultado);
    } else if (d.FormaPagoDocumento == u"XXX") {
        // The tip travels with the first part only. With tip 200, a first part of 1000 and a
        // second of 500, both in cash, the machine is asked for 1200 and then for 500.
        if (d.FormaPago1Documento == u"CON")
            cobra(app, *p, bote + d.Importe1Documento, nombreOperacion(app), resultado);
        if (d.FormaPago2Documento == u"CON")
            cobra(app, *p, d.Importe2Documento, nombreOperacion(app), resultado);
    }
    return resultado;
}

void RegistraPagoCajon(App &app, int indice, const QString &codigo)
{
    PagoCajon *p = entradaPagosCajon(app, indice);
    if (!p || p->Documento.OperacionCajon.isEmpty())
        return;
    DatosDocumento &d = p->Documento;
    // The code is known only once the document is being stored, so it is filled in here.
    // AnotaPagoCajon later does nothing for an entry whose code is still empty.
    d.CodigoDocumento = codigo;
    QList<bool> partes;  // card flag of each recorded part
    // Methods other than "CON" and "TAR" add no part and so no row. A payment split into "CON" and
    // "TAR" gives two rows, the first flagged false and the second true.
    auto parte = [&](const QString &forma) {
        if (forma == u"CON")
            partes << false;
        else if (forma == u"TAR")
            partes << true;
    };
    if (d.FormaPagoDocumento == u"XXX") {
        parte(d.FormaPago1Documento);
        parte(d.FormaPago2Documento);
    } else {
        parte(d.FormaPagoDocumento);
    }
    try {
        for (const bool tarjeta : partes)
            AñadeCobroManual(app, codigo, FormateaCentimos(d.EntregadoDocumento), FormateaCentimos(d.CambioDocumento),
                             d.ImporteManualCajon, d.EntregadoDocumento, tarjeta, QString());
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error Pagos cajon al modificar ") + d.OperacionCajon + QStringLiteral(" por ")
                            + TextoErrorRegistro(e));
        // Logging alone would let the sale's transaction go on, so the error is raised again for
        // the caller to undo the sale.
        throw;
    }
}

void AnotaPagoCajon(App &app, int indice)
{
    PagoCajon *p = entradaPagosCajon(app, indice);
    // A collection cancelled at the machine stored no document.
    if (!p || p->Documento.Cancelado || p->Documento.OperacionCajon.isEmpty() || p->Documento.CodigoDocumento.isEmpty())
        return;
    QString codigo = p->Documento.CodigoDocumento;
    // The payment's print choice goes with the document: the card result
    // comes after the closing has put the choice back to its default.
    AnotaTarjetaTratada(app, codigo, app.state<AjustesImpresion>().ImprimeTicket);
    // The electronic receipt of the sale the machine collected; the stored
    // sale stands whatever happens to it.
    const QString documento = p->Documento.CodigoDocumento;
    QString pagado = FormateaCentimos(p->Documento.EntregadoDocumento);
    QString cambio = FormateaCentimos(p->Documento.CambioDocumento);
    try {
        // The code is cut by position: "TA123" is passed as "T", "A" and "123". The catch below
        // keeps a failed receipt from reaching the caller, since the sale is already committed.
        EnviarReceverSiProcede(app, documento.left(1), documento.mid(1, 1), documento.mid(2), pagado, cambio);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Recibo electronico ") + documento + u' ' + TextoErrorRegistro(e));
    }
}

bool AparcaDocumentosCancelados(App &app, const QString &mesa)
{
    bool aparcado = false;
    const auto &lista = app.state<EstadoPagosCajon>().PagosCajon;
    // Only the first cancelled entry is acted on, and its own lines serve just to find the
    // responsible operator. What gets parked is the table named by `mesa`.
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const PagoCajon &p = lista.at(i);
        if (!p.Documento.Cancelado)
            continue;
        EscribeLog(app, QStringLiteral(" Moviendo al parking"));
        TicketAAparcar ticket;
        ticket.mesa = mesa;
        ticket.caja = app.state<AjustesCaja>().CajaDefecto;
        // Lines from 1: entry 0 of a sale's lines stays empty.
        ticket.responsable = p.Lineas.size() > 1 ? p.Lineas.constLast().Operador : QString();
        ticket.operadorMesa = app.state<EstadoVenta>().CodigoOperadorActual;
        ticket.conPedido = app.state<ParametrosCocina>().ModoPedidos;
        ticket.nota = QStringLiteral("Pago multiple");
        AparcaTicketMesa(app, ticket);
        // The table's lines went whole: nothing is left for another entry.
        aparcado = true;
        break;
    }
    if (aparcado) {
        app.state<EstadoDialogos>().TipoMensaje = 1;
        AvisoTemporal(app, QStringLiteral("Aparcando documento cancelado"));
    }
    return aparcado;
}

void DesmarcaPagoCajon(App &app, int indice)
{
    // An index without an entry is ignored, so callers need not check it first.
    if (PagoCajon *p = entradaPagosCajon(app, indice))
        p->Documento.PendienteCajon = false;
}

void DevuelvePagosCajon(App &app)
{
    if (!app.state<EstadoCajon>().ConCajonAuto)
        return;
    const auto &lista = app.state<EstadoPagosCajon>().PagosCajon;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const DatosDocumento &d = lista.at(i).Documento;
        const bool conEfectivo = d.FormaPagoDocumento == u"CON" || d.FormaPago1Documento == u"CON"
                                 || d.FormaPago2Documento == u"CON";
        if (d.Cancelado || !conEfectivo || d.OperacionCajon.isEmpty())
            continue;
        // What stays in the machine is the cash handed over less the change: 2000 in and 750 out
        // pays back 1250 cents. A result of zero or below calls for no payout.
        const Centimos importe = d.EntregadoDocumento - d.CambioDocumento;
        if (importe > 0)
            DevuelvePagoCajon(app, d.ImporteDocumento, importe);
    }
}

} // namespace tpv
