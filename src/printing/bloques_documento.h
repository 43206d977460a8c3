#pragma once

#include "core/totales_documento.h"
#include "printing/agrupa_lineas.h"
#include "state/formato_factura.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;
class SuperficiePagina;
struct Documento;

// What the lines block leaves for the totals block of the same page.
// Reached through app.state<EstadoBloquesImpresion>().
struct EstadoBloquesImpresion {
    double FilaImpresionActual = 0;     // cm: the row after the last printed row
    Centimos ImporteSumaYSigue = 0;       // sum of the printed line amounts, carried onto each new page
    Centimos TotalDescuentoUnitario = 0;  // sum of the unit-price discounts of the printed lines
    double AltoCabeceraFactura = 0;     // cm: the ticket-size header's height, where its lines begin
    bool ImprimirCodigoBarras = false;  // the ticket-size totals end with the document's barcode
};

// How one print shows the lines of its document: what the print request
// says, never the document itself.
struct OpcionesLineasDocumento {
    bool esPreticket = false;
    bool sinValorar = false;  // a copy without amounts: no amount nor unit price prints
    int divisorCuenta = 1;    // the bill is split into that many documents (no print groups then)
    // The rows of the print groups under the lines, when the till prints
    // them (ImprimirGrupo): GruposImpresionDocumento of the same document.
    QList<GrupoImpresionDocumento> grupos;
};

// The options of the print in progress (DocumentoImpreso's SinValorar and
// DivisorCuenta) for the document `d`, its print groups made from its
// lines.
OpcionesLineasDocumento OpcionesLineasEnImpresion(App &app, const Documento &d, bool esPreticket);

// The lines block of a document page: one row per line of `d` (equal
// lines as one when the till groups them, AgrupaLineasDocumento), laid
// out by the body fields of `diseno` ("TEXTO", "CANTIDAD", "CODIGO",
// "DESCRIPCION", "IMPORTE" the line's amount, "PUNITARIO" its unit price to
// three decimals, "DTO_UNITARIO", "SUMAYSIGUE"), from the row `filaInicio`
// (the header height), 0.5 cm a row. A page breaks when the next row would
// pass the body (filaInicio + altoCuerpo): the next page gets the invoice
// header of `d` again (ImprimeCabeceraFactura), the carried sum at the
// "SUMAYSIGUE" field and goes on at filaInicio + 0.5. With `sinSaltoPagina`
// (continuous paper), or a body of no height, it never breaks. Weighed
// lines without amount and set-menu dishes without amount (unless
// ImprimirPlatosMenu) print nothing; a delivery note's detail line ("0098"
// described "_...") takes no row unless DesgloseAlbaImp; the print-group
// rows of `o` follow the lines when ImprimirGrupo and the bill is not
// split. The amounts printed are the lines' own: grouped or not, they add
// up to what the document's lines add up to.
void ImprimeLineasDocumento(App &app, SuperficiePagina &sup, const Documento &d, const DisenoFormato &diseno,
                            const OpcionesLineasDocumento &o, bool sinSaltoPagina, double filaInicio, double altoCuerpo);

// The lines block of the e-mail PDF invoice: ImprimeLineasDocumento over
// the PDF layout's body from its header height, with the page breaks of the
// invoice format (its body's end; the next page gets the invoice header and
// goes on below it). Unlike the invoice: set-menu dishes without amount
// print (with ImprimirPlatosMenu) their texts, quantity, code and
// description, never an amount; a grouped heading prints its description
// alone; lines of code "0098" print by their own kind; shop observations
// take one row, whole, and the fields after them print on that row.
void ImprimeLineasFacturaPdf(App &app, SuperficiePagina &sup, const Documento &d, const OpcionesLineasDocumento &o);

// Discount lines are described ".DTO. 10% ARTICLE": the text after the
// first "%" (trimmed), and the percentage (0 when not a number).
QString DameTextoTrasDescuento(const QString &texto);
double DamePorcentajeDescuento(const QString &texto);

// Word wrap for line observations: entry 0 is always empty, then the lines
// of at most `ancho` characters (a longer word on a line of its own; a text
// without blanks is first cut into pieces of `ancho`).
QStringList PartirTextoEnLineas(QString texto, int ancho);

// The totals block of an invoice-format page, field by field of the
// layout's footer: VAT breakdown rows ("IVA", "BASE", "RECARGO"),
// "SUBTOTAL", "DESCUENTO", "TOTAL", "FORMAPAGO", "ENTREGADO",
// "DTO_UNITARIO", "OPCCLIENTE", texts, lines, boxes, logos, the receipt
// QR ("QR" without certified invoicing, "QR2" with it) and the TicketBAI
// identifier and QR ("QR" with certified invoicing), each at its own row. Amounts
// are the document value's own totals and VAT breakdown (TotalesImpresos:
// the one totals calculation), the rates in the order of the till's VAT
// list, the customer the value's; in both modes `ivaIncluido` only chooses
// the set of fields printed. The payment method, the amount handed over
// and the change are those of the print in progress (DocumentoImpreso).
// A VAT row wider than its field widens the loaded field. The receipt QR drawn is the picture made for
// this document (generaDAtosFicheroQr), never one left by another. A copy
// without amounts (`sinValorar`, the print's option) prints none.
void ImprimeTotalesDocumento(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket,
                             bool sinValorar = false);

// The totals block of the e-mail PDF invoice: ImprimeTotalesDocumento over
// the PDF layout's footer, never as a pre-ticket; the document amount is
// the value's total, surcharge included, the "ENTREGADO" row shows what
// was handed over and the change in both modes, and a re-issue's TicketBAI identifier
// is the one of the document it re-issues.
void ImprimeTotalesFacturaPdf(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido,
                              bool sinValorar = false);

// The totals block of the ticket-size layout (FormatoFactura::Ticket.Pie):
// ImprimeTotalesDocumento with the footer floating under the lines (its
// highest ordinary field 1 cm under FilaImpresionActual, the others at
// their distance to it). The breakdown prints each rate's own base and
// VAT. A pre-ticket shows "Pendiente de pago" as its payment and, under
// certified invoicing, its TicketBAI identifier and QR; the amount handed
// over and the change print in both modes. After the fields: the validity
// of a delivery note's voucher, the document's barcode
// (ImprimeCodigoBarrasEnPagina) for a voucher or gift ticket, and the
// footer lines "PIE1" to "PIE6" that the ticket definition's header lines
// 1 to 6 switch on, centred; all from the row under the last field. Gives
// the lowest row reached.
double ImprimeTotalesTicket(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket,
                            bool sinValorar = false);

} // namespace tpv
