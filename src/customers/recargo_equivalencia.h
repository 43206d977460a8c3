#pragma once

namespace tpv {

class App;

// The equivalence surcharge of the last VAT breakdown: for every group of
// ListaTiposIva the surcharge base is its base, the surcharge rate is made
// non-negative, the surcharge amount is rate / 100 x base rounded to whole
// cents and BaseMasRecargo their sum; TotalesVenta gets the sums of the three.
void CalculaRecargoGruposIva(App &app);

} // namespace tpv
