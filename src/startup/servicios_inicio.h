#pragma once

#include "state/interruptores_inicio.h"
#include <QString>

namespace tpv {

class App;

// True when the article code exists in MaestroArticulos (Connection1).
// Throws db::DbError.
bool ExisteArticulo(App &app, const QString &codigo);

} // namespace tpv
