#pragma once

namespace tpv {

class App;
struct ImpresoraRemota;

// The kitchen screen of a place (a kitchen printer entry named "PANTALLA"):
// one row of avisococina, read by the kitchen-screen program, for every new
// line of the open table that belongs to the place. A fast-food line ("F")
// carries the weighed extras ("W") that follow it, as "+ ..." / "- ..."
// texts joined by "#"; those extras are marked as sent at once and get no
// row of their own. Every value is a bound parameter. True when every row
// was written (also when there was nothing new); a failed row is logged
// ("imprimirCocina pantalla") and the next line is still tried.
bool ImprimirCocinaPantalla(App &app, const ImpresoraRemota &impresora);

} // namespace tpv
