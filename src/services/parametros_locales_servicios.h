#pragma once

namespace tpv {

class App;

// Local keys that the companion-program services add to the till's settings
// file (Connection2) when the start-up finds them missing.

// Adds RUTA_BACKOFFICE ("Direccion ejecutable CG") holding the path of the
// cash machine's back-office program; a failure ends it silently.
void CreaParametroRutaBackoffice(App &app);

// Adds PINCODE_DIRECCION ("url para el pincode") with an empty value. The
// desktop file's Valor column already holds 200 characters and more, so the
// widening the old settings file needed is not done; a failure ends it
// silently.
void CreaParametroPincodeDireccion(App &app);

} // namespace tpv
