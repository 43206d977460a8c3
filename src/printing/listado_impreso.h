#pragma once

#include "state/listado_visor.h"

#include <QString>

namespace tpv {

class App;
class SuperficiePagina;

// The listing viewer's print: a name whose first three letters are "COM"
// or "LPT" (any case) is a port written as text, the report lines with
// their printer codes in the printer's code page; a ticket printer (the
// name in capitals holds "TICKET" or "OPOS") gets the same text as a raw
// spooler job; any other name is a page printer (the installed printer of
// that name, else the current one) that gets the lines without codes, bold
// where asked. False, with the notice, when the printer could not be
// reached.
bool ImprimeListadoVisor(App &app, const ListadoVisor &listado, const QString &impresora);

// The port form: ESC ! 1, the title and two blank lines, ESC ! 1, the
// lines, four blank lines, ESC ! 1 and the cut.
bool ImprimeVisorPuerto(App &app, const ListadoVisor &listado, const QString &puerto);

// The raw spooler form of a ticket printer: ESC ! 1, the title, two blank
// lines and ESC ! 1, each a line of its own, then the lines, four blank
// lines, ESC ! 1 and the cut.
bool ImprimeVisorSpool(App &app, const ListadoVisor &listado, const QString &impresora);

// The output-VAT listing's print form (text printers only, when the
// listing has IvaRepercutido): four column positions become 0, 6, 10 and
// 15 cm; from the line after the one reading "FECHA" (else from the second
// line) each line that reads as a date, long or short, prints "DD/MM/YY".
// The viewer keeps its own long dates.
ListadoVisor PreparaFechasCortas(ListadoVisor listado);

// A long date without its weekday: the text after the first comma and the
// blank that follows it; a text holding "%" or no comma comes back whole.
QString QuitaDiaSemana(const QString &texto);

// Whether a text printer waits PausaImpresion after the n-th line (from 1),
// so a slow printer keeps up: every 12 lines with the short receipt layout;
// through the spooler also every 50 lines with the normal one; a port with
// the normal layout never waits.
bool PausaTrasLineaVisor(int n, bool ticketCorto, bool spool);

// The page form drawn on `pagina`: the title at the top left corner in
// Courier New 9, the lines in Courier New 8 from 3 cm down, 0.5 cm apart,
// 48 lines a page, each column from its position (the left edge when
// receipts go to the default printer).
void DibujaListadoVisor(App &app, SuperficiePagina &pagina, const ListadoVisor &listado);

// The viewer's e-mail key: the keyboard prompt asks for an address (blank:
// the default one); cancelled, nothing is sent. A non-blank answer becomes
// EmailDestinatario. On yes to "¿Enviar mensaje a ...?" the e-mail screen
// sends the listing's lines (ComponeLineaVisor) under "Cierre de caja".
void EnviaListadoVisorEmail(App &app, const ListadoVisor &listado);

// Asks for the addresses of an exported file (several separated by ";",
// blank for the default one), each checked by LeeDireccionesCorreo: one
// that is not an address is told and nothing is sent; the addresses given
// become EmailDestinatario. The file goes as the attachment named: a
// message of the mail queue sent at once (and told) when the till sends
// its own mail, otherwise a copy in the e-mail outbox. True when the copy
// was sent, waits in the queue or lies in the outbox.
bool EnviaFicheroListado(App &app, const QString &fichero, const QString &adjunto);

// Registers these as the viewer's print and e-mail, and the prepared-listing
// preview reachable from the layers below printing (ImpresionListados).
void InstalaImpresionListados(App &app);

} // namespace tpv
