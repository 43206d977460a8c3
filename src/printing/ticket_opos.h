#pragma once

#include <QString>

namespace tpv {

class App;

// A whole sales document (ticket, invoice, delivery note or the pre-ticket
// of an open table) as one job for the companion print program of a
// print-job printer: header texts, order number, customer, title, table and
// waiter, annulment and voucher notices, the lines, print groups, payment,
// VAT and totals (from the document's VAT breakdown), amount handed over,
// points and prepaid balance, hotel or signature block, footer texts,
// entry-ticket validity and barcodes, place, customer and pre-ticket texts,
// the receipt QR and the cut. A printer error reported by the companion
// program is shown and the document is written all the same.
//
// ivaIncluido selects the totals layout (prices include VAT); `impresora`
// is the printer's name for the error notice. Reads DocumentoImpreso,
// LineasImprimir, ListaTiposIva and EstadoTotalesVenta. True when the job
// was handed over.
bool ImprimeTicketOpos(App &app, bool ivaIncluido, bool esPreticket, const QString &impresora);

} // namespace tpv
