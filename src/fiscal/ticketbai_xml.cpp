/*
 * Builds the unsigned invoice record and its cancellation as one string, written from top to
 * bottom and returned as UTF-8 bytes. Both builders fill a local Xml, open the root through
 * escribeInicio, share the issuer and software writers, and close the root by hand. Elements come
 * out in the order of the calls and nothing checks the nesting, so moving a call changes the
 * message. Detail lines are sorted into exempt and taxed while they are written, and the VAT
 * breakdown is then calculated from those two lists.
 */
#include "fiscal/ticketbai_xml.h"

#include "fiscal/desglose_iva_ticketbai.h"
#include "fiscal/reglas_ticketbai.h"

#include <cmath>

namespace tpv {

namespace {

// A rate or a quantity with two decimals.
QString dos(double v)
{
    return FormateaNumeroXml(FormateaDosDecimalesTbai(v));
}

QString ocho(double v)
{
    return FormateaNumeroXml(FormateaOchoDecimalesTbai(v));
}

// A text cut to the record's limit; the writer escapes it.
QString textoTicketbaiXml(const QString &t, int maximo)
{
    // Counts UTF-16 units and leaves a shorter text as it is. The cut has to come before the
    // escaping in elemento, since cutting escaped text could split an entity and break the XML.
    return t.left(maximo);
}

// Writes the record; every element value passes through EscapaTextoXml
// here, whatever its source, so no value can add markup of its own.
class Xml
{
public:
    void abre(const char *e) { m_t += u'<' + QLatin1String(e) + u'>'; }
    void cierra(const char *e) { m_t += QLatin1String("</") + QLatin1String(e) + u'>'; }
    void elemento(const char *e, const QString &valor)
    {
        abre(e);
        m_t += EscapaTextoXml(valor);
        cierra(e);
    }
    // Appends without escaping, so it is for markup fixed in this code: the root's opening and
    // closing. Values from the document go through elemento.
    void crudo(const QString &t) { m_t += t; }
    const QString &texto() const { return m_t; }

private:
    QString m_t;
};

// The invoices a rectifying or substitution invoice names, as their own
// records named them.
void escribeNombradas(Xml &x, const QList<RectificadaTicketBai> &facturas)
{
    x.abre("FacturasRectificadasSustituidas");
    for (const RectificadaTicketBai &r : facturas) {
        x.abre("IDFacturaRectificadaSustituida");
        x.elemento("SerieFactura", textoTicketbaiXml(r.serie, 20));
        x.elemento("NumFactura", textoTicketbaiXml(r.numero, 20));
        x.elemento("FechaExpedicionFactura", r.fecha.toString(QStringLiteral("dd-MM-yyyy")));
        x.cierra("IDFacturaRectificadaSustituida");
    }
    x.cierra("FacturasRectificadasSustituidas");
}

// The declaration, the root element opened (its tag with the namespace, then
// the schema location) and the version heading.
void escribeInicio(Xml &x, const QString &raiz, const QString &esquema)
{
    // raiz ends in a space and esquema ends in the tag's closing bracket, so the pieces join into
    // one complete root tag. The root stays open until the builder closes it with crudo as its
    // last piece.
    x.crudo(QStringLiteral("<?xml version='1.0' encoding='UTF-8' standalone='no'?>") + raiz
            + QStringLiteral("xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' ") + esquema);
    x.abre("Cabecera");
    x.elemento("IDVersionTBAI", QStringLiteral("1.2"));
    x.cierra("Cabecera");
}

void escribeEmisor(Xml &x, const DocumentoTicketBai &doc)
{
    x.abre("Emisor");
    x.elemento("NIF", doc.nifEmisor);
    x.elemento("ApellidosNombreRazonSocial", textoTicketbaiXml(doc.nombreEmisor, 120));
    x.cierra("Emisor");
}

void escribeSoftware(Xml &x, const SoftwareTicketBai &software)
{
    x.abre("Software");
    x.elemento("LicenciaTBAI", textoTicketbaiXml(software.licencia, 20));
    x.abre("EntidadDesarrolladora");
    x.elemento("NIF", software.nifDesarrollador);
    x.cierra("EntidadDesarrolladora");
    x.elemento("Nombre", textoTicketbaiXml(software.nombre, 120));
    x.elemento("Version", textoTicketbaiXml(software.version, 20));
    x.cierra("Software");
}

// The line's amount without its surcharge share, which a stored line holds
// only when the prices include VAT; with net prices the surcharge goes on
// top of the amount.
Centimos sinRecargo(const DocumentoTicketBai &doc, const LineaTicketBai &l)
{
    // With VAT included, a line stored as 126.20 with a surcharge of 5.20 gives 121.00, base and
    // VAT alone. With net prices a stored 100.00 has no surcharge inside and comes back unchanged.
    return doc.ivaIncluido ? l.numerico - l.recargoImporte : l.numerico;
}

// The breakdown of one part of the record (its exempt or its taxed lines),
// from the lines' stored amounts and surcharges.
QList<TipoIvaTbai> desgloseDe(const DocumentoTicketBai &doc, const QList<LineaTicketBai> &lineas)
{
    QList<LineaDesgloseTbai> desglose;
    for (const LineaTicketBai &l : lineas)
        desglose << LineaDesgloseTbai{l.numerico, l.tipoIva, l.tipoRecargo, l.recargoImporte};
    return CalculaDesgloseIvaTicketBai(doc.ivaIncluido, desglose, doc.tiposCatalogo);
}

} // namespace

QByteArray ComponeXmlTicketBai(const DocumentoTicketBai &doc, const SoftwareTicketBai &software)
{
    Xml x;
    escribeInicio(x, QStringLiteral("<T:TicketBai xmlns:T='urn:ticketbai:emision' "),
                  QStringLiteral("xsi:schemaLocation='urn:ticketbai:emision ticketBaiV12.xsd'>"));

    x.abre("Sujetos");
    escribeEmisor(x, doc);
    // A customer with an empty NIF counts as no customer: the whole block is left out, even when a
    // name or address is filled in.
    if (doc.destinatario && !doc.destinatario->nif.isEmpty()) {
        const DestinatarioTicketBai &d = *doc.destinatario;
        x.abre("Destinatarios");
        x.abre("IDDestinatario");
        // A foreign identifier goes under IDOtro, cut to 20 characters; any other customer's goes
        // uncut into NIF. Exactly one of the two is written.
        if (d.exportacionCero) {
            x.abre("IDOtro");
            x.elemento("IDType", QStringLiteral("02"));
            x.elemento("ID", textoTicketbaiXml(d.nif, 20));
            x.cierra("IDOtro");
        } else {
            x.elemento("NIF", d.nif);
        }
        x.elemento("ApellidosNombreRazonSocial", textoTicketbaiXml(d.nombre, 120));
        x.elemento("CodigoPostal", textoTicketbaiXml(d.codigoPostal, 20));
        x.elemento("Direccion", textoTicketbaiXml(d.direccion, 250));
        x.cierra("IDDestinatario");
        x.cierra("Destinatarios");
    }
    x.cierra("Sujetos");

    x.abre("Factura");
    x.abre("CabeceraFactura");
    x.elemento("SerieFactura", textoTicketbaiXml(doc.serie, 20));
    x.elemento("NumFactura", textoTicketbaiXml(doc.numero, 20));
    x.elemento("FechaExpedicionFactura", doc.fecha.toString(QStringLiteral("dd-MM-yyyy")));
    x.elemento("HoraExpedicionFactura", doc.hora);
    x.elemento("FacturaSimplificada", doc.tipo == u"T" ? QStringLiteral("S") : QStringLiteral("N"));
    // Replacement wins over rectification: when sustituidas has entries, a filled rectificada is
    // not written. With neither, the header ends here.
    if (!doc.sustituidas.isEmpty()) {
        x.elemento("FacturaEmitidaSustitucionSimplificada", QStringLiteral("S"));
        escribeNombradas(x, doc.sustituidas);
    } else if (doc.rectificada) {
        x.abre("FacturaRectificativa");
        x.elemento("Codigo", doc.codigoRectificativa);
        x.elemento("Tipo", QStringLiteral("I"));
        x.cierra("FacturaRectificativa");
        escribeNombradas(x, {*doc.rectificada});
    }
    x.cierra("CabeceraFactura");

    x.abre("DatosFactura");
    x.elemento("DescripcionFactura", textoTicketbaiXml(doc.documento, 250));
    x.abre("DetallesFactura");
    // Both lists are filled by the loop that writes the detail lines and read afterwards for the
    // breakdown. A line is exempt when its VAT rate is exactly 0.
    QList<LineaTicketBai> exentas;
    QList<LineaTicketBai> noExentas;
    for (const LineaTicketBai &l : doc.lineas) {
        (l.tipoIva == 0 ? exentas : noExentas) << l;
        const Centimos importe = sinRecargo(doc, l);
        // The unit price is taken out of VAT unrounded; the record keeps
        // eight decimals of it.
        const double unidad = l.cantidad == 0 ? 0 : std::fabs(DeCentimos(importe) / l.cantidad);
        // The total holds VAT and surcharge in both price modes. At 21% with a surcharge of 5.20,
        // included prices give 121.00 + 5.20 and net prices give 100.00 + 21.00 + 5.20, both
        // 126.20.
        const Centimos total = (doc.ivaIncluido ? importe : SumaIvaImporte(importe, l.tipoIva)) + l.recargoImporte;
        x.abre("IDDetalleFactura");
        x.elemento("DescripcionDetalle", textoTicketbaiXml(l.descripcion, 250));
        x.elemento("Cantidad", dos(l.cantidad));
        // A quantity of 0 gives a unit price of 0, which avoids the division. The price carries no
        // sign: -2 units for -24.20 with 21% VAT included give 12.10, then 10.00 without VAT,
        // while the minus stays in Cantidad and ImporteTotal.
        x.elemento("ImporteUnitario", ocho(QuitaIvaPrecio(unidad, doc.ivaIncluido, l.tipoIva)));
        x.elemento("ImporteTotal", ImporteXmlTbai(total));
        x.cierra("IDDetalleFactura");
    }
    x.cierra("DetallesFactura");
    // This is the document's stored total, not a sum of the detail lines.
    x.elemento("ImporteTotalFactura", ImporteXmlTbai(doc.importe));
    x.abre("Claves");
    x.abre("IDClave");
    x.elemento("ClaveRegimenIvaOpTrascendencia", doc.claveRegimen);
    x.cierra("IDClave");
    x.cierra("Claves");
    x.cierra("DatosFactura");

    x.abre("TipoDesglose");
    x.abre("DesgloseFactura");
    x.abre("Sujeta");
    if (!exentas.isEmpty()) {
        const QList<TipoIvaTbai> desglose = desgloseDe(doc, exentas);
        x.abre("Exenta");
        x.abre("DetalleExenta");
        x.elemento("CausaExencion", QStringLiteral("E1"));
        // One base for the exempt lines, whatever surcharge rates they carry.
        Centimos base = 0;
        for (const TipoIvaTbai &g : desglose)
            base += g.base;
        x.elemento("BaseImponible", ImporteXmlTbai(base));
        x.cierra("DetalleExenta");
        x.cierra("Exenta");
    }
    if (!noExentas.isEmpty()) {
        const QList<TipoIvaTbai> desglose = desgloseDe(doc, noExentas);
        // Under the regime keys 51 and 52 each DetalleIVA is flagged S and the surcharge elements
        // are left out, even when the group has a surcharge amount.
        const bool simplificado = doc.claveRegimen == u"51" || doc.claveRegimen == u"52";
        x.abre("NoExenta");
        x.abre("DetalleNoExenta");
        x.elemento("TipoNoExenta", QStringLiteral("S1"));
        x.abre("DesgloseIVA");
        // One DetalleIVA per VAT rate and surcharge rate.
        for (const TipoIvaTbai &g : desglose) {
            x.abre("DetalleIVA");
            x.elemento("BaseImponible", ImporteXmlTbai(g.base));
            x.elemento("TipoImpositivo", dos(g.tipo));
            x.elemento("CuotaImpuesto", ImporteXmlTbai(g.cuota));
            // The rate is written without a sign while the amount keeps its own: a base of -100.00
            // shows a rate of 5.20 and an amount of -5.20. A group whose surcharge amount is 0
            // gets neither element.
            if (!simplificado && g.recargoImporte != 0) {
                x.elemento("TipoRecargoEquivalencia", dos(std::fabs(g.tipoRecargo)));
                x.elemento("CuotaRecargoEquivalencia", ImporteXmlTbai(g.recargoImporte));
            }
            x.elemento("OperacionEnRecargoDeEquivalenciaORegimenSimplificado",
                       simplificado ? QStringLiteral("S") : QStringLiteral("N"));
            x.cierra("DetalleIVA");
        }
        x.cierra("DesgloseIVA");
        x.cierra("DetalleNoExenta");
        x.cierra("NoExenta");
    }
    x.cierra("Sujeta");
    x.cierra("DesgloseFactura");
    x.cierra("TipoDesglose");
    x.cierra("Factura");

    x.abre("HuellaTBAI");
    // Without an earlier record the chaining block is left out and HuellaTBAI holds the software
    // data alone.
    if (doc.anterior) {
        const AnteriorTicketBai &a = *doc.anterior;
        x.abre("EncadenamientoFacturaAnterior");
        x.elemento("SerieFacturaAnterior", textoTicketbaiXml(a.serie, 20));
        // Skips the first two characters and reads the rest as a number, which drops the leading
        // zeros: FA0000000000123 gives 123. Text that does not parse gives 0.
        x.elemento("NumFacturaAnterior", QString::number(a.documento.mid(2).toLongLong()));
        x.elemento("FechaExpedicionFacturaAnterior", a.fecha.toString(QStringLiteral("dd-MM-yyyy")));
        x.elemento("SignatureValueFirmaFacturaAnterior", textoTicketbaiXml(a.signatureValue, 100));
        x.cierra("EncadenamientoFacturaAnterior");
    }
    escribeSoftware(x, software);
    x.cierra("HuellaTBAI");
    x.crudo(QStringLiteral("</T:TicketBai>"));
    // toUtf8 adds no byte-order mark, so its three bytes are put in front here.
    return QByteArray("\xEF\xBB\xBF") + x.texto().toUtf8();
}

QByteArray ComponeXmlAnulacionTicketBai(const DocumentoTicketBai &anulado, const SoftwareTicketBai &software)
{
    Xml x;
    escribeInicio(x, QStringLiteral("<T:AnulaTicketBai xmlns:T='urn:ticketbai:anulacion' "),
                  QStringLiteral("xsi:schemaLocation='urn:ticketbai:anulacion Anula_ticketBaiV1-2.xsd'>"));
    x.abre("IDFactura");
    escribeEmisor(x, anulado);
    x.abre("CabeceraFactura");
    // Series and number are cut to the same 20 characters as in ComponeXmlTicketBai, so that both
    // records name the invoice alike. A change to one limit has to be made in the other.
    x.elemento("SerieFactura", textoTicketbaiXml(anulado.serie, 20));
    x.elemento("NumFactura", textoTicketbaiXml(anulado.numero, 20));
    x.elemento("FechaExpedicionFactura", anulado.fecha.toString(QStringLiteral("dd-MM-yyyy")));
    x.cierra("CabeceraFactura");
    x.cierra("IDFactura");
    x.abre("HuellaTBAI");
    escribeSoftware(x, software);
    x.cierra("HuellaTBAI");
    x.crudo(QStringLiteral("</T:AnulaTicketBai>"));
    return QByteArray("\xEF\xBB\xBF") + x.texto().toUtf8();
}

} // namespace tpv
