#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;
struct Documento;
struct OpcionesTicketEstrecho;

// A whole sales document (ticket, invoice, delivery note) or the pre-ticket
// of a table as one list of styled lines (each row's print modes as
// segments, the barcode as the printer's own), written into the raw
// spooler job the caller has opened (OpenPrinter, StartDocPrinter,
// StartPagePrinter): head rows, order heading, customer, document number,
// table and waiter, annulment and voucher notices, column headings and
// lines, print groups, payment lines, discount, total, VAT breakdown and
// equivalence surcharge (from the value's VAT breakdown), paid
// and change, points, prepaid balance, hotel or signature box, foot rows,
// entry tickets, barcodes, place, customer and pre-ticket rows. The job is
// ended here: blank feed, cut and ClosePrinter; or, for a document whose
// receipt QR the QR companion made, ClosePrinter and the QR picture drawn
// on the page printer of the same name (`nombreImpresora`).
//
// The document is the value `d` (number, date, table, customer, discount,
// lines, and its totals and VAT breakdown by the one totals calculation,
// TotalesImpresos); `o` the print request (payment texts, amount handed
// over and change, a copy without amounts, a split bill, hotel guest,
// print groups, entry tickets, the sale's table and order), `puntos` the
// points its lines earn: the job is made from these alone. The value's VAT
// switch selects the totals layout; o.esPreticket leaves
// out the drawer, the paid, change and credit lines and the delivery-note
// signature, and prints the pre-ticket title when there is no document
// code.
//
// A failure (a database error reading the customer) ends the print where
// it happens and is thrown to the caller; the lines made until then are
// written and the job is closed first.
void ImprimeTicketSpool(App &app, const Documento &d, const OpcionesTicketEstrecho &o, const QString &nombreImpresora);

// The same for the document being printed: its value as
// DocumentoEnImpresion gives it (the stored document of DocumentoImpreso's
// code, else the lines being printed), equal lines grouped as the till
// groups them, the options of the print in progress (OpcionesEnImpresion).
// Leaves "P" lines that print as "PP" and, on an unpriced document, every
// line's amounts at 0 in LineasImprimir; what lives for one print is used
// up: DocumentoAnulado "0", SinValorar false, the amount handed over not
// to print when the cash machine took it, the hotel guest cleared once
// printed.
void ImprimeTicketSpool(App &app, bool ivaIncluido, bool esPreticket, const QString &nombreImpresora);

// The customer accounts' wide form of the document being printed, as the
// lines for the receipt port PuertoTicket: the same rows as the raw job
// (ImprimeTicketSpool with cuentaCliente), the number without its series,
// no drawer, logo, receipt QR or cut (the port's writer adds the logo and
// the cut), the feed of LineasFinTicket at the end. Throws what the
// document's reading throws.
QStringList LineasCuentaClientePuerto(App &app, bool ivaIncluido);

// Opens the raw job on that printer and prints the prepared document into
// it (ImprimeTicketSpool). A printer that cannot be opened is told to the
// user ("La impresora <name> no esta reconocida O DISPONIBLE"), a job that
// did not get through too ("Fallo al Imprimir ," + CR + the reason); both
// give false. Throws what ImprimeTicketSpool throws.
bool ImprimeDocumentoSpool(App &app, const QString &nombreImpresora, bool ivaIncluido, bool esPreticket);

} // namespace tpv
