#pragma once

#include <QString>

namespace tpv {

class App;

// The next order number, taken from the shared counter "PD" in one atomic
// statement (no two tills get the same number, and no lock is left held).
// On a failure: the notice "Error al asignar nº de pedido " + the error, a
// day-log line, and an empty result.
QString AsignaNumeroPedido(App &app);
// When the table has no order number yet, gives it the next one; a number
// another till gave the table meanwhile is kept. True when the table has a
// number afterwards.
bool AseguraNumeroPedido(App &app, const QString &mesa);

} // namespace tpv
