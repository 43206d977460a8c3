#pragma once

#include <QString>

namespace tpv {

class App;

// The place's notices get no office copy: false when PuertoOfficeExcluidos
// is empty or the code is "0"; otherwise true when the code, upper-cased,
// occurs in PuertoOfficeExcluidos.
bool EstaEnListaLugares(App &app, const QString &lugar);

} // namespace tpv
