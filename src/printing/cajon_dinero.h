#pragma once

#include <QString>

#include <functional>

namespace tpv {

class App;

// The till's cash drawer, opened by whatever way PuertoCajon names.
//
// The OPOS drawers ("OPOS" in the name, and the two-drawer "ORDERMAN"
// terminal) need drivers this system does not have: they are reached
// through these hooks, which answer whether the drawer opened. Without a
// hook the drawer cannot be opened and the day log says so.
// Reached through app.state<DispositivosCajon>().
struct DispositivosCajon {
    std::function<bool(App &)> AbreCajonOpos;
    std::function<bool(App &)> AbreCajonOrderman;
    // The OPOS drawer's state as its driver reports it: 0 not read yet,
    // 1 closed, 2 open.
    std::function<int(App &)> EstadoCajonOpos;
    // Starts a drawer program of the program folder minimised; answers the
    // process id (0 when it could not start). Tests replace it; with it the
    // program counts as present.
    std::function<qint64(App &, const QString &)> ArrancaPrograma;
    // Ends the process the till started, by its id.
    std::function<void(App &, qint64)> TerminaPrograma;
};

// Opens the drawer by PuertoCajon (upper-cased), first rule that matches:
// "OPOS" inside: the OPOS drawer; "PT-6200": the program DRAWER.exe of the
// program folder, not waited for; "POSLAB": the program Bsapio_ap.exe,
// ended again after 100 ms (by its own process id); "ORDERMAN": the
// two-drawer terminal; a ticket printer name (EsImpresoraTicket) or any name
// with TicketDefWindows on: a raw job of its own with the drawer pulse
// (ESC p 0 60 240; ESC p 0 50 250 for the SEIKO model); any other name: the
// port, the same pulse (SEIKO followed by CR LF). A printer that cannot be
// opened gives "La impresora <name> no esta reconocida O DISPONIBLE . No se
// puede abrir el cajon" on screen and in the day log; any other failure the
// day-log line "Fallo abrir cajon". A drawer program that is not in the
// program folder, like an empty PuertoCajon, is nothing to open: nothing is
// started and nothing is told.
enum class AperturaDinero { Abierto, NadaQueAbrir, Fallo };
AperturaDinero AbreCajonDinero(App &app);

// The OPOS drawer's state: 0 not read yet, 1 closed, 2 open. 0 while no
// driver answers (no EstadoCajonOpos hook).
int ComoEstaElCajon(App &app);

// The drawer opened inside the caller's open raw spooler job: the OPOS and
// program drawers as AbreCajonDinero; anything else the pulse ESC p 0 60 240
// in one write to the job.
bool AbreCajonEnTicket(App &app);

} // namespace tpv
