#pragma once

#include <QString>

namespace tpv {

class App;

// What a closed sale sends out once it is stored: the document printed on
// the printer of its type (or the one chosen for it) with its copies, and
// the cash drawer opened. A failure is told to the operator and logged; the
// stored sale is never touched by it.
void SalidaTrasCobro(App &app);

// Prints the document just stored (EstadoCierreVenta::CodigoDocumento) of
// type `tipo` on the printer of that type ("T" PuertoTicket, "F"
// ImpresoraFactura, "A" ImpresoraAlbaranes), or on ImpresoraElegida when
// one is chosen. A port printer ("COM", "LPT") gets the receipt; a raw
// spooler printer ("TICKET" in the name) the whole sales ticket of the
// stored document (ImprimeTicketSpool); a print-job printer ("OPOS") and a
// page printer are told as not available on this till. True when the
// document was printed.
bool ImprimirDocumentoImpresora(App &app, const QString &tipo);

// The printer a document of that type goes to: ImpresoraElegida when set,
// else the printer of the type; empty for any other type.
QString ImpresoraDocumento(App &app, const QString &tipo);

// "COM" or "LPT" as the first three characters: a port printer.
bool EsImpresoraPuerto(const QString &nombre);

} // namespace tpv
