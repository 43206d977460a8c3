#pragma once

#include "state/estado_camaras.h"

namespace tpv {

class App;

// Closes the camera link by its kind (CamaraSegurTipo): kind 3 stops
// ControlCamaras.exe and ControlCamarasFunciones.exe, kinds 2 and 4 need
// nothing, any other stops ControlCamaras.exe. Only this till's own
// children are stopped. Never throws.
void CierraEnlaceCamaras(App &app);

} // namespace tpv
