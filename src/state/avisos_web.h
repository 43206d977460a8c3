#pragma once

namespace tpv {

// The web-notice poll's failures of this run: at 10 the poll stops until the
// program starts again.
// Reached through app.state<EstadoAvisosWeb>().
struct EstadoAvisosWeb {
    int ErroresAvisosWeb = 0;
};

} // namespace tpv
