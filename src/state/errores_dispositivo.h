#pragma once

namespace tpv {

// How many device errors the drivers have told the day log in this run;
// past ten they stop logging, so an unplugged device cannot fill the log.
// Reached through app.state<ErroresDispositivo>().
struct ErroresDispositivo {
    int ContadorErroresDispositivo = 0;
};

} // namespace tpv
