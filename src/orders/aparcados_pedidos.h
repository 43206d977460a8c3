#pragma once

#include "state/linea_ticket.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// Parked customer orders (table AparcadosPedidos, shared by every till):
// one row per line, the rows of one order sharing a parking number
// Aparcado. A number is free again once all its rows are gone.

// The largest parking number.
inline constexpr int MaximoAparcadoPedido = 32767;

// The smallest parking number, counting from 1, that no parked row holds.
// Throws db::DbError, also when every number up to MaximoAparcadoPedido is
// taken. On its own it only answers; parking takes its number inside its
// own locked transaction.
int DameAparcadoPedidoLibre(App &app);

// What parking needs besides the lines.
struct PedidoAAparcar {
    QString mesa;            // the table the lines are parked from
    QList<LineaTicket> lineas{LineaTicket{}};  // from index 1, as LineasTicket holds them
    bool llevar = false;     // to take away or deliver (column casa)
    QString hora;            // preparation time "HH:MM"; empty for none
    QString operador;        // the operator left on the emptied table
};

// Parks the lines under a new parking number and empties the table, all in
// one transaction: the number is taken under a lock that other tills
// parking at the same moment wait for; each line becomes one row carrying
// the table's document number (Impreso 1 when it has one), order number,
// customer, the take-away flag and the preparation time (one blank when
// none); the parked lines are deleted from the table; its order number,
// document number, customer and discount are cleared, its covers set to 1
// and it is marked closed with `operador`. A table that holds a line not
// among those given (added meanwhile by another till) is not parked. On
// any failure nothing changes and db::DbError reaches the caller. Returns
// the parking number, 0 when there were no lines to park (the table header
// is still reset then).
int AparcaPedidoMesa(App &app, const PedidoAAparcar &pedido);

// The number of parked orders: distinct parking numbers among the rows
// that carry a customer (Clientes not empty). Throws db::DbError.
int HayAlgoEnParkingPedidos(App &app);

// The sales screen's parking of the current order: the lines of the open
// table (MesaActual, LineasTicket) parked with EstePedidoParaLlevar and the
// preparation time, the customer of the sale cleared, LineaActual 0, the
// parked-orders count refreshed. The in-memory lines are left for the
// caller, which switches tables afterwards. On a failure the notice "Error
// al Aparcar pedidos. " and the error is logged and shown, the table keeps
// its lines and its order, and the result is false.
bool AparcarPedido(App &app);

} // namespace tpv
