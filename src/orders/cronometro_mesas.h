#pragma once

#include <QTime>

namespace tpv {

class App;

// Minutes a stopwatch line has run from `inicio` to `ahora`, times of day
// to the minute: when `ahora` is earlier the line began before midnight and
// counts the minutes up to 23:59 and those after 00:00 (22:30 to 00:10 is
// 89 + 10).
int MinutosCronometro(const QTime &inicio, const QTime &ahora);

// Brings every time-charged line (TipoArticulo "J") of every open table up
// to the clock: quantity the minutes run, price the minutes at its price per
// minute to the cent, written only when that price is above the stored one.
// Runs on the server database only (the desktop keeps no shared line
// table). A line that fails is logged "error recalcula mesa " + the error
// and tried again, three times at most, then left as it is.
void RecalculaArticulosCronometro(App &app);

} // namespace tpv
