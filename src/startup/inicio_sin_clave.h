#pragma once

namespace tpv {

class App;

// InicioSinClave from the global parameter INICIO_SIN (Connection1):
// trimmed, "N" when the row or its value is missing; "S" when it is "N"
// and "PresupuestosAuto.dat" is in the program folder. A read failure
// leaves "N". Never throws.
void LeeInicioSinClave(App &app);

} // namespace tpv
