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
// and it is marked closed with `operador`. The table's row lock a sale
// takes is taken first; each line given leaves the table only while it
// still holds the quantity and amount given (else TextoAparcadoCambiado:
// another till charged, parked or changed it). A table that holds a line
// not among those given (added meanwhile by another till) is not parked. On
// any failure nothing changes and db::DbError reaches the caller. Returns
// the parking number, 0 when there were no lines to park (the table header
// is still reset then).
int AparcaPedidoMesa(App &app, const PedidoAAparcar &pedido);

// Empties the orders table once its order is parked or printed: its lines
// deleted, its order number, document number, customer and discount
// cleared, covers 1, closed with `operador`; in one transaction. Throws
// db::DbError, leaving the table as it was.
void VaciaMesaPedidos(App &app, const QString &mesa, const QString &operador);

// The number of parked orders: distinct parking numbers among the rows
// that carry a customer (Clientes not empty); with online orders on, only
// those with an order number that are not cancelled, as the order list
// shows them. Throws db::DbError.
int HayAlgoEnParkingPedidos(App &app);

// AparcadosPedidos still holds a line of that parking number (another till
// may have closed the order meanwhile). Throws db::DbError.
bool ExisteAparcadoPedido(App &app, int aparcado);

// The customer's text of the order list: the name; on the next line the
// address with " Telf : " and the phone (or the phone alone); then
// " Observaciones : " and the remarks unless they are "Sin Observaciones".
// "Sin datos del cliente" for a code without a row. A part that cannot be
// read is left out.
QString DameTextoCliente(App &app, const QString &cliente);

// Gives every line of the parked order a new operator or delivery driver.
// Throws db::DbError.
void ModificaPedidoPedido(App &app, const QString &operador, int aparcado);

// Sets the delivery time "HH:MM" of every line of the parked order; an
// empty time leaves it without one. Throws db::DbError.
void GrabaHoraPedido(App &app, const QString &hora, int aparcado);

// The order's values that go back to the sales screen with its lines.
struct PedidoDevuelto {
    QString Norden = QStringLiteral("0");  // document number of its bill
    bool Impreso = false;                  // its bill was printed
    QString Operador;
    bool HayPrepago = false;               // Prepago was not null
    QString Prepago;                       // preparation time, blanks trimmed
    QString Clientes = QStringLiteral("0");
    QString NPedido = QStringLiteral("0");
    qlonglong PedidoOnline = 0;            // the online order it came from; 0 none
};

// Brings parked order `aparcado` back onto `mesa`, in one transaction: the
// table's header takes the order's document number, printed flag, operator,
// customer and order number, with `comensales` and `descuento`, and is
// marked open; each parked row becomes one line after those the table
// already holds, with its own values, kitchen and printed flags and stored
// date and time, at this till; with `quitar` the parked rows are deleted
// (the order is no longer parked). An order no longer parked (brought back
// meanwhile by another till, which waits for this one) throws db::DbError
// "El pedido ya no está aparcado" and changes nothing; so does any other
// failure.
PedidoDevuelto DevuelvePedidoAMesa(App &app, int aparcado, const QString &mesa, bool quitar,
                                   const QString &comensales, double descuento);

// The sales screen's parking of the current order: the lines of the open
// table (MesaActual, LineasTicket) parked with EstePedidoParaLlevar and the
// preparation time, the customer of the sale cleared, LineaActual 0, the
// parked-orders count refreshed. The in-memory lines are left for the
// caller, which switches tables afterwards. On a failure the notice "Error
// al Aparcar pedidos. " and the error (a change by another till in its own
// words, TextoFalloAparcado) is logged and shown, the table keeps
// its lines and its order, and the result is false.
bool AparcarPedido(App &app);

} // namespace tpv
