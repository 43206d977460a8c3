#pragma once

#include <QString>

namespace tpv {

class App;
struct TotalesDocumento;

// The article's own equivalence surcharge rate in percent, from the
// catalogue in memory; 0 when it has none or the code is not in it (the
// totals calculation then takes the rate of the line's VAT rate).
double DameRecargoArticulo(App &app, const QString &codigo);

// The equivalence surcharge of the last VAT breakdown into ListaTiposIva:
// for every group the surcharge base is its base, the surcharge rate is
// made non-negative, the surcharge amount is the one `totales` worked out
// for that VAT rate (by the rates its lines pay) and BaseMasRecargo their
// sum; TotalesVenta gets the sums of the three.
void CalculaRecargoGruposIva(App &app, const TotalesDocumento &totales);

} // namespace tpv
