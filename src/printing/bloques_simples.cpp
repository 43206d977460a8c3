/*
 * Draws the body and footer of an annulment page from state loaded beforehand: the lines in
 * EstadoLineasImpresion, the amounts in EstadoTotalesVenta and the measures in FormatoFactura.
 * Both blocks walk the fields of a layout and choose by TipoDato what to print. The lines block
 * leaves the sum of unit-price discounts in EstadoBloquesImpresion and the totals block prints it,
 * so the lines have to go first. The totals block also writes to DocumentoImpreso and clears the
 * sale's customer, so whatever still needs that customer must run before it.
 */
#include "printing/bloques_simples.h"

#include "printing/bloques_documento.h"
#include "printing/cabecera_factura.h"
#include "printing/campos_formato.h"
#include "printing/superficie_pagina.h"

#include "core/app.h"
#include "core/venta_abierta.h"
#include "core/formato.h"
#include "fiscal/impresion_ticketbai.h"
#include "platform/vb_format.h"
#include "state/documento_impreso.h"
#include "state/estado_facturacion_certificada.h"
#include "state/lineas_impresion.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/totales_venta.h"

#include <QFileInfo>

namespace tpv {

namespace {

// Height of a row in cm, used as well for the gap between the TicketBAI identifier and its
// picture.
constexpr double kFilaSimple = 0.5;
// Rows are sums of halves and layout measures: a row within this of the
// end of the body is taken as on it.
constexpr double kMargenSimple = 1e-6;

// The annulment's amounts print as plain numbers: no fixed decimals and no
// thousands grouping ("-12,5", "3").
QString TextoImporte(Centimos c) { return TextoNumero(DeCentimos(c)); }

} // namespace

void ImprimeLineasSimple(App &app, SuperficiePagina &sup, const Documento &d, const DisenoFormato &diseno)
{
    const FormatoDocumento &f = app.state<FormatoFactura>().Factura;
    auto &b = app.state<EstadoBloquesImpresion>();
    const bool sinValorar = app.state<DocumentoImpreso>().SinValorar;
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    const auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    // Lines start at index 1, so the last index is the size less one; an empty list gives -1 and
    // the loop does not run.
    const qsizetype n = lineas.size() - 1;

    // The three values are shared state and may still hold those of an earlier print, so each run
    // starts them again.
    b.FilaImpresionActual = f.AltoCabecera;
    b.TotalDescuentoUnitario = 0;
    b.ImporteSumaYSigue = 0;
    // Looked up before any line is drawn because the description and unit price depend on it,
    // wherever the discount field stands in the layout.
    bool conDescuento = false;
    for (const CampoFormato &c : diseno)
        conDescuento = conDescuento || c.TipoDato == QLatin1String("DTO_UNITARIO");
    CampoFormato sumaYSigue;
    sumaYSigue.Columna = 0;
    sumaYSigue.Fila = 0;

    for (qsizetype i = 1; i <= n; ++i) {
        const LineaTicket &l = lineas[i];
        for (const CampoFormato &c : diseno) {
            const QString &k = c.TipoDato;
            // Read again for each field, not once per line, because the description may move the
            // row down. Fields listed before the description therefore stay on the upper row.
            const double fila = b.FilaImpresionActual;
            if (k == QLatin1String("TEXTO")) {
                ImprimeCampo(app, sup, c, c.Texto, fila);
            } else if (k == QLatin1String("CANTIDAD")) {
                ImprimeCampo(app, sup, c, TextoNumero(l.Cantidad) + (tienda ? c.Texto : QString()), fila, tienda);
            } else if (k == QLatin1String("CODIGO")) {
                ImprimeCampo(app, sup, c, l.Codigo, fila);
            } else if (k == QLatin1String("DESCRIPCION")) {
                ImprimeCampo(app, sup, c, conDescuento ? DameTextoTrasDescuento(l.Descripcion) : l.Descripcion, fila);
                if (tienda && !l.Observaciones.isEmpty()) {
                    CampoFormato obs = c;
                    obs.Tamano = c.Tamano - 2;
                    obs.Alto = 0;
                    // Moving the shared row also counts for the page test and for the next line:
                    // with the description at 10, the observations go at 10.5 and the next line at
                    // 11.
                    b.FilaImpresionActual += kFilaSimple;
                    ImprimeCampo(app, sup, obs, l.Observaciones, b.FilaImpresionActual);
                }
            } else if (k == QLatin1String("IMPORTE")) {
                ImprimeCampo(app, sup, c, TextoImporte(ACentimos(l.Precio)), fila);
            } else if (k == QLatin1String("PUNITARIO")) {
                // Without valuation the discount sum is not fed either, so it stays 0 and the
                // footer's discount field prints nothing.
                if (!sinValorar) {
                    // A discount line prints the price before its discount,
                    // the difference added to the unit-price discounts.
                    const double p = conDescuento ? DamePorcentajeDescuento(l.Descripcion) : 0;
                    if (p == 0) {
                        ImprimeCampo(app, sup, c, TextoNumero(l.Punitario), fila);
                    } else {
                        const Centimos antes = DamePrecioSinDescuento(p, l.Punitario);
                        // The difference is per unit and the quantity plays no part: a price of 10
                        // before the discount and 9 after it adds 1.00, whether the line is for
                        // one unit or three.
                        b.TotalDescuentoUnitario += ACentimos(DeCentimos(antes) - l.Punitario);
                        ImprimeCampo(app, sup, c, TextoNumero(DeCentimos(antes)), fila);
                    }
                }
            } else if (k == QLatin1String("DTO_UNITARIO")) {
                const double p = DamePorcentajeDescuento(l.Descripcion);
                // A description without a readable percentage gives 0 and leaves the field blank.
                if (p != 0)
                    ImprimeCampo(app, sup, c, TextoNumero(p), fila);
            } else if (k == QLatin1String("SUMAYSIGUE")) {
                // Only remembered here, since it is drawn on a page change. That test comes after
                // all the fields of the line, so the field is known even if the first line fills
                // the page.
                sumaYSigue = c;
            }
        }
        // Added before the page test, so the sum carried to a new page includes the line just
        // printed.
        b.ImporteSumaYSigue += ACentimos(l.Precio);
        // With a header of 10 and a body of 2 the end is 12: the first page takes rows 10, 10.5,
        // 11, 11.5 and 12, and later pages start at 10.5 and take four. A body of no height never
        // breaks, and the last line never opens a page that would have no lines.
        const double finCuerpo = f.AltoCabecera + f.AltoCuerpo;
        // The page is full when the next row would pass the body.
        if (i != n && f.AltoCuerpo > 0 && b.FilaImpresionActual + kFilaSimple > finCuerpo + kMargenSimple) {
            sup.saltoPagina();
            ImprimeCabeceraFactura(app, sup, d, false);
            ImprimeCampo(app, sup, sumaYSigue, sumaYSigue.Texto + u' ' + FormateaDosDecimalesSegunBase(app, b.ImporteSumaYSigue), sumaYSigue.Fila);
            b.FilaImpresionActual = f.AltoCabecera + kFilaSimple;
        } else {
            b.FilaImpresionActual += kFilaSimple;
        }
    }
}

void ImprimeTotalesSimple(App &app, SuperficiePagina &sup, bool conIva)
{
    auto &doc = app.state<DocumentoImpreso>();
    const GrupoIva &totales = app.state<EstadoTotalesVenta>().TotalesVenta;
    const Centimos descuentoUnitario = app.state<EstadoBloquesImpresion>().TotalDescuentoUnitario;
    const bool certificada = app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
    // Set even when the footer has no total field, so DocumentoImpreso holds the amount of this
    // document after the call.
    doc.ImporteDocumento = totales.Total;

    for (const CampoFormato &c : app.state<FormatoFactura>().Factura.Pie) {
        const QString &k = c.TipoDato;
        const QString &t = c.Texto;
        if (k == QLatin1String("TEXTO")) {
            ImprimeCampo(app, sup, c, t, c.Fila);
        } else if (k == QLatin1String("TOTAL")) {
            ImprimeCampo(app, sup, c, TextoImporte(totales.Total), c.Fila);
        } else if (k == QLatin1String("IVA")) {
            ImprimeCampo(app, sup, c, TextoImporte(totales.Cuota), c.Fila);
        } else if (k == QLatin1String("FORMAPAGO")) {
            if (!doc.FormaPagoDocumento.isEmpty())
                ImprimeCampo(app, sup, c, doc.FormaPagoDocumento, c.Fila);
        } else if (k == QLatin1String("LOGO")) {
            if (!conIva)
                ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, t);
        } else if (k == QLatin1String("ENTREGADO")) {
            const Centimos entregado = doc.EntregadoDocumento.value_or(0);
            // An amount never recorded and one of zero are treated alike: the whole row is left
            // out. A change of zero still prints beside an amount handed over.
            if (entregado == 0)
                continue;
            const Centimos cambio = doc.CambioDocumento.value_or(0);
            // Two decimals on a document with VAT, plain numbers without.
            const auto texto = [&](Centimos c) { return conIva ? FormateaDosDecimalesSegunBase(app, c) : TextoImporte(c); };
            const QString e = texto(entregado);
            const QString d = texto(cambio);
            // The field's text follows both amounts, as a currency sign would. With "€", 20 handed
            // over and 7.5 of change, the row ends in "7,50 €" with VAT and "7,5 €" without.
            ImprimeCampo(app, sup, c,
                         QStringLiteral("Entregado ") + e + u' ' + t + QStringLiteral(" Devolución : ") + d + u' ' + t,
                         c.Fila);
        } else if (k == QLatin1String("BASE")) {
            ImprimeCampo(app, sup, c, TextoImporte(totales.Base), c.Fila);
        } else if (k == QLatin1String("DTO_UNITARIO")) {
            if (!conIva && descuentoUnitario != 0) {
                // The text is a label and an amount already formatted, so decimal formatting is
                // switched off, on a copy that leaves the loaded layout as it was.
                CampoFormato plano = c;
                plano.FormatoDecimal = false;
                ImprimeCampo(app, sup, plano, t + u' ' + FormateaCentimos(descuentoUnitario), c.Fila);
            }
        } else if (k == QLatin1String("QR")) {
            if (!certificada)
                continue;
            // The document's own code goes first and the code of its origin is used only when that
            // is empty; with neither, nothing is generated.
            const QString codigo = doc.CodigoDocumento.isEmpty() ? doc.CodigoDocumentoOrigen : doc.CodigoDocumento;
            if (codigo.isEmpty())
                continue;
            const QString qr = generaDAtosFicheroQrTBAI(app, codigo);
            // Read after the picture is requested, so what prints is the identifier the state
            // holds once that call has ended. Keep this order.
            doc.TicketBaiId = app.state<EstadoFacturacionCertificada>().TicketBaiId;
            if (doc.TicketBaiId.isEmpty())
                continue;
            // The field's size and height are those of the picture, so the copy that prints the
            // identifier drops them.
            CampoFormato id = c;
            id.Tamano = 0;
            id.Alto = 0;
            id.FormatoDecimal = false;
            ImprimeCampo(app, sup, id, doc.TicketBaiId, c.Fila);
            // A missing picture file does not hold back the identifier, which is already drawn by
            // now.
            if (!qr.isEmpty() && QFileInfo::exists(qr))
                ImprimeGrafico(app, sup, c.Columna, c.Fila + kFilaSimple, c.Tamano, c.Alto, qr);
        }
    }
    // The annulment page leaves no customer behind for the sale.
    app.state<EstadoVenta>().PonClienteActual(QString());
}

} // namespace tpv
