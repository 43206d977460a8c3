#include "printing/bloques_documento.h"

#include "printing/campos_formato.h"
#include "printing/ticket_estrecho.h"
#include "core/totales_documento.h"
#include "core/documento.h"
#include "printing/cliente_impreso.h"
#include "state/documento_impreso.h"
#include "state/formato_factura.h"
#include "printing/superficie_pagina.h"

#include "core/app.h"
#include "core/descripciones_codigos.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "fiscal/impresion_ticketbai.h"
#include "platform/vb_format.h"
#include "services/qr_recibo.h"
#include "state/catalogo_cobros.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_moneda.h"

#include "core/numeracion.h"
#include "printing/definicion_ticket.h"
#include "printing/consultas_documento_impreso.h"
#include "services/frm_imprime_codigo_barras.h"
#include "state/ajustes_caja.h"
#include "state/parametros_documentos.h"

#include <QFileInfo>
#include <QImage>
#include <algorithm>

namespace tpv {

namespace {

constexpr double kFilaTotales = 0.5;

} // namespace

namespace {

// The totals block of one page: what it reads, and each kind of field.
struct TotalesPagina {
    TotalesPagina(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket, bool pdf,
                  bool sinValorar, bool ticket = false);

    void campo(CampoFormato &c);
    void qrDocumento();
    void campoCliente(CampoFormato &c);
    void subtotal(CampoFormato &c);
    void descuento(CampoFormato &c);
    void recargo(CampoFormato &c);
    void formaPago(CampoFormato &c);
    void logo(CampoFormato &c);
    void entregadoCampo(CampoFormato &c);
    void identificador(CampoFormato &c);
    void filasIva(CampoFormato &c);
    QString base(const GrupoTotales &g) const
    {
        const double b = DeCentimos(g.base);
        return ivaIncluido ? FormateaDosDecimales(b) : FormateaTextoDosDecimales(app, TextoNumero(b));
    }

    App &app;
    SuperficiePagina &sup;
    bool ivaIncluido;
    bool esPreticket;
    bool pdf;     // the e-mail PDF invoice
    bool ticket;  // the ticket-size layout
    double filaAlcanzada = 0;  // the row the last field reached (the QR's, below its picture)
    DocumentoImpreso &doc;
    const Documento &d;
    const TotalesDocumento tot;  // the value's own totals (CalculaTotales)
    Centimos descuentoUnitario;
    bool sinValorar;
    bool certificada;
    bool albaran;
    std::optional<Centimos> entregado;  // the ticket layout keeps "none noted"; the page reads it as 0
    Centimos cambio;
    Centimos total;
    QString qrRecibo;  // the receipt QR the companion program made for this document
    QString qrTbai;    // the TicketBAI QR of the signed document
    // The rates present in the document's breakdown, in the order of the
    // till's VAT list (rates it lacks after them, as the breakdown has them).
    QList<const GrupoTotales *> presentes;
};

QString filaIva(const GrupoTotales &g)
{
    return AlineaDerecha(FormateaDosDecimales(DeCentimos(g.cuota)), 6) + QStringLiteral(" al ")
           + AlineaDerecha(TextoNumero(g.tipoIva) + u'%', 3);
}

// Where a rate stands in the till's VAT list; rates it lacks go last.
qsizetype ordenTipo(App &app, double tipo)
{
    const auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    for (qsizetype k = 1; k < lista.size(); ++k)
        if (lista[k].CodigoIva == tipo)
            return k;
    return lista.size();
}

// A VAT row wider than its field widens the loaded field, so the later
// documents print it whole too; the row prints as plain text.
CampoFormato filaAncha(CampoFormato &campo, const QString &texto)
{
    QString ancho = texto;
    ancho.replace(u'%', QStringLiteral("% "));
    if (ancho.size() > campo.Alto)
        campo.Alto = ancho.size();
    CampoFormato c = campo;
    c.EsNumero = false;
    c.FormatoDecimal = false;
    return c;
}

CampoFormato plano(CampoFormato c)
{
    c.FormatoDecimal = false;
    return c;
}

TotalesPagina::TotalesPagina(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket,
                             bool pdf, bool sinValorar, bool ticket)
    : app(app)
    , sup(sup)
    , ivaIncluido(ivaIncluido)
    , esPreticket(esPreticket)
    , pdf(pdf)
    , ticket(ticket)
    , doc(app.state<DocumentoImpreso>())
    , d(d)
    , tot(TotalesImpresos(d))
    , descuentoUnitario(app.state<EstadoBloquesImpresion>().TotalDescuentoUnitario)
    , sinValorar(sinValorar)
    , certificada(app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
    , albaran(d.clase == ClaseDocumento::Albaran)
    , entregado(ticket ? doc.EntregadoDocumento : doc.EntregadoDocumento.value_or(0))
    , cambio(doc.CambioDocumento.value_or(0))
{
    // The invoice page's document amount leaves the surcharge out; the
    // printed total always carries it.
    total = tot.total;
    doc.ImporteDocumento = pdf || ticket ? total : tot.total - tot.recargo;
    qrDocumento();
    for (const GrupoTotales &g : tot.grupos)
        if (BaseEnDesglose(g.base))
            presentes << &g;
    std::stable_sort(presentes.begin(), presentes.end(), [&app](const GrupoTotales *a, const GrupoTotales *b) {
        return ordenTipo(app, a->tipoIva) < ordenTipo(app, b->tipoIva);
    });
}

// The receipt QR is asked for every document that is not a delivery note
// and has an amount, certified invoicing or not; under certified invoicing
// the TicketBAI identifier and QR of the signed document besides.
void TotalesPagina::qrDocumento()
{
    if (!albaran && doc.ImporteDocumento > 0)
        qrRecibo = generaDAtosFicheroQr(app, doc.CodigoDocumento, doc.ImporteDocumento, doc.MesaDocumento,
                                        DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre);
    if (certificada && (ticket || !esPreticket)) {
        // The PDF of a re-issue carries the identifier of the document it
        // re-issues, and so does the ticket-size receipt with its breakdown.
        const QString codigo = pdf || (ticket && ivaIncluido) ? (doc.CodigoDocumentoOrigen.isEmpty() ? doc.CodigoDocumento : doc.CodigoDocumentoOrigen)
                                   : (doc.CodigoDocumento.isEmpty() ? doc.CodigoDocumentoOrigen : doc.CodigoDocumento);
        doc.TicketBaiId.clear();
        doc.TicketBaiQr.clear();
        if (!codigo.isEmpty()) {
            qrTbai = generaDAtosFicheroQrTBAI(app, codigo);
            doc.TicketBaiId = app.state<EstadoFacturacionCertificada>().TicketBaiId;
            doc.TicketBaiQr = app.state<EstadoFacturacionCertificada>().TicketBaiQr;
        }
    }
}

void TotalesPagina::filasIva(CampoFormato &c)
{
    double fila = c.Fila;
    for (const GrupoTotales *g : presentes) {
        const QString texto = filaIva(*g);
        ImprimeCampo(app, sup, filaAncha(c, texto), texto, fila);
        fila += kFilaTotales;
    }
}

void TotalesPagina::campoCliente(CampoFormato &c)
{
    const QString &t = c.Texto;
    if (sinValorar || !HayCliente(d.cliente))
        return;
    if (t == QLatin1String("*BASE")) {
        double fila = c.Fila;
        for (const GrupoTotales *g : presentes) {
            ImprimeCampo(app, sup, c,
                         ivaIncluido ? FormateaTextoDosDecimales(app, TextoNumero(DeCentimos(g->base))) + u' ' + t
                                     : FormateaDosDecimalesSegunBase(app, g->base),
                         fila);
            fila += kFilaTotales;
        }
    } else if (t == QLatin1String("*TOTAL")) {
        const QString importe = FormateaTextoDosDecimales(app, TextoNumero(DeCentimos(total)));
        ImprimeCampo(app, sup, c, ivaIncluido ? importe + u' ' + t : importe, c.Fila);
    } else if (t == QLatin1String("*IVA")) {
        // Without VAT in the prices the field is widened for every rate of
        // the till, also those the document lacks; only present ones print.
        if (!ivaIncluido)
            for (const GrupoTotales &g : tot.grupos)
                filaAncha(c, filaIva(g));
        filasIva(c);
    } else {
        ImprimeCampo(app, sup, c, t, c.Fila);
    }
}

void TotalesPagina::subtotal(CampoFormato &c)
{
    const QString &t = c.Texto;
    if (!ivaIncluido || sinValorar)
        return;
    // The document amount before its discount (or supplement).
    if (d.descuento != 0)
        ImprimeCampo(app, sup, c, FormateaDosDecimales(doc.ImporteDocumento + tot.descuento) + u' ' + t, c.Fila);
    else
        ImprimeCampo(app, sup, c, FormateaDosDecimales(doc.ImporteDocumento), c.Fila);
}

void TotalesPagina::descuento(CampoFormato &c)
{
    const QString &t = c.Texto;
    if (sinValorar || d.descuento == 0)
        return;
    const QString porcentaje = TextoNumero(d.descuento);
    // A supplement adds what a discount takes off: its amount prints unsigned.
    const QString importe = FormateaDosDecimales(DeCentimos(qAbs(tot.descuento)));
    if (!ivaIncluido)
        ImprimeCampo(app, sup, c, t + u' ' + porcentaje + QStringLiteral("%  -") + importe + u' ' + app.state<ParametrosMoneda>().SimboloMoneda, c.Fila);
    else if (d.descuento > 0)
        ImprimeCampo(app, sup, plano(c), t + u' ' + porcentaje + QStringLiteral("%  -") + importe + u' ' + app.state<ParametrosMoneda>().SimboloMoneda, c.Fila);
    else
        ImprimeCampo(app, sup, plano(c), QStringLiteral("Suplemento ") + porcentaje + QStringLiteral("%   ") + importe + u' ' + t, c.Fila);
}

void TotalesPagina::recargo(CampoFormato &c)
{
    if (sinValorar)
        return;
    if (!d.conRecargo)
        return;
    double fila = c.Fila;
    for (const GrupoTotales *g : presentes) {
        if (g->base + g->cuotaRecargo == 0)
            continue;
        // One row per surcharge rate the group's lines pay.
        const QList<RecargoTotales> filas =
            g->recargos.size() > 1 ? g->recargos : QList<RecargoTotales>{{g->tipoRecargo, g->base, g->cuotaRecargo}};
        for (const RecargoTotales &x : filas) {
            const QString texto = QStringLiteral("Recargo ") + AlineaDerecha(FormateaDosDecimales(DeCentimos(x.cuota)), 6)
                                  + QStringLiteral(" al ") + AlineaDerecha(TextoNumero(x.tipo) + u'%', 3);
            ImprimeCampo(app, sup, filaAncha(c, texto), texto, fila);
            fila += kFilaTotales;
        }
    }
}

void TotalesPagina::formaPago(CampoFormato &c)
{
    if (ticket && ivaIncluido && esPreticket && !albaran) {
        ImprimeCampo(app, sup, c, QStringLiteral("Pendiente de pago"), c.Fila);
        return;
    }
    if (doc.FormaPagoDocumento.isEmpty())
        return;
    if (!ivaIncluido)
        ImprimeCampo(app, sup, c, doc.FormaPagoDocumento, c.Fila);
    else if (!esPreticket || ticket)
        ImprimeCampo(app, sup, c, albaran ? QStringLiteral("Albaran") : DameDescripcionFormaPago(app, doc.FormaPagoDocumento),
                     c.Fila);
}

void TotalesPagina::logo(CampoFormato &c)
{
    const QString &t = c.Texto;
    if (!ivaIncluido)
        return;
    if (t.compare(QLatin1String("LOGOZAPPER"), Qt::CaseInsensitive) == 0) {
        const QString zapper = app.folder().file(QStringLiteral("LOGOZAPPER.bmp"));
        if (!albaran && doc.ImporteDocumento > 0 && QFileInfo::exists(zapper))
            ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, zapper);
    } else {
        ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, t);
    }
}

void TotalesPagina::entregadoCampo(CampoFormato &c)
{
    const QString &t = c.Texto;
    if (sinValorar)
        return;
    const std::optional<Centimos> &e = entregado;
    const auto dosDecimales = [&] {
        return QStringLiteral("Entregado ") + FormateaDosDecimalesSegunBase(app, *e) + u' ' + t
               + QStringLiteral(" Devolución : ") + FormateaDosDecimalesSegunBase(app, cambio) + u' ' + t;
    };
    if (ticket) {
        // Both modes give what was handed over and the change.
        if (ivaIncluido && e.value_or(0) != 0)
            ImprimeCampo(app, sup, c, dosDecimales(), c.Fila);
        else if (!ivaIncluido && e)
            ImprimeCampo(app, sup, c, dosDecimales(), c.Fila);
        return;
    }
    // The PDF shows the change in both modes.
    if ((ivaIncluido || pdf) && e.value_or(0) != 0)
        ImprimeCampo(app, sup, c, dosDecimales(), c.Fila);
    else if (!ivaIncluido && !pdf && e)
        ImprimeCampo(app, sup, c, FormateaDosDecimalesSegunBase(app, *e) + u' ' + t, c.Fila);
}

void TotalesPagina::identificador(CampoFormato &c)
{
    if (!certificada) {
        if (!qrRecibo.isEmpty())
            ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, qrRecibo);
        return;
    }
    // The TicketBAI identifier of the signed document, in one line
    // or cut after its second "-" when it does not fit the page.
    if ((esPreticket && !ticket) || doc.TicketBaiId.trimmed().isEmpty())
        return;
    CampoFormato id = c;
    id.Alto = 0;
    id.Tamano = 0;
    id.FormatoDecimal = false;
    QString huella = doc.TicketBaiId;
    QString linea1, linea2;
    sup.ponFuente(c.Fuente, 9, c.Negrita);
    const int lineas = PartirHuellaTbaiImpresora(linea1, linea2, huella, sup.anchoPagina(), c.Fuente, 9,
                                                 c.Negrita, c.Columna * 567);
    if (lineas > 1) {
        ImprimeCampo(app, sup, id, linea1, c.Fila);
        ImprimeCampo(app, sup, id, linea2, c.Fila + kFilaTotales);
    } else {
        ImprimeCampo(app, sup, id, huella, c.Fila);
    }
    // The QR of the verification address under the identifier, on every
    // page form; the ticket-size receipt goes on below the picture.
    const double filaImagen = c.Fila + kFilaTotales * (lineas > 1 ? 2 : 1);
    const bool hayImagen = !qrTbai.isEmpty() && QFileInfo::exists(qrTbai);
    if (hayImagen)
        ImprimeGrafico(app, sup, c.Columna, filaImagen, c.Tamano, c.Alto, qrTbai);
    if (ticket)
        filaAlcanzada = filaImagen + (hayImagen ? c.Tamano : 0);
}

void TotalesPagina::campo(CampoFormato &c)
{
    const QString &k = c.TipoDato;
    const QString &t = c.Texto;
    if (k == QLatin1String("OPCCLIENTE")) {
        campoCliente(c);
    } else if (k == QLatin1String("SUBTOTAL")) {
        subtotal(c);
    } else if (k == QLatin1String("DESCUENTO")) {
        descuento(c);
    } else if (k == QLatin1String("DTO_UNITARIO")) {
        if (ivaIncluido && descuentoUnitario != 0)
            ImprimeCampo(app, sup, plano(c), t + u' ' + FormateaCentimos(descuentoUnitario), c.Fila);
    } else if (k == QLatin1String("TEXTO")) {
        ImprimeCampo(app, sup, c, t, c.Fila);
    } else if (k == QLatin1String("TOTAL")) {
        if (!sinValorar)
            ImprimeCampo(app, sup, c, FormateaTextoDosDecimales(app, TextoNumero(DeCentimos(total))) + u' ' + t, c.Fila);
    } else if (k == QLatin1String("IVA")) {
        if (!sinValorar)
            filasIva(c);
    } else if (k == QLatin1String("RECARGO")) {
        recargo(c);
    } else if (k == QLatin1String("FORMAPAGO")) {
        formaPago(c);
    } else if (k == QLatin1String("LOGO")) {
        logo(c);
    } else if (k == QLatin1String("ENTREGADO")) {
        entregadoCampo(c);
    } else if (k == QLatin1String("BASE")) {
        if (sinValorar)
            return;
        double fila = c.Fila;
        for (const GrupoTotales *g : presentes) {
            ImprimeCampo(app, sup, c, base(*g) + u' ' + t, fila);
            fila += kFilaTotales;
        }
    } else if (k == QLatin1String("LINEA")) {
        DibujaLinea(sup, true, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, QString());
    } else if (k == QLatin1String("CUADRADO") || (ivaIncluido && k == QLatin1String("CUADRADORELLENO"))) {
        if (ivaIncluido)
            DibujaLinea(sup, false, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, QStringLiteral("SinRelleno"));
    } else if (k == QLatin1String("QR")) {
        identificador(c);
    } else if (k == QLatin1String("QR2")) {
        // The receipt QR beside the TicketBAI one, on certified tills only.
        if (certificada && !albaran && doc.ImporteDocumento > 0 && !qrRecibo.isEmpty() && QFileInfo::exists(qrRecibo))
            ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, qrRecibo);
    }
}

} // namespace

void ImprimeTotalesDocumento(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket,
                             bool sinValorar)
{
    TotalesPagina p(app, sup, d, ivaIncluido, esPreticket, false, sinValorar);
    for (CampoFormato &c : app.state<FormatoFactura>().Factura.Pie)
        p.campo(c);
}

double ImprimeTotalesTicket(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket,
                            bool sinValorar)
{
    DisenoFormato &pie = app.state<FormatoFactura>().Ticket.Pie;
    auto &bloques = app.state<EstadoBloquesImpresion>();
    TotalesPagina p(app, sup, d, ivaIncluido, esPreticket, false, sinValorar, true);
    const auto esPie = [](const QString &k) { return k.contains(QLatin1String("PIE")); };

    double referencia = 9999999;
    for (const CampoFormato &c : pie)
        if (c.TipoDato != QLatin1String("QR") && c.TipoDato != QLatin1String("QR2") && c.TipoDato != QLatin1String("LOGO")
            && !esPie(c.TipoDato))
            referencia = std::min(referencia, c.Fila);
    referencia -= 1;

    double filaMasBaja = 0;
    for (CampoFormato &c : pie) {
        const QString &k = c.TipoDato;
        if (ivaIncluido && k.size() == 4 && k.startsWith(QLatin1String("PIE")) && k.at(3) >= u'1' && k.at(3) <= u'5')
            continue;
        CampoFormato movido = c;
        movido.Fila = c.Fila - referencia + bloques.FilaImpresionActual;
        p.filaAlcanzada = movido.Fila;
        p.campo(movido);
        c.Alto = movido.Alto;  // a widened VAT row stays widened
        filaMasBaja = std::max(filaMasBaja, p.filaAlcanzada);
    }

    // The closing section starts on the row under the last field, so that
    // neither the barcode nor a footer line covers it.
    filaMasBaja += kFilaTotales;
    auto &doc = p.doc;
    if (HayLineasVale(app) && p.albaran) {
        if (EsTicketRegalo(app)) {
            bloques.ImprimirCodigoBarras = true;
        } else {
            const short dias = app.state<ParametrosDocumentos>().DiasDevolucion;
            QString texto = QStringLiteral("Este Vale no tiene caducidad");
            if (dias != 0) {
                const QDate caduca = fmt::parseDateTime(doc.FechaDocumento.left(8)).toDate().addDays(dias);
                texto = QStringLiteral("Este Vale caduca el ")
                        + fmt::formatDateTime(caduca.startOfDay(), QStringLiteral("ddd dd/mmm/yyyy"));
            }
            CampoFormato vale;
            vale.Fuente = QStringLiteral("Arial");
            vale.Tamano = 9;
            ImprimeCampo(app, sup, vale, texto, filaMasBaja, false, true);
            filaMasBaja += kFilaTotales;
            bloques.ImprimirCodigoBarras = true;
        }
    }

    if (bloques.ImprimirCodigoBarras && doc.NumeroDocumentoImpreso != QLatin1String("0")) {
        const QString codigo = DameCodigoBarrasDocumento(app, doc.TipoDocumentoImpreso, app.state<AjustesCaja>().SerieTerminal,
                                                         doc.NumeroDocumentoImpreso);
        ImprimeCodigoBarrasEnPagina(app, codigo, 0, filaMasBaja * 567, [&sup](const QImage &img, double x, double y) {
            sup.imagen(x, y, QSizeF(4095, 945), img, QString());
            return true;
        });
        filaMasBaja += 1.5;
    }

    // The footer lines, switched on by the ticket definition's lines 1 to 6.
    return ImprimeLineasPieDefinicion(app, sup, pie, filaMasBaja);
}

void ImprimeTotalesFacturaPdf(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool sinValorar)
{
    TotalesPagina p(app, sup, d, ivaIncluido, false, true, sinValorar);
    for (CampoFormato &c : app.state<FormatoFactura>().Email.Pie)
        p.campo(c);
}

} // namespace tpv
