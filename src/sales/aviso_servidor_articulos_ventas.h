#pragma once

namespace tpv {

class App;

// Registers the catalogue's AvisoServidorArticulos: a saved article asks
// the server program to restart (ReiniciaServidor); a failure is written
// to the day log as "ReiniciaServidor " and the error.
void RegistraAvisoServidorArticulos(App &app);

} // namespace tpv
