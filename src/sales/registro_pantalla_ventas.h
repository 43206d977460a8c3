#pragma once

namespace tpv {

class App;

// Registers the sales screen as the one the login opens (AperturaPantallaVentas).
void RegistraAperturaPantallaVentas(App &app);

} // namespace tpv
