#pragma once

namespace tpv {

// The CCTV link's program-wide state. Reached through app.state<EstadoCamaras>().
struct EstadoCamaras {
    bool ConCamaras = false;  // the camera link is on
};

} // namespace tpv
