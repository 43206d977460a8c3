#pragma once

namespace tpv {

class App;

// The staff's leaving time at the close of the till: opens Connection1 when
// it is closed (and closes it again at the end); when VentasSinZeta holds no
// document, every active operator is booked out with "Salida al cerrar
// caja" (its last movement type, the till number as its till description).
// Database failures reach the caller as db::DbError.
void FichaSalidaCierreCaja(App &app);

} // namespace tpv
