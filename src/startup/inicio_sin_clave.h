#pragma once

namespace tpv {

class App;

// InicioSinClave from the global parameter INICIO_SIN (Connection1):
// trimmed, "N" when the row or its value is missing. A read failure leaves
// "N". Never throws. (The automatic budget station logs in like any till:
// a file in the program folder does not open it.)
void LeeInicioSinClave(App &app);

} // namespace tpv
