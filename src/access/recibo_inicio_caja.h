#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The receipt of the cash a till starts its session with, printed on the
// receipt printer PuertoTicket by the path its name selects: a port
// ("COM"/"LPT" as its first three characters, upper case), a print-job
// file (a name holding "OPOS"), a raw spooler job (a name holding
// "TICKET"), or a drawn page on any other printer. Nothing is printed with
// an automatic cash machine (ConCajonAuto). Each step that fails is
// written to the day log ("Imprimerecibo ...") and the receipt goes on;
// nothing reaches the caller.

// The session-opening receipt of this till (CajaDefecto): `importe` is the
// opening cash, with the observation "Inicio del Dia ".
void Imprimerecibo(App &app, Centimos importe);

// The till-start receipt after a Z closing: the cash left in the till,
// for the till closed; an empty observation prints the default
// "Observaciones :  Inicio del Dia desde Cierre". Nothing is printed with
// an automatic cash machine. A raw printer's name (one holding "TICKET" or
// "OPOS") takes a raw spooler job, else a port name its port, else a drawn
// page. A spooler printer that cannot be opened shows its notice; other
// failures reach the caller.
void ImprimeInicioCaja(App &app, Centimos importe, const QString &caja, const QString &observaciones);
// An amount in euros is refused: it would be taken for cents.
void ImprimeInicioCaja(App &app, double importe, const QString &caja, const QString &observaciones) = delete;

} // namespace tpv
