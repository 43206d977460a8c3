#pragma once

#include <QString>

namespace tpv {

class App;

// Tells the online-order connector about an order. State 0 is the menu
// update: unless the marker "queleden.dat" is present without "qld.dat",
// "Actualizamos carta" goes to "Log_pedidos.dat" and the text, as one line,
// to "ConectorDadiva/input/update" of the program folder. Returns 0.
int EnviaEstadoPedidoOnline(App &app, const QString &pedido, int estado, const QString &texto, const QString &extra);

// Online orders left waiting for cancellation are marked cancelled by the
// team. Throws db::DbError.
void CancelaPedidosPendientesCancelar(App &app);

} // namespace tpv
