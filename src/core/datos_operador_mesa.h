#pragma once

#include <QString>

namespace tpv {

class App;

// The operator's delivery flag from the operators cache; true for a code
// that is not in the cache.
bool EsOperadorReparto(App &app, const QString &operador);

// The table's description from the tables cache (CatalogoMesas), followed
// by " en " and its place's name when ImprimeLugar is on; "Mesa Borrada"
// for a table that is not in the cache.
QString DameDescripcionMesa(App &app, const QString &mesa);
// The name of the table's place from the tables cache; "Lugar Borrado" for
// a table that is not in the cache.
QString DameLugarMesa(App &app, const QString &mesa);

} // namespace tpv
