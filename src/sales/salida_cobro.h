#pragma once

#include <QString>

namespace tpv {

class App;

// What a closed sale sends out once it is stored: the stored document
// printed on the printer of its type (or the one chosen for it) with its
// copies through the document printing by type (a port printer gets the
// whole port receipt; a ticket prints NTicketEmitir copies on any printer,
// any other document NFacturasEmitir), and the cash
// drawer opened; first, when the payment took e-mail addresses
// (EmailDocumento), the stored document goes to the outbox as a PDF for
// them, and the addresses are spent. A failure is told to the operator and
// logged; the stored sale is never touched by it.
// `valeNuevo`: the document leaves the customer a new voucher, so it prints
// even with printing switched off; so does a note charged to a hotel room.
// `unaTecla`: a sale closed by the quick cash or card key, whose drawer
// stays shut while an automatic cash machine is in use, a delivery note's
// too (after the payment screen a note's drawer follows its method).
// `parcial`: the document of a partial payment, whose drawer opens for any
// type unless the cash machine is on.
// `pagadoFuera`: an order paid elsewhere (a batch of parked orders): not
// printed, or on a named printer, its drawer opens even with a cash machine.
void SalidaTrasCobro(App &app, bool valeNuevo = false, bool unaTecla = false, bool parcial = false,
                     bool pagadoFuera = false);
// How many copies a closed sale's document of type `tipo` prints on
// `impresora`: NTicketEmitir for a ticket, NFacturasEmitir for an invoice,
// and for any other document NFacturasEmitir on a named printer, one on a
// port; at least one.
int CopiasDocumentoCobro(App &app, const QString &tipo, const QString &impresora);
// The same for a certified ticket or invoice once its signing has been
// waited for: printed, and e-mailed, only when signed (a document still
// unsigned is never printed or mailed as if it were); the drawer opens as
// it would without printing.
void SalidaTrasFirma(App &app, bool firmado);
// A stored ticket or invoice of an earlier sale of this till, signed only
// now: one copy from its stored rows on the printer of its type, with its
// identifier and QR; no drawer. Another till's document, or a failure, is
// only logged.
void ImprimeDocumentoFirmado(App &app, const QString &documento);

} // namespace tpv
