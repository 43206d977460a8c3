/*
 * Prints the closing section of a page by walking the footer fields (Pie) of the loaded Factura
 * format and choosing, by each field's TipoDato, what text, line or picture goes at its row and
 * column. Before the walk it gathers the figures from shared app state, stores the document amount
 * and obtains the QR, because the field branches rely on all of these. VAT-included and
 * VAT-excluded modes share the walk but differ in wording and in which fields print. Running it
 * changes state: the document's amount and TicketBAI data, the width of some loaded fields, and
 * the SinValorar flag.
 */
#include "printing/bloques_documento.h"

#include "printing/campos_formato.h"
#include "printing/cliente_impreso.h"
#include "state/documento_impreso.h"
#include "state/formato_factura.h"
#include "printing/superficie_pagina.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "fiscal/impresion_ticketbai.h"
#include "platform/vb_format.h"
#include "state/totales_venta.h"
#include "services/qr_recibo.h"
#include "state/catalogo_cobros.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_moneda.h"

#include <QFileInfo>

namespace tpv {

namespace {

// Distance in rows between stacked lines of one field, in the same unit as Fila.
constexpr double kFilaTotales = 0.5;

QString numeroTotales(double v) { return fmt::formatNumber(v, QString()); }

// Turns a payment code into printable text. "XXX" in any letter case gives "Multi." without
// consulting the list; otherwise the first exact, case-sensitive match supplies its description.
// An unknown code comes back unchanged, so the receipt still shows something.
QString descripcionFormaPagoTotales(App &app, const QString &codigo)
{
    if (codigo.compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Multi.");
    for (const FormaPagoLista &f : app.state<CatalogoCobros>().ListaFormasPago)
        if (!f.Codigo.isEmpty() && f.Codigo == codigo)
            return f.Descripcion;
    return codigo;
}

} // namespace

// Needs the totals, the document state and the Factura format loaded beforehand, since it takes
// everything but the two mode flags from app state.
void ImprimeTotalesDocumento(App &app, SuperficiePagina &sup, bool ivaIncluido, bool esPreticket)
{
    auto &doc = app.state<DocumentoImpreso>();
    const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    const GrupoIva &totales = app.state<EstadoTotalesVenta>().TotalesVenta;
    const double descuentoUnitario = app.state<EstadoBloquesImpresion>().TotalDescuentoUnitario;
    // Copied here because the document's flag is reset at the end; when set, the branches that
    // print amounts mostly skip themselves.
    const bool sinValorar = doc.SinValorar;
    const bool certificada = app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
    const bool albaran = doc.TipoDocumentoImpreso == QLatin1String("A");

    // A blank amount becomes "0" and so still parses as a number: the VAT-excluded layout then
    // prints a zero, while the VAT-included one leaves the field out.
    const QString entregado = doc.EntregadoDocumento.isEmpty() ? QStringLiteral("0") : doc.EntregadoDocumento;
    const QString cambio = doc.CambioDocumento.isEmpty() ? QStringLiteral("0") : doc.CambioDocumento;
    // Amount without the equivalence surcharge: a Total of 126.20 with a CuotaRecargo of 5.20
    // stores 121.00, while the printed total below stays 126.20. It must be set before the QR
    // step, which tests it and passes it on.
    doc.ImporteDocumento = RedondeaDosDecimales(totales.Total - totales.CuotaRecargo);
    const double total = totales.Total;

    // The receipt QR made for this document (none for a delivery note);
    // under certified invoicing the TicketBAI identifier and QR of the
    // signed document instead.
    QString qr;
    // A pre-ticket under certified invoicing takes the other branch and gets the receipt QR, which
    // the QR2 field then prints.
    if (certificada && !esPreticket) {
        const QString codigo = doc.CodigoDocumento.isEmpty() ? doc.CodigoDocumentoOrigen : doc.CodigoDocumento;
        // Cleared first so that a document without any code does not keep the identifier of the
        // one printed before; the QR field tests for a blank identifier.
        doc.TicketBaiId.clear();
        doc.TicketBaiQr.clear();
        if (!codigo.isEmpty()) {
            qr = generaDAtosFicheroQrTBAI(app, codigo);
            // Read from the shared state only after the call above, so keep this order.
            doc.TicketBaiId = app.state<EstadoFacturacionCertificada>().TicketBaiId;
            doc.TicketBaiQr = app.state<EstadoFacturacionCertificada>().TicketBaiQr;
        }
    } else if (!albaran && doc.ImporteDocumento > 0)
        qr = generaDAtosFicheroQr(app, doc.CodigoDocumento, doc.ImporteDocumento, doc.MesaDocumento,
                                  DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre);

    // The rates present in the document's breakdown.
    QList<const GrupoIva *> presentes;
    // Entry 0 of the list is never used. A negative base counts as present, as only zero is left
    // out. The stored pointers refer to the list itself, so it must not be altered while the
    // fields print.
    for (qsizetype k = 1; k < tipos.size(); ++k)
        if (tipos[k].Base != 0)
            presentes << &tipos[k];

    auto filaIva = [](const GrupoIva &g) {
        return AlineaDerecha(FormateaDosDecimales(g.Cuota), 6) + QStringLiteral(" al ")
               + AlineaDerecha(numeroTotales(g.CodigoIva) + u'%', 3);
    };
    // A VAT row wider than its field widens the loaded field, so the later
    // documents print it whole too; the row prints as plain text.
    auto filaAncha = [](CampoFormato &campo, const QString &texto) {
        // Each "%" is counted as two characters when measuring. "121.00 al 21%" has 13 characters
        // and counts as 14, so an Alto of 10 grows to 14 and one of 20 stays.
        QString ancho = texto;
        ancho.replace(u'%', QStringLiteral("% "));
        if (ancho.size() > campo.Alto)
            campo.Alto = ancho.size();
        // Copied after the widening so that it carries the new Alto; the number flags are cleared
        // in the copy alone, leaving the loaded field's own flags as they were.
        CampoFormato c = campo;
        c.EsNumero = false;
        c.FormatoDecimal = false;
        return c;
    };
    auto plano = [](CampoFormato c) {
        c.FormatoDecimal = false;
        return c;
    };
    // Prints one row per present rate, moving a local row and not the field's: with Fila 20 and
    // three rates the rows fall at 20, 20.5 and 21.
    auto filasIva = [&](CampoFormato &c) {
        double fila = c.Fila;
        for (const GrupoIva *g : presentes) {
            const QString texto = filaIva(*g);
            ImprimeCampo(app, sup, filaAncha(c, texto), texto, fila);
            fila += kFilaTotales;
        }
    };
    auto base = [&](const GrupoIva &g) {
        return ivaIncluido ? FormateaDosDecimales(g.Base) : FormateaTextoDosDecimales(app, numeroTotales(g.Base));
    };

    // Iterates by non-const reference because the VAT and surcharge rows write a wider Alto back
    // into the loaded format.
    for (CampoFormato &c : app.state<FormatoFactura>().Factura.Pie) {
        const QString &k = c.TipoDato;
        const QString &t = c.Texto;
        if (k == QLatin1String("OPCCLIENTE")) {
            if (sinValorar || !HayCliente(doc.ClienteDocumento))
                continue;
            // Texts starting with an asterisk pick a computed figure; whatever matches none of the
            // three prints literally. The whole group needs a document with a customer.
            if (t == QLatin1String("*BASE")) {
                double fila = c.Fila;
                for (const GrupoIva *g : presentes) {
                    ImprimeCampo(app, sup, c,
                                 ivaIncluido ? FormateaTextoDosDecimales(app, numeroTotales(g->Base)) + u' ' + t : numeroTotales(g->Base),
                                 fila);
                    fila += kFilaTotales;
                }
            } else if (t == QLatin1String("*TOTAL")) {
                const QString importe = FormateaTextoDosDecimales(app, numeroTotales(total));
                ImprimeCampo(app, sup, c, ivaIncluido ? importe + u' ' + t : importe, c.Fila);
            } else if (t == QLatin1String("*IVA")) {
                filasIva(c);
            } else {
                ImprimeCampo(app, sup, c, t, c.Fila);
            }
        } else if (k == QLatin1String("SUBTOTAL")) {
            if (!ivaIncluido || sinValorar)
                continue;
            // Rebuilds the amount before the discount. With a discount, 90 and a discount amount
            // of 10 give 100; with a supplement (negative rate), 110 and 10 also give 100. At zero
            // the amount prints alone, without the field's text.
            const double d = doc.DescuentoDocumento;
            if (d > 0)
                ImprimeCampo(app, sup, c, FormateaDosDecimales(doc.ImporteDocumento + doc.ImporteDescuentoDocumento) + u' ' + t, c.Fila);
            else if (d < 0)
                ImprimeCampo(app, sup, c, FormateaDosDecimales(doc.ImporteDocumento - doc.ImporteDescuentoDocumento) + u' ' + t, c.Fila);
            else
                ImprimeCampo(app, sup, c, FormateaDosDecimales(doc.ImporteDocumento), c.Fila);
        } else if (k == QLatin1String("DESCUENTO")) {
            if (sinValorar || doc.DescuentoDocumento == 0)
                continue;
            const QString porcentaje = numeroTotales(doc.DescuentoDocumento);
            const QString importe = FormateaDosDecimales(doc.ImporteDescuentoDocumento);
            if (!ivaIncluido)
                ImprimeCampo(app, sup, c, t + u' ' + porcentaje + QStringLiteral("%  -") + importe + u' ' + app.state<ParametrosMoneda>().SimboloMoneda, c.Fila);
            else if (doc.DescuentoDocumento > 0)
                ImprimeCampo(app, sup, plano(c), t + u' ' + porcentaje + QStringLiteral("%  -") + importe + u' ' + app.state<ParametrosMoneda>().SimboloMoneda, c.Fila);
            else
                ImprimeCampo(app, sup, plano(c), QStringLiteral("Suplemento ") + porcentaje + QStringLiteral("%   ") + importe + u' ' + t, c.Fila);
        } else if (k == QLatin1String("DTO_UNITARIO")) {
            if (ivaIncluido && descuentoUnitario != 0)
                ImprimeCampo(app, sup, plano(c), t + u' ' + FormateaDosDecimales(descuentoUnitario), c.Fila);
        } else if (k == QLatin1String("TEXTO")) {
            ImprimeCampo(app, sup, c, t, c.Fila);
        } else if (k == QLatin1String("TOTAL")) {
            if (!sinValorar)
                ImprimeCampo(app, sup, c, FormateaTextoDosDecimales(app, numeroTotales(total)) + u' ' + t, c.Fila);
        } else if (k == QLatin1String("IVA")) {
            if (!sinValorar)
                filasIva(c);
        } else if (k == QLatin1String("RECARGO")) {
            if (sinValorar)
                continue;
            double fila = c.Fila;
            // Goes through the whole rate list, not the present rates, because a row here depends
            // on BaseMasRecargo and not on Base.
            for (qsizetype r = 1; r < tipos.size(); ++r)
                if (tipos[r].BaseMasRecargo != 0) {
                    const QString texto = QStringLiteral("Recargo ") + AlineaDerecha(FormateaDosDecimales(tipos[r].CuotaRecargo), 6)
                                          + QStringLiteral(" al ") + AlineaDerecha(numeroTotales(tipos[r].CodigoRecargo) + u'%', 3);
                    ImprimeCampo(app, sup, filaAncha(c, texto), texto, fila);
                    fila += kFilaTotales;
                }
        } else if (k == QLatin1String("FORMAPAGO")) {
            if (doc.FormaPagoDocumento.isEmpty())
                continue;
            // The VAT-excluded layout prints the raw code. The other prints the description, or
            // "Albaran" for a delivery note, and nothing at all on a pre-ticket.
            if (!ivaIncluido)
                ImprimeCampo(app, sup, c, doc.FormaPagoDocumento, c.Fila);
            else if (!esPreticket)
                ImprimeCampo(app, sup, c, albaran ? QStringLiteral("Albaran") : descripcionFormaPagoTotales(app, doc.FormaPagoDocumento),
                             c.Fila);
        } else if (k == QLatin1String("LOGO")) {
            if (!ivaIncluido)
                continue;
            // This one text stands for a fixed bitmap in the application folder, drawn only if the
            // file exists and the document is a charged one, not a delivery note. Any other text
            // is itself passed on as the picture to draw.
            if (t.compare(QLatin1String("LOGOZAPPER"), Qt::CaseInsensitive) == 0) {
                const QString zapper = app.folder().file(QStringLiteral("LOGOZAPPER.bmp"));
                if (!albaran && doc.ImporteDocumento > 0 && QFileInfo::exists(zapper))
                    ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, zapper);
            } else {
                ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, t);
            }
        } else if (k == QLatin1String("ENTREGADO")) {
            if (sinValorar)
                continue;
            // Text that does not parse yields no value, and then neither mode prints the field.
            const auto e = fmt::parseNumber(entregado);
            if (ivaIncluido && e.value_or(0) != 0)
                ImprimeCampo(app, sup, c,
                             QStringLiteral("Entregado ") + FormateaTextoDosDecimales(app, entregado) + u' ' + t
                                 + QStringLiteral(" Devolución : ") + FormateaTextoDosDecimales(app, cambio) + u' ' + t,
                             c.Fila);
            else if (!ivaIncluido && e)
                ImprimeCampo(app, sup, c, numeroTotales(*e) + u' ' + t, c.Fila);
        } else if (k == QLatin1String("BASE")) {
            if (sinValorar)
                continue;
            double fila = c.Fila;
            for (const GrupoIva *g : presentes) {
                ImprimeCampo(app, sup, c, base(*g) + u' ' + t, fila);
                fila += kFilaTotales;
            }
        } else if (k == QLatin1String("LINEA")) {
            DibujaLinea(sup, true, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, QString());
        } else if (k == QLatin1String("CUADRADO") || (ivaIncluido && k == QLatin1String("CUADRADORELLENO"))) {
            // Boxes belong to the VAT-included layout; without it neither kind draws anything.
            if (ivaIncluido)
                DibujaLinea(sup, false, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, QStringLiteral("SinRelleno"));
        } else if (k == QLatin1String("QR")) {
            // This field changes its content with the mode: the receipt QR picture on uncertified
            // tills, the identifier as text on certified ones, where the picture goes to QR2.
            if (!certificada) {
                if (!qr.isEmpty())
                    ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, qr);
                continue;
            }
            // The TicketBAI identifier of the signed document, in one line
            // or cut after its second "-" when it does not fit the page.
            if (esPreticket || doc.TicketBaiId.trimmed().isEmpty())
                continue;
            // Works on a copy, so the size and decimal flag dropped for the identifier stay in the
            // loaded field for the next document.
            CampoFormato id = c;
            id.Alto = 0;
            id.Tamano = 0;
            id.FormatoDecimal = false;
            QString huella = doc.TicketBaiId;
            QString linea1, linea2;
            // Font, size 9 and weight are the same ones given to the split call below; change them
            // together, or the cut no longer matches the font set here.
            sup.ponFuente(c.Fuente, 9, c.Negrita);
            const int lineas = PartirHuellaTbaiImpresora(linea1, linea2, huella, sup.anchoPagina(), c.Fuente, 9,
                                                         c.Negrita, c.Columna * 567);
            if (lineas > 1) {
                ImprimeCampo(app, sup, id, linea1, c.Fila);
                ImprimeCampo(app, sup, id, linea2, c.Fila + kFilaTotales);
            } else {
                ImprimeCampo(app, sup, id, huella, c.Fila);
            }
        } else if (k == QLatin1String("QR2")) {
            if (certificada && !qr.isEmpty())
                ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, qr);
        }
    }
    // The flag lasts for one document: it is cleared once every field has printed, so the next one
    // shows its amounts unless it is set again.
    doc.SinValorar = false;
}

} // namespace tpv
