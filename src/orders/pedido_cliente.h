#pragma once

#include "core/totales_documento.h"

#include <QString>

#include <functional>

namespace tpv {

class App;

// ---------------------------------------------------------------- the customer's row

// What the delivery customer dialog shows besides the picker's values.
struct FichaClientePedido {
    QString Observaciones;
    Centimos Saldo = 0;
    // What the order dialog edits, as stored.
    QString Nombre, Direccion, Telefono, Codigo;
    double Descuento = 0;
    bool Existe = false;
};

// The customer's remarks, prepaid balance and the fields the order dialog
// edits (codinterno); empty and 0 for a customer without a row. Throws
// db::DbError.
FichaClientePedido LeeFichaClientePedido(App &app, const QString &cliente);

// The editable data of the customer, as the dialog hands them back.
struct DatosClientePedido {
    QString Nombre, Direccion, Telefono, Codigo, Observaciones;
    double Descuento = 0;
};

// Stores the data on the customer's row, in one transaction, and only
// while the row still holds what the dialog read (`leida`): false when
// another till changed it meanwhile, nothing written. Throws db::DbError.
bool GrabaClientePedido(App &app, const QString &cliente, const DatosClientePedido &datos,
                        const FichaClientePedido &leida);

// ---------------------------------------------------------------- the orders table

// The order number of the table: the one it has, or a new one from counter
// "PD" written on it. Empty when no number could be taken (the user was
// told).
QString NumeroPedidoMesa(App &app, const QString &mesa);

// A delivery-note number of the series reserved for the order of the table
// (Impreso and Norden, "A" + series + 13 digits), unless the table has a
// printed document number already. Answers the table's document number.
// The table's row is held while it is read and written, so that a second
// till reserving for the same table at once finds this number and takes
// none. Throws db::DbError (nothing written).
QString ReservaAlbaranPedido(App &app, const QString &mesa, const QString &serie);

// ---------------------------------------------------------------- the customer-orders key

// What the sales screen does for the customer-orders key.
struct PasosPedidoCliente {
    std::function<void()> CmdCocina_Click;                // the kitchen key
    std::function<void(const QString &mesa)> cambiomesa;  // makes the table current
    std::function<void()> CmdOperador_click;              // the operator key
    // Brings the lines of the stored document into the open table.
    std::function<void(const QString &documento)> TraeLineasMarcadas;
};

// Takes a customer order on the orders table: the customer is chosen
// (FrmClientes2; the various-customers code "0" is asked again) and
// confirmed (FrmMensajeClienteSeleccionado), the table gets its order
// number, the order note and a delivery-note number as the dialog chose,
// and the customer; a past sale taken over in the picker's history brings
// its lines into the order; then the delivery driver is chosen with the operator
// key offering only drivers. Cancelling the picker or answering no abandons
// the order ("Se anula Pedido cliente") and goes back to MesaDefecto.
// False when the order was abandoned.
bool TomaPedidoCliente(App &app, const PasosPedidoCliente &pasos);

} // namespace tpv
