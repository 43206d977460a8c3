#pragma once

namespace tpv {

// Wait before reconnecting in the touch handlers' lost-connection path.
// Reached through app.state<EsperaSinConexion>().
struct EsperaSinConexion {
    int Milisegundos = 1000;
};

} // namespace tpv
