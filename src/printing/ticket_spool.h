#pragma once

#include <QString>

namespace tpv {

class App;

// A whole sales document (ticket, invoice, delivery note) or the pre-ticket
// of a table as text lines with ESC/POS codes, written line by line into
// the raw spooler job the caller has opened (OpenPrinter, StartDocPrinter,
// StartPagePrinter): head rows, order heading, customer, document number,
// table and waiter, annulment and voucher notices, column headings and
// lines, print groups, payment lines, discount, total, VAT breakdown and
// equivalence surcharge (from ListaTiposIva and EstadoTotalesVenta), paid
// and change, points, prepaid balance, hotel or signature box, foot rows,
// entry tickets, barcodes, place, customer and pre-ticket rows. The job is
// ended here: blank feed, cut and ClosePrinter; or, for a document whose
// receipt QR the QR companion made, ClosePrinter and the QR picture drawn
// on the page printer of the same name (`nombreImpresora`).
//
// Reads DocumentoImpreso, LineasImprimir (from index 1), GruposImpresion
// and the sale state (open table, customer, sale discount). The customer is
// DocumentoImpreso::ClienteDocumento when it names one, else the sale's
// ClienteActual. ivaIncluido selects the totals layout; esPreticket leaves
// out the drawer, the paid, change and credit lines and the delivery-note
// signature, and prints the pre-ticket title when there is no document
// code. Leaves DocumentoAnulado "0", SinValorar false, "P" lines that print
// as "PP" and, on an unpriced document, every line's amounts at 0.
//
// A failure (a database error reading the customer) ends the print where
// it happens and is thrown to the caller; the job is closed first.
void ImprimeTicketSpool(App &app, bool ivaIncluido, bool esPreticket, const QString &nombreImpresora);

// Opens the raw job on that printer and prints the prepared document into
// it (ImprimeTicketSpool). A printer that cannot be opened is told to the
// user ("La impresora <name> no esta reconocida O DISPONIBLE"), a job that
// did not get through too ("Fallo al Imprimir ," + CR + the reason); both
// give false. Throws what ImprimeTicketSpool throws.
bool ImprimeDocumentoSpool(App &app, const QString &nombreImpresora, bool ivaIncluido, bool esPreticket);

} // namespace tpv
