#pragma once

#include <QList>

namespace tpv {

class App;
struct LineaVenta;

// Sorts the print lines (EstadoLineasImpresion::LineasImprimir, from index
// 1) by the leading number of their CodigoFamilia, by exchange: line i
// swaps with each later line j whose family number is smaller. A list
// holding a fuel-discount line (code "0098") or a priced "W" line is left
// as it is.
void OrdenaLineasPorFamilia(App &app);
// The same rule over a stored document's rows (all of them), so that a
// copy printed from them follows the family order too.
void OrdenaLineasPorFamilia(QList<LineaVenta> &lineas);

} // namespace tpv
