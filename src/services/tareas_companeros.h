#pragma once

namespace tpv {

class App;

// What the sales screen's 30-second clock does for the companion services.
// Reached through app.state<TareasCompaneros>().
struct TareasCompaneros {
    int Ticks = 0;
    // The start-up started the central print, web and main servers.
    bool ProgramasCentralesArrancados = false;
};

// One tick of the sales screen's clock: the companion programs that
// stopped are started again (every tick); the print and web server is
// watched (every sixth tick, once the start-up started it); the mails
// waiting in the queue are sent (every tenth minute). A failing step is logged and the next one
// runs. (The WiFi code pool is topped up by the sales screen's tariff
// timer.)
void TicServiciosCompaneros(App &app);

} // namespace tpv
