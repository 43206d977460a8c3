#pragma once

#include <QLatin1String>
#include <QString>

#include <algorithm>

namespace tpv {

class App;

// Removes the kitchen-order lines (kind "I") from LineasTicket; true when
// there were any, false (and nothing changed) otherwise.
bool QuitaAvisosCocina(App &app);
// Rebuilds LineasTicket without its kind "I" lines, keeping the others' order.
void QuitaLineasTipoI(App &app);

// Some line is a shop credit line (kind "U", compared exactly): the sale is
// credited back at once. One test for the closing that decides it and for
// the credit note that takes the stored document back.
template<class Lineas>
bool HayLineasTipoU(const Lineas &lineas)
{
    return std::any_of(lineas.cbegin(), lineas.cend(),
                       [](const auto &l) { return l.TipoArticulo == QLatin1String("U"); });
}

} // namespace tpv
