#pragma once

#include "core/documento.h"
#include "printing/lineas_estilo.h"
#include "state/linea_ticket.h"

#include <QString>
#include <QStringList>

namespace tpv {

class App;
struct DefinicionTicket;

// What the narrow receipt prints besides the document value: the moment of
// the print decides these (the payment just taken, the table open).
struct OpcionesTicketEstrecho {
    bool esPreticket = false;
    QString lugar;                 // service place of the table: its header and footer lines
    QString pedido;                // order number of a pre-ticket in orders mode; "" or "0" none
    QString formaPagoDocumento;    // "Forma de cobro ..." printed when ImprimirFcobro
    QStringList nombresPago;       // the names of the document's payment methods, in order
    bool cobroDesdePantalla = false;  // the amount handed over and the change print
    Centimos entregado = 0;
    Centimos cambio = 0;
    bool propina = false;          // the change was left as a tip: no change row
    // How this print shows the document on the wider receipts.
    bool sinValorar = false;       // a copy without amounts (a gift ticket)
    int divisorCuenta = 1;         // the bill is split into that many documents
    bool desgloseIva = false;      // the VAT breakdown was asked for: printed as an invoice's
    bool preticketSinNumero = false;  // a pre-ticket without number
    bool copia = false;            // a copy of a stored document: its own totals block on a port, the
                                   // width of the printer named on a raw printer
    // One line printed for all of the document's (a print modifier's or a
    // gift ticket's, LineaUnicaImpresion): its text, quantity and article
    // type; "" none.
    QString lineaUnica;
    double cantidadLineaUnica = 1;
    QString tipoLineaUnica = QStringLiteral("N");
    // What the sale around the print says, so that a receipt prints from
    // the document value and this request alone.
    QString mesaVenta;             // the table being served; its order heading prints
    bool paraLlevar = false;       // the order is taken away
    QString horaPreparacion;       // the order's preparation time; "" none
    QString codigoDocumento;       // the code the document is printed under (its receipt QR); "" none
    QString formaPagoActual;       // "CON" cash, "COS" own consumption, "XXX" two methods, or another method
    bool entregadoAnotado = false; // the amount handed over was written down
    bool cajonAutomatico = false;  // the cash machine takes the cash: no amount handed over prints
    bool abreCajon = false;        // the port receipts open the drawer first (CajonParaCobro)
    QString impresora;             // the port it prints on; "" the receipt port PuertoTicket
    // The hotel guest the sale is charged to; "" (or "0") none.
    QString clienteHotel;
    QString apellidosClienteHotel;
    QString habitacionHotel;
    bool lineasVale = false;       // a line is a voucher ("D" or "J")
    bool ticketRegalo = false;     // a line is the gift ticket's text
    // Entry tickets: the touch description of every line when a line is an
    // entry ("G"); empty none.
    QStringList entradas;
    // The customer accounts' invoice on a raw printer: its waiter line after
    // a blank, its number line and its totals in the accounts' own form.
    bool cuentaCliente = false;
};

// The print charges the sale to a hotel guest.
bool HayClienteHotel(const OpcionesTicketEstrecho &o);

// With the cash machine no later print of this payment tells the amount
// handed over.
void OlvidaEntregadoConCajon(App &app, const OpcionesTicketEstrecho &o);
// What lives for one print only is used up by it: the next document
// neither annuls this one's, nor goes unpriced, nor shows its amount handed
// over under the cash machine, nor charges its hotel guest.
void GastaDatosDeUnaImpresion(App &app, const OpcionesTicketEstrecho &o);

// The lines a print shows of the document: its own (LineasAntesDescuento),
// or the one line of o.lineaUnica worth all of them (at the first line's
// VAT rate; the totals stay the document's).
QList<LineaDocumento> LineasImpresas(const Documento &d, const OpcionesTicketEstrecho &o);

// The document's lines as every print shows them. A stored document's
// discount is shared out over its lines (importeDescuento says what it took
// off): each line shows its unit price and amount as sold, before it
// (ImporteAntesDescuento), so that the discount row takes it off once; the
// totals stay the document's (TotalesImpresos). The lines of a value whose
// discount is not shared out yet, or that has none, are its own.
QList<LineaDocumento> LineasAntesDescuento(const Documento &d);

// The totals a print shows for a document value: its own (Totales), with
// the discount its lines already carry as `descuento`, once the discount is
// shared out over the lines (a stored document); a value of the lines as
// listed whose discount is not shared out yet (a percentage and no
// importeDescuento, as a pre-ticket's) gets the discount taken off its
// total as the sale will charge it.
TotalesDocumento TotalesImpresos(const Documento &d);

// The configured text lines of the narrow receipt, each styled as its
// group styles it: the till's own header lines (0 to 5) and footer lines
// (6 to 10) that are shown; the place's header lines whose place equals
// `lugar`; the place's footer lines whose place holds `lugar`; the lines
// for a document with a customer; the pre-ticket lines (of a pre-ticket
// `sinNumero` or not, as UsaLineasPreticket decides). Enlarged wins over
// bold.
void LineasCabeceraEstrecho(App &app, DocumentoEstilo &doc, const QString &lugar);
void LineasPieEstrecho(App &app, DocumentoEstilo &doc, const QString &lugar, bool hayCliente);
void LineasPreticketEstrecho(App &app, DocumentoEstilo &doc, bool esPreticket, bool sinNumero, bool clienteImpreso);

// The style of a configured line in the normal font (customer and
// pre-ticket lines, the room charge's): enlarged is double width, else bold.
EstiloImpreso EstiloDefinidoNormal(const DefinicionTicket &d);

// The VAT breakdown of the narrow receipts: for every group with a base
// (BaseEnDesglose) its base, its VAT and, where charged, its surcharge, the labels
// right-aligned in `anchoEtiqueta` columns and the amounts in 11.
void GruposIvaEstrecho(App &app, DocumentoEstilo &t, const TotalesDocumento &tot, int anchoEtiqueta);

// The narrow receipt of a document: 40 columns, header lines, order
// number, customer block, title with the number and date, table and
// waiter, the column heading "Cant   Articulo                     PVP",
// one row a line (quantity, description, amount), the payment methods,
// the VAT breakdown of every rate the lines carry (base, VAT and the
// equivalence surcharge where charged), the total, the amount paid and
// the change, the points, the delivery note's signature, the footer
// lines, the pre-ticket lines, the feed and the cut. The amounts are the
// value's own totals (CalculaTotales), never worked out again at one rate.
// A customer code without its customer row ends the layout at the customer
// block's first rule, with no cut, and `fallo` (when given) says why; it
// is left empty otherwise.
DocumentoEstilo DisenoTicketEstrecho(App &app, const Documento &d, const OpcionesTicketEstrecho &o,
                                     QString *fallo = nullptr);

// The narrow receipt written to the receipt port PuertoTicket (or to the
// port o.impresora names), after the drawer opens when the request says so (o.abreCajon).
// False, told to the user, when it did not get through, or when its
// customer is not found (what was laid out before the customer stays
// printed; "Fallo al Imprimir ," and the reason).
bool ImprimirTicketEstrecho(App &app, const Documento &d, const OpcionesTicketEstrecho &o);

// The narrow receipt of the document being printed: the stored document of
// DocumentoImpreso's code as LeeDocumento gives it back (a pre-ticket, or a
// document not stored, from the lines being printed), with the payment
// texts and points of the print in progress.
bool ImprimirTicketEstrecho(App &app, bool ivaIncluido, bool esPreticket);

// The narrow receipt's mark on the lines being printed (LineasImprimir): a
// set-menu dish ("P") that carries an amount becomes "O" there, and stays so
// after the print. The document value printed keeps the types it was made
// with.
void MarcaPlatosConImporte(App &app);

// The document being printed (DocumentoImpreso, LineasImprimir) as a value:
// the stored one when its code is stored (and the database open), else one
// made of the lines as
// listed, with the discount of the sale (or of the document) not yet shared
// out over them. Either carries the room charge's guest and the pre-ticket's
// no-number mark of the print in progress.
Documento DocumentoEnImpresion(App &app, bool ivaIncluido);

// The points the lines being printed earn (from index 1): their own points,
// and each one's points times its amount.
PuntosDocumento PuntosDeLineas(const QList<LineaTicket> &lineas);

// The points a port receipt states as earned: a sale its lines' own
// points; a copy of a stored document each line's points times its amount,
// none when it goes without amounts.
double PuntosImpresos(const Documento &d, const OpcionesTicketEstrecho &o);

// The options of the print in progress (payment texts, amount handed over,
// change, the table's place and order, the hotel
// guest, vouchers and entry tickets among the lines):
// the print request that goes with the document value.
OpcionesTicketEstrecho OpcionesEnImpresion(App &app, bool esPreticket);

} // namespace tpv
