#pragma once

namespace tpv {

class App;

// Sorts the print lines (EstadoLineasImpresion::LineasImprimir, from index
// 1) by the leading number of their CodigoFamilia, by exchange: line i
// swaps with each later line j whose family number is smaller. A list
// holding a fuel-discount line (code "0098") or a priced "W" line is left
// as it is.
void OrdenaLineasPorFamilia(App &app);

} // namespace tpv
