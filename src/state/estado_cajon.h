#pragma once

namespace tpv {

// The automatic cash machine's program-wide state.
// Reached through app.state<EstadoCajon>().
struct EstadoCajon {
    // The automatic cash machine is in use; switched off during the run when
    // its companion program fails. The keypads then take no negative amounts.
    bool ConCajonAuto = false;
    // The last start of the machine's control program failed.
    bool FalloArranqueCajon = false;
};

} // namespace tpv
