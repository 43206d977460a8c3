#include "sales/salida_cobro.h"

#include "printing/imprimir_documento.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "printing/cajon_dinero.h"
#include "platform/db_error.h"
#include "printing/documento_guardado.h"
#include "state/documento_impreso.h"
#include "sales/cierre_venta.h"
#include "state/ajustes_impresion.h"
#include "state/estado_cajon.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_venta.h"

namespace tpv {

namespace {

// Loads the document just stored into the document print fields, with the
// payment it was settled by, so that what is printed is what was stored.
void preparaGuardadoSalidaCobro(App &app)
{
    const auto &cierre = app.state<EstadoCierreVenta>();
    const auto &cobro = app.state<EstadoCobro>();
    const auto &datos = app.state<DatosDocumento>();
    if (!PreparaDocumentoGuardado(app, cierre.CodigoDocumento, cierre.IvaIncluido))
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe el documento ") + cierre.CodigoDocumento);
    auto &doc = app.state<DocumentoImpreso>();
    doc.FormaPagoActual = cobro.FormaPagoActual;
    doc.FormaPagoDocumento = cobro.DescripcionFormaPagoDocumento.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Forma de cobro ") + cobro.DescripcionFormaPagoDocumento;
    doc.ImprimirEntregado = cobro.FormaPagoActual == u"CON";
    doc.EntregadoDocumento = datos.EntregadoDocumento;
    doc.CambioDocumento = datos.CambioDocumento;
    doc.CambioNoDevuelto = cobro.HayPropina;
}

// `copias` copies of the stored document on the printer of its type, each
// from a fresh reading; the first copy that does not get through ends it.
void imprimeCopiasSalidaCobro(App &app, const QString &tipo, int copias)
{
    for (int i = 0; i < qMax(1, copias); ++i) {
        const auto r = AtrapaPaso([&]() -> bool {
            preparaGuardadoSalidaCobro(app);
            return ImprimeDocumentoPorTipo(app, tipo, app.state<EstadoCierreVenta>().IvaIncluido, false);
        });
        if (!r) {
            EscribeLog(app, QStringLiteral("imprimir factura") + r.error());
            return;
        }
        if (!r.valor())
            return;
    }
}

void salidaDocumentoCobro(App &app, bool puedeImprimir)
{
    const auto &cobro = app.state<EstadoCobro>();
    const auto &ajustes = app.state<AjustesImpresion>();
    const QString tipo = app.state<EstadoVenta>().TipoDocumentoVenta;
    const bool cajonAuto = app.state<EstadoCajon>().ConCajonAuto;
    const QString impresora = ImpresoraDelTipo(app, tipo);
    const bool imprime = ajustes.ImprimeTicket && puedeImprimir;
    if (impresora.trimmed().isEmpty()) {
        // A till without a printer for this type prints nothing.
        EscribeLog(app, QStringLiteral("Sin impresora para el documento ") + tipo);
        return;
    }
    if (EsPuertoImpresora(impresora)) {
        // The port receipt opens the drawer itself, by the payment method.
        if (!imprime) {
            if (tipo == u"A" || !cajonAuto)
                AbreCajonDinero(app);
            return;
        }
        const int copias = tipo == u"T" ? ajustes.NTicketEmitir : tipo == u"F" ? ajustes.NFacturasEmitir : 1;
        imprimeCopiasSalidaCobro(app, tipo, copias);
        return;
    }
    const bool cajon = tipo == u"A" ? cobro.FormaPagoActual != u"COS" : !cajonAuto;
    if (cajon)
        AbreCajonDinero(app);
    if (imprime)
        imprimeCopiasSalidaCobro(app, tipo, ajustes.NFacturasEmitir);
}

} // namespace

void SalidaTrasCobro(App &app)
{
    const QString tipo = app.state<EstadoVenta>().TipoDocumentoVenta;
    if (tipo != u"T" && tipo != u"F" && tipo != u"A")
        return;
    // Certified tickets and invoices print once signed, by the signing.
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada && tipo != u"A")
        return;
    salidaDocumentoCobro(app, true);
}

void SalidaTrasFirma(App &app, bool firmado)
{
    const QString tipo = app.state<EstadoVenta>().TipoDocumentoVenta;
    if (tipo != u"T" && tipo != u"F")
        return;
    salidaDocumentoCobro(app, firmado);
}

} // namespace tpv
