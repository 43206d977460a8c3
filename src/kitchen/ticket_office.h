#pragma once

#include <QString>

namespace tpv {

class App;
class FlagsCocina;
class SuperficiePagina;

// The office copies of a kitchen send, on each office printer
// (ImpresorasOffice). Each answers whether the printer took the ticket (true
// also when there was nothing to print); failures are logged ("Error
// Imprime Office:" and the reason).
//
// `EnWindows` true: drawn with fonts on the current printer object
// (ImpresorasSistema::ImpresoraActual, started through
// ImpresorasSistema::Comienza), and `NombreImpresora` is not used.
// `EnWindows` false: raw text to the port `NombreImpresora` (LPTn, COMn or a
// device path). The Spool forms write raw text through the spooler to the
// installed printer `nombre`.

// The office ticket: every line that this send brings to the kitchen (a
// place other than "0", not yet in the kitchen, not of a place in
// PuertoOfficeExcluidos), grouped by course, under the table header.
bool ImprimeTicketOffice(App &app, bool EnWindows, const QString &NombreImpresora);
bool ImprimeTicketOfficeSpool(App &app, const QString &nombre);
// The call for the next courses of the table, when the send brings nothing
// new: the header and "SIGUIENTES PLATOS". Nothing when no line has a place
// outside the office exclusion list.
bool ImprimeSiguientesPlatosOffice(App &app, bool EnWindows, const QString &NombreImpresora);
bool ImprimeSiguientesPlatosOfficeSpool(App &app, const QString &nombre);

// The pages of the drawn forms, on a page the caller has begun and ends.
// The office ticket lists the lines the flags give as not yet sent.
void DibujaTicketOffice(App &app, SuperficiePagina &pagina, const FlagsCocina &flags);
void DibujaSiguientesPlatosOffice(App &app, SuperficiePagina &pagina);

// The line stays off the office ticket: no place, already in the kitchen,
// or a place in the office exclusion list (substring test).
bool LineaExcluidaOffice(App &app, const FlagsCocina &flags, const QString &nlinea);
// Some line has a place other than "0" outside the office exclusion list.
bool HayLineasFueraListaLugares(App &app);

} // namespace tpv
