#pragma once

namespace tpv {

class App;

// The CCTV link's program-wide state. Reached through app.state<EstadoCamaras>().
struct EstadoCamaras {
    bool ConCamaras = false;  // the camera link is on
};

// Closes the camera link by its kind (CamaraSegurTipo): kind 3 stops
// ControlCamaras.exe and ControlCamarasFunciones.exe, kinds 2 and 4 need
// nothing, any other stops ControlCamaras.exe. Only this till's own
// children are stopped. Never throws.
void CierraEnlaceCamaras(App &app);

} // namespace tpv
