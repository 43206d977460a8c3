#pragma once

namespace tpv {

class App;

// What the sales screen's 30-second clock does for the companion services.
// Reached through app.state<TareasCompaneros>().
struct TareasCompaneros {
    int Ticks = 0;
    // The start-up started the central print, web and main servers.
    bool ProgramasCentralesArrancados = false;
    // Ticks since the main server was last watched.
    int ContadorVigilaServidor = 0;
};

// One tick of the sales screen's clock: the companion programs that
// stopped are started again (every tick); the mails waiting in the queue
// are sent (every tenth minute). A failing step is logged and the next one
// runs. (The WiFi code pool is topped up by the sales screen's tariff
// timer.)
void TicServiciosCompaneros(App &app);
// The main server's watchdog on the same clock, on every tick, with the
// database away or another screen open as well: once the start-up started
// the central programs, every sixth tick (about three minutes) the server
// is started again when it no longer runs (VigilaServidor).
void TicVigilaServidor(App &app);

} // namespace tpv
