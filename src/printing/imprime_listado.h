#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;
class SuperficiePagina;

// The print key of the paged print preview: the listing shown
// (PeticionImprimir::LineasListado, from index 1) goes to the receipt
// printer PuertoTicket, as a print-job file when the name holds "OPOS",
// as text on the port when it begins with "LPT" or "COM" (upper case), and
// else through ImprimeListadoImpresora. Printing changes nothing in the
// listing; a printer that fails gives its notice and the program goes on.
void ImprimeListadoImprimir(App &app);

// The print-job file: ESC ! 1, each entry centred (accents for the
// printer), two size-3 and LineasFinTicket blank elements, ESC ! 1, the cut.
bool ImprimeListadoOpos(App &app);

// The port: ESC ! 1, each entry and CR LF (a pause of PausaImpresion every
// 12 entries with TicketCorto), 2 + LineasFinTicket blank lines, ESC ! 1,
// the cut.
bool ImprimeListadoPuerto(App &app, const QString &puerto);

// A printer by name: one whose name holds "TICKET" or "OPOS" gets a raw
// spooler job (ImprimeListadoSpool); any other is drawn: the installed
// printer whose name in capitals is that name (ImpresoraFactura when the
// name is empty; a name with small letters matches none), else the current
// one, 48 entries a document.
bool ImprimeListadoImpresora(App &app, const QString &nombre);

// The raw job's text into the open spooler job: the listing entries (one
// longer than 40 in the small font unless TicketCorto), or, for the open
// table's plain preview, the table-lines receipt from LineasImprimir.
void ImprimeListadoSpool(App &app);

// One drawn document: today's date heading the first (Courier New 9 bold),
// then entries `desde` to `hasta` in Courier New 10 bold (8 with
// TicketDefWindows), from 3 cm down, 0.5 cm apart, 1 cm from the left (0
// with TicketDefWindows).
void DibujaHojaListado(App &app, SuperficiePagina &pagina, const QStringList &lineas, int desde, int hasta,
                       bool conFecha);

// Entries a drawn document holds (all of them with TicketDefWindows).
inline constexpr int kLineasHojaListado = 48;

} // namespace tpv
