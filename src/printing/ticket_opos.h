#pragma once

#include <QString>

namespace tpv {

class App;
struct Documento;
struct OpcionesTicketEstrecho;

// A whole sales document (ticket, invoice, delivery note or the pre-ticket
// of an open table) as one job for the companion print program of a
// print-job printer: header texts, order number, customer, title, table and
// waiter, annulment and voucher notices, the lines, print groups, payment,
// VAT and totals (from the document's VAT breakdown), amount handed over,
// points and prepaid balance, hotel or signature block, footer texts,
// entry-ticket validity and barcodes, place, customer and pre-ticket texts,
// and the cut; a receipt QR picture made for the document prints instead
// as a page of its own on the page printer named `impresora` (imprimeQR),
// and the job then ends uncut. A printer error reported by the companion
// program is shown and the document is written all the same.
//
// The document is the value `d` (its lines, totals and VAT breakdown by the
// one totals calculation, TotalesImpresos; its VAT switch selects the totals
// layout), `o` the print request (payment texts, amount handed over and
// change, hotel guest, print groups, entry tickets, the sale's table and
// order, the points its lines earn): the job is made from these alone. `impresora` is the printer's name for the error notice and the QR page. True when
// the job was handed over.
bool ImprimeTicketOpos(App &app, const Documento &d, const OpcionesTicketEstrecho &o, const QString &impresora);

// The same for the document being printed (DocumentoEnImpresion, equal
// lines grouped as the till groups them, OpcionesEnImpresion); "P" lines
// that print become "PP" in LineasImprimir, and SinValorar is false after
// it (one document only).
bool ImprimeTicketOpos(App &app, bool ivaIncluido, bool esPreticket, const QString &impresora);

} // namespace tpv
