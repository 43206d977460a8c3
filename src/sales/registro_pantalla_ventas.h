#pragma once

namespace tpv {

class App;

// Registers the sales screen as the one the login opens (AperturaPantallaVentas)
// and the QR payment intake the start-up loads (IntakePagosQr).
void RegistraAperturaPantallaVentas(App &app);

} // namespace tpv
