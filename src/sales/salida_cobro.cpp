#include "sales/salida_cobro.h"

#include "printing/imprimir_documento.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "core/registro_diario.h"
#include "printing/cajon_dinero.h"
#include "platform/db_error.h"
#include "printing/documento_guardado.h"
#include "printing/documento_impreso.h"
#include "printing/spool_impresora.h"
#include "printing/ticket_spool.h"
#include "printing/ticket_documento.h"
#include "sales/cierre_venta.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_venta.h"

namespace tpv {

namespace {

const QChar CRSalidaCobro(13);

int anchoTipo(App &app, const QString &tipo)
{
    const QString ancho = tipo == u"F" ? app.state<AjustesImpresoras>().AnchoFactura : tipo == u"A" ? app.state<AjustesImpresoras>().AnchoAlbaran : app.state<AjustesImpresoras>().AnchoTicket;
    bool ok = false;
    const int n = ancho.trimmed().toInt(&ok);
    return ok ? n : 40;
}

ReciboDocumento recibo(App &app)
{
    const auto &cobro = app.state<EstadoCobro>();
    const auto &doc = app.state<DatosDocumento>();
    ReciboDocumento r;
    r.Documento = app.state<EstadoCierreVenta>().CodigoDocumento;
    r.Mesa = DameDescripcionMesa(app, app.state<EstadoVenta>().MesaActual);
    if (cobro.FormaPagoActual == u"CON") {
        r.Entregado = FormateaDosDecimales(fmt::parseNumber(doc.EntregadoDocumento).value_or(0));
        r.Cambio = FormateaDosDecimales(fmt::parseNumber(doc.CambioDocumento).value_or(0));
    }
    return r;
}

// The receipt on a port printer; the drawer opens first, as a port
// printer's receipt always did, unless a cash machine takes the money.
bool imprimePuertoSalidaCobro(App &app, const QString &puerto, const QString &tipo, int copias)
{
    AbreCajonDinero(app);
    for (int i = 0; i < copias; ++i) {
        QString error;
        bool ok = false;
        const auto r = AtrapaPaso([&] { ok = ImprimeReciboPuerto(app, puerto, recibo(app), anchoTipo(app, tipo), error); });
        if (!r)
            error = r.error();
        if (!ok) {
            const QString texto = QStringLiteral("Fallo al Imprimir ,") + CRSalidaCobro + error;
            Aviso(app, texto);
            EscribeLog(app, texto);
            return false;
        }
    }
    return true;
}

// The stored document on a printer that is not a port: the whole sales
// ticket as a raw spooler job, a print-job file or a drawn page, by the
// printer's name.
bool imprimeGuardadoSalidaCobro(App &app, const QString &tipo)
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
    return ImprimirDocumentoImpresora(app, cierre.IvaIncluido, false, tipo);
}

} // namespace

bool EsImpresoraPuerto(const QString &nombre)
{
    const QString t = nombre.left(3).toUpper();
    return t == u"COM" || t == u"LPT";
}

QString ImpresoraDocumento(App &app, const QString &tipo)
{
    const QString elegida = app.state<EstadoCobro>().ImpresoraElegida;
    if (!elegida.isEmpty())
        return elegida;
    if (tipo == u"T")
        return app.state<AjustesImpresoras>().PuertoTicket;
    if (tipo == u"F")
        return app.state<AjustesImpresoras>().ImpresoraFactura;
    if (tipo == u"A")
        return app.state<AjustesImpresoras>().ImpresoraAlbaranes;
    return {};
}

bool ImprimirDocumentoImpresora(App &app, const QString &tipo)
{
    const QString nombre = ImpresoraDocumento(app, tipo);
    const auto r = AtrapaPaso([&]() -> bool {
        if (EsImpresoraPuerto(nombre))
            return imprimePuertoSalidaCobro(app, nombre, tipo, 1);
        return imprimeGuardadoSalidaCobro(app, tipo);
    });
    if (!r) {
        EscribeLog(app, QStringLiteral("imprimir factura") + r.error());
        return false;
    }
    return r.valor();
}

namespace {

void salidaDocumentoCobro(App &app, bool puedeImprimir)
{
    const auto &cobro = app.state<EstadoCobro>();
    const QString tipo = app.state<EstadoVenta>().TipoDocumentoVenta;
    const bool cajonAuto = app.state<EstadoCajon>().ConCajonAuto;
    const QString impresora = ImpresoraDocumento(app, tipo);
    const bool imprime = app.state<AjustesImpresion>().ImprimeTicket && puedeImprimir;
    if (impresora.trimmed().isEmpty()) {
        // A till without a printer for this type prints nothing.
        EscribeLog(app, QStringLiteral("Sin impresora para el documento ") + tipo);
        return;
    }
    if (EsImpresoraPuerto(impresora)) {
        const int copias = tipo == u"T" ? app.state<AjustesImpresion>().NTicketEmitir : tipo == u"F" ? app.state<AjustesImpresion>().NFacturasEmitir : 1;
        if (!imprime) {
            if (tipo == u"A" || !cajonAuto)
                AbreCajonDinero(app);
            return;
        }
        imprimePuertoSalidaCobro(app, impresora, tipo, qMax(1, copias));
        return;
    }
    if (!(tipo == u"A" && cobro.FormaPagoActual == u"COS"))
        AbreCajonDinero(app);
    if (!imprime)
        return;
    for (int i = 0; i < qMax(1, int(app.state<AjustesImpresion>().NFacturasEmitir)); ++i)
        if (!ImprimirDocumentoImpresora(app, tipo))
            break;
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
