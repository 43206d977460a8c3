#pragma once

namespace tpv {

class App;

// Brings every time-charged line (TipoArticulo "J") of every open table up
// to the clock with the open table's own charge (CargoCronometroMayor):
// written only when that charge is above the stored price.
// Runs on the server database only (the desktop keeps no shared line
// table). A line that fails is logged "error recalcula mesa " + the error
// and tried again, three times at most, then left as it is.
void RecalculaArticulosCronometro(App &app);

} // namespace tpv
