#pragma once

namespace tpv {

// The web-notice poll's failures of this run: at 10 the poll stops until the
// program starts again. ContadorAvisosWeb counts the sales screen's
// connected clock ticks (up to 30000): it polls from the 12th on.
// Reached through app.state<EstadoAvisosWeb>().
struct EstadoAvisosWeb {
    int ErroresAvisosWeb = 0;
    int ContadorAvisosWeb = 0;
};

} // namespace tpv
