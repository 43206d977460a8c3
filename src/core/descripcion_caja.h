#pragma once

#include <QString>

namespace tpv {

class App;

// DescripcionCaja of the till numbered `caja` (table Cajas); empty when
// there is no such till. Query errors reach the caller.
QString DameDescripcionCaja(App &app, const QString &caja);

} // namespace tpv
