#include "sales/salida_cobro.h"

#include "printing/cola_impresion.h"
#include "printing/imprimir_documento.h"

#include "documents/camaras_documento.h"
#include "documents/copia_email.h"
#include "documents/opciones.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "platform/statement_registry.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "printing/cajon_dinero.h"
#include "platform/db_error.h"
#include "printing/documento_guardado.h"
#include "printing/documento_texto.h"
#include "printing/ruta_impresion.h"
#include "state/documento_impreso.h"
#include "state/parametros_documentos.h"
#include "sales/cierre_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/email_documento.h"
#include "state/estado_cajon.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_camaras.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "payment/pago_tarjeta.h"
#include "state/lineas_impresion.h"
#include "state/totales_venta.h"

#include <utility>

namespace tpv {

namespace {

// Loads the document just stored into the document print fields, with the
// payment it was settled by, so that what is printed is what was stored.
void preparaGuardadoSalidaCobro(App &app)
{
    const auto &cierre = app.state<EstadoCierreVenta>();
    const auto &cobro = app.state<EstadoCobro>();
    const auto &datos = app.state<DatosDocumento>();
    // The sale's own document is printed from the rows it wrote.
    if (auto filas = GuardadoReciente(app, cierre.CodigoDocumento))
        PreparaDocumentoGuardado(app, std::move(filas), cierre.IvaIncluido);
    else if (!PreparaDocumentoGuardado(app, cierre.CodigoDocumento, cierre.IvaIncluido))
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe el documento ") + cierre.CodigoDocumento);
    auto &doc = app.state<DocumentoImpreso>();
    // Printed with the table's opening when the till prints it so, as the
    // pre-ticket is.
    if (const auto &guardado = app.state<DocumentosGuardadosImpresion>().EnImpresion)
        PonFechaAperturaImpresa(app, guardado->cabecera);
    doc.FormaPagoActual = cobro.FormaPagoActual;
    doc.FormaPagoDocumento = cobro.DescripcionFormaPagoDocumento.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Forma de cobro ") + cobro.DescripcionFormaPagoDocumento;
    // Cash handed over prints with its change, as one method or the cash
    // part of two that gave change.
    doc.ImprimirEntregado =
        cobro.FormaPagoActual == u"CON" || (cobro.FormaPagoActual == u"XXX" && datos.CambioDocumento > 0);
    doc.EntregadoDocumento = datos.EntregadoDocumento;
    doc.CambioDocumento = datos.CambioDocumento;
    doc.CambioNoDevuelto = cobro.HayPropina;
}

// A settled document on a raw receipt printer (a print queue named as a
// ticket printer, not a print-job one) is re-issued from its stored record,
// as every copy of a stored document is; any other printer prints the
// document prepared from it. False when it did not get through.
bool imprimeSalidaDocumento(App &app, const QString &tipo, const QString &codigo, bool ivaIncluido)
{
    const QString impresora = ImpresoraDelTipo(app, tipo);
    if (!UsaDocumentoTexto(app, tipo, impresora) && RutaDeImpresora(impresora) == RutaImpresion::Spool)
        return REpiteUltimoDoc(app, codigo, impresora);
    return ImprimeDocumentoPorTipo(app, tipo, ivaIncluido, false);
}

// `copias` copies of the stored document on the printer of its type, each
// from a fresh reading; a copy that does not get through is offered again
// (the printer switched on meanwhile), else it ends the copies.
void imprimeCopiasSalidaCobro(App &app, const QString &tipo, int copias)
{
    for (int i = 0; i < qMax(1, copias); ++i) {
        const auto r = AtrapaPaso([&]() -> bool {
            preparaGuardadoSalidaCobro(app);
            const auto &cierre = app.state<EstadoCierreVenta>();
            return imprimeSalidaDocumento(app, tipo, cierre.CodigoDocumento, cierre.IvaIncluido);
        });
        if (!r) {
            EscribeLog(app, QStringLiteral("imprimir factura") + r.registro());
            return;
        }
        if (!r.valor()) {
            if (!PreguntaRepetirImpresion(app, tipo))
                return;
            --i;
        }
    }
}

// The stored document e-mailed as a PDF to the addresses the payment took.
// The request is spent whatever comes of it, so that it never goes with a
// later sale; a failure is told and the sale stays stored.
void emailTrasCobro(App &app, bool firmado)
{
    auto &email = app.state<EmailDocumento>().EmailCliente;
    if (email.trimmed().isEmpty())
        return;
    const QString direcciones = std::exchange(email, QString());
    const QString codigo = app.state<EstadoCierreVenta>().CodigoDocumento;
    const QString guardada = QStringLiteral("La venta está guardada, pero el documento ") + codigo;
    if (!firmado) {
        EscribeLog(app, QStringLiteral("Email sin enviar, documento sin firmar ") + codigo);
        Aviso(app, guardada + QStringLiteral(" no se envía por email: está sin firmar"));
        return;
    }
    QString motivo;
    const auto r = AtrapaPaso([&] {
        preparaGuardadoSalidaCobro(app);
        return EnviaDocumentoPdfEmail(app, codigo, direcciones, app.state<EstadoCierreVenta>().IvaIncluido, &motivo);
    });
    if (!r)
        EscribeLog(app, QStringLiteral("imprimir factura pdf") + r.registro());
    const QString para = direcciones.split(u'#').join(QStringLiteral(", "));
    if (!r || r.valor() == EnvioPdfEmail::SinPdf)
        Aviso(app, guardada + QStringLiteral(" no se ha podido preparar para el email"));
    else if (r.valor() == EnvioPdfEmail::SinBuzon)
        Aviso(app, guardada + QStringLiteral(" no se ha podido dejar en el buzón del email"));
    else if (r.valor() == EnvioPdfEmail::Rechazado)
        Aviso(app, guardada + QStringLiteral(" no se envía: el servidor de correo lo rechaza (") + motivo + u')');
    else if (r.valor() == EnvioPdfEmail::Pendiente)
        AvisoTemporal(app, QStringLiteral("El email del documento ") + codigo + QStringLiteral(" para ") + para
                               + QStringLiteral(" queda pendiente de envío: ") + motivo);
    else if (r.valor() == EnvioPdfEmail::Enviado)
        AvisoTemporal(app, QStringLiteral("Documento ") + codigo + QStringLiteral(" enviado por email a ") + para);
    else
        EscribeLog(app, QStringLiteral("Email del documento ") + codigo + QStringLiteral(" dejado en el buzón"));
}

// The stored document told to the CCTV link, with the payment it was
// settled by; a failure is logged and the sale goes on.
void camarasTrasCobro(App &app)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    if (IntentaPaso(app, QStringLiteral("error camaras "), [&] { preparaGuardadoSalidaCobro(app); }))
        EnviaDocumentoCamaras(app, false);
}

// `imprime`: the sale asked for its document to print; `unaTecla`,
// `parcial` and `pagadoFuera`: as SalidaTrasCobro.
void salidaDocumentoCobro(App &app, bool imprime, bool unaTecla, bool parcial, bool pagadoFuera)
{
    const auto &cobro = app.state<EstadoCobro>();
    const QString tipo = app.state<EstadoVenta>().TipoDocumentoVenta;
    // The machine took no money for an order paid elsewhere: its drawer
    // opens as if there were none.
    const bool cajonAuto = app.state<EstadoCajon>().ConCajonAuto && !pagadoFuera;
    // After the payment screen a delivery note's drawer follows its method;
    // a partial payment's document follows the cash machine like any other.
    const bool albaranPorForma = tipo == u"A" && !unaTecla && !parcial;
    const QString impresora = ImpresoraDelTipo(app, tipo);
    if (impresora.trimmed().isEmpty()) {
        // A till without a printer for this type prints nothing.
        EscribeLog(app, QStringLiteral("Sin impresora para el documento ") + tipo);
        return;
    }
    // The copy counts are a whole sale's: a partial payment's document
    // prints once, and so does a note charged to a hotel room.
    const bool alHotel = !app.state<DocumentoImpreso>().HabitacionHotel.trimmed().isEmpty();
    const int copias = parcial || alHotel ? 1 : CopiasDocumentoCobro(app, tipo, impresora);
    // The slip printer takes the document once, whatever the copy counts,
    // and opens the drawer itself; with printing off only the drawer opens.
    if (UsaDocumentoTexto(app, tipo, impresora)) {
        if (imprime)
            imprimeCopiasSalidaCobro(app, tipo, 1);
        else if (albaranPorForma ? cobro.FormaPagoActual != u"COS" : !cajonAuto)
            AbreCajonDinero(app);
        return;
    }
    if (EsPuertoImpresora(impresora)) {
        // The port receipt opens the drawer itself, by the payment method.
        if (!imprime) {
            if (albaranPorForma || !cajonAuto)
                AbreCajonDinero(app);
            return;
        }
        imprimeCopiasSalidaCobro(app, tipo, copias);
        return;
    }
    // A printed ticket or invoice the card terminal was paid with brings no
    // money to the drawer, which stays shut; a cash part paid beside the
    // card still opens it.
    const bool soloTerminal = imprime && (tipo == u"T" || tipo == u"F")
                              && EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta,
                                                        cobro.FormaPago2Venta)
                              && !(cobro.FormaPagoActual == u"XXX"
                                   && (cobro.FormaPago1Venta == u"CON" || cobro.FormaPago2Venta == u"CON"));
    const bool cajon = albaranPorForma ? cobro.FormaPagoActual != u"COS" : !cajonAuto && !soloTerminal;
    if (cajon)
        AbreCajonDinero(app);
    if (imprime)
        imprimeCopiasSalidaCobro(app, tipo, copias);
}

// One copy of a stored document signed only now, from its stored rows.
void imprimeDocumentoFirmado(App &app, const QString &documento, const QString &tipo)
{
    const auto r = AtrapaPaso([&] {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT IVA, Caja FROM VentasSinZeta WHERE Documento = ?"), {documento});
        // Another till's document is that till's to print.
        if (rs.isEmpty() || rs.text(QStringLiteral("Caja")).trimmed() != app.state<AjustesCaja>().CajaDefecto.trimmed()) {
            EscribeLog(app, QStringLiteral("Documento firmado de otra caja, no se imprime aqui ") + documento);
            return true;
        }
        const bool ivaIncluido = rs.number(QStringLiteral("IVA")) == 0;
        if (!PreparaDocumentoGuardado(app, documento, ivaIncluido))
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe el documento ") + documento);
        auto &doc = app.state<DocumentoImpreso>();
        doc.FormaPagoActual.clear();
        doc.FormaPagoDocumento.clear();
        doc.ImprimirEntregado = false;
        doc.EntregadoDocumento.reset();
        doc.CambioDocumento.reset();
        doc.CambioNoDevuelto = false;
        return imprimeSalidaDocumento(app, tipo, documento, ivaIncluido);
    });
    if (!r)
        EscribeLog(app, QStringLiteral("imprimir documento firmado ") + documento + u' ' + r.registro());
}

// What the sale sends out, run from the print queue with the state of the
// sale it was closed with. The e-mail addresses a sale's output takes
// (`conEmail`) are spent at once, so that a later sale never sends them
// again.
void encolaSalida(App &app, bool conEmail, std::function<void()> salida)
{
    EncolaImpresionConEstado<EstadoVenta, EstadoCobro, DatosDocumento, EstadoCierreVenta, EstadoClienteVenta,
                             DocumentoImpreso, EstadoLineasImpresion, EstadoTotalesVenta, EmailDocumento,
                             DocumentosGuardadosImpresion>(app, std::move(salida));
    if (conEmail)
        app.state<EmailDocumento>().EmailCliente.clear();
}

} // namespace

int CopiasDocumentoCobro(App &app, const QString &tipo, const QString &impresora)
{
    const auto &ajustes = app.state<AjustesImpresion>();
    // A ticket prints its own copy count on any printer; the invoice count
    // is for the other documents, on a port printer for invoices alone.
    int copias = ajustes.NFacturasEmitir;
    if (tipo == u"T")
        copias = ajustes.NTicketEmitir;
    else if (tipo != u"F" && EsPuertoImpresora(impresora))
        copias = 1;
    return qMax(1, copias);
}

void SalidaTrasCobro(App &app, bool valeNuevo, bool unaTecla, bool parcial, bool pagadoFuera)
{
    const QString tipo = app.state<EstadoVenta>().TipoDocumentoVenta;
    if (tipo != u"T" && tipo != u"F" && tipo != u"A")
        return;
    camarasTrasCobro(app);
    // Certified tickets and invoices print once signed, by the signing.
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada && tipo != u"A")
        return;
    // A document that leaves the customer a new voucher is always printed:
    // the paper is the voucher. So is the note charged to a hotel room: the
    // guest signs it.
    const bool imprime = app.state<AjustesImpresion>().ImprimeTicket || valeNuevo
                         || !app.state<DocumentoImpreso>().HabitacionHotel.trimmed().isEmpty();
    encolaSalida(app, true, [&app, imprime, unaTecla, parcial, pagadoFuera] {
        emailTrasCobro(app, true);
        salidaDocumentoCobro(app, imprime, unaTecla, parcial, pagadoFuera);
    });
}

void SalidaTrasFirma(App &app, bool firmado)
{
    const QString tipo = app.state<EstadoVenta>().TipoDocumentoVenta;
    if (tipo != u"T" && tipo != u"F")
        return;
    const bool imprime = app.state<AjustesImpresion>().ImprimeTicket && firmado;
    encolaSalida(app, true, [&app, imprime, firmado] {
        salidaDocumentoCobro(app, imprime, false, false, false);
        emailTrasCobro(app, firmado);
    });
}

void ImprimeDocumentoFirmado(App &app, const QString &documento)
{
    const QString tipo = documento.left(1);
    if (tipo != u"T" && tipo != u"F")
        return;
    if (ImpresoraDelTipo(app, tipo).trimmed().isEmpty()) {
        EscribeLog(app, QStringLiteral("Sin impresora para el documento ") + tipo);
        return;
    }
    encolaSalida(app, false, [&app, documento, tipo] { imprimeDocumentoFirmado(app, documento, tipo); });
}

} // namespace tpv
