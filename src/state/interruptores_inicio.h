#pragma once

namespace tpv {

// Feature switches of the start-up. Each is on from the start-up onwards
// and is switched off only by the subsystem that owns its feature.
// Reached through app.state<InterruptoresInicio>().
struct InterruptoresInicio {
    bool ConRepartoOnline = true;  // online delivery orders
    bool ConReservas = true;       // reservations
    // The schema version this program brings.
    short VersionEsquemaPrograma = 44;
};

} // namespace tpv
