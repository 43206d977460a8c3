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
// The code of the table's place from the tables cache; "" for a table that
// is not in the cache.
QString CodigoLugarMesa(App &app, const QString &mesa);

// The table's description, " en " and its place's name, whatever
// ImprimeLugar says; "Mesa Borrada" for a table that is not in the cache.
QString DameDescripcionMesaConLugar(App &app, const QString &mesa);
// The name of the place of the first table of the cache (by number) in
// that place; "XXX" when no table is in it.
QString DameNombreLugar(App &app, const QString &lugar);
// The number of the first table of the place (by number) whose description
// digits are exactly the text typed (a typed "05" does not find 5); "X"
// when none.
QString DameNumeroMesa(App &app, const QString &tecleado, const QString &lugar);

// The table's description without its place; "Mesa Borrada" for a table
// that is not in the cache or a text that is no number in it.
QString DameDescripcionMesaSinLugar(App &app, const QString &mesa);
// The table's description for a reservation: "Sin asignar mesa" for a
// deleted table, "Sin asignar " for a text that is no number in the cache
// (such as "-1").
QString DameMesaReserva(App &app, const QString &mesa);

} // namespace tpv
