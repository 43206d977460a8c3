#pragma once

#include <QString>

namespace tpv {

class App;
class FlagsCocina;

// The office copies of a kitchen send, on each office printer
// (ImpresorasOffice): a port name gets the port form, any other name an
// installed printer's raw spooler form. Each answers whether the printer
// took the ticket (true also when there was nothing to print); failures are
// logged ("Error Imprime Office:" and the reason).

// The office ticket: every line that this send brings to the kitchen (a
// place other than "0", not yet in the kitchen, not of a place in
// PuertoOfficeExcluidos), grouped by course, under the table header.
bool ImprimeTicketOffice(App &app, const QString &nombre);
// The call for the next courses of the table, when the send brings nothing
// new: the header and "SIGUIENTES PLATOS".
bool ImprimeSiguientesPlatosOffice(App &app, const QString &nombre);

// The line stays off the office ticket: no place, already in the kitchen,
// or a place in the office exclusion list (substring test).
bool LineaExcluidaOffice(App &app, const FlagsCocina &flags, const QString &nlinea);
// Some line has a place other than "0" outside the office exclusion list.
bool HayLineasFueraListaLugares(App &app);

} // namespace tpv
