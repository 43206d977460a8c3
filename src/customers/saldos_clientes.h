#pragma once

#include "core/totales_documento.h"
#include "customers/saldo_tarjeta.h"

#include <QString>

namespace tpv {

class App;

// Customer balances by the code the user sees, paying from a balance, and
// the contact data of a delivery customer.

// The balance of the customer whose Codigo is `codigo` (the first such
// row; a null balance counts as 0); Existe false when no customer has it.
// Database errors reach the caller (db::DbError).
SaldoCliente DameSaldoClientePorCodigo(App &app, const QString &codigo);

// Takes `importe` from the customer's balance with its movement row
// (numerodocumento "0"), both in one transaction, through the card balance
// rule: never more than the balance holds. A missing customer is told "No
// hay un cliente con ese codigo", a balance that does not cover it "No
// dispone de saldo"; both answer false and change nothing. With `motivo`
// given the reason is handed back there instead of shown: a caller inside
// an open transaction shows it after the rollback.
bool DescuentaSaldoCliente(App &app, const QString &codInterno, Centimos importe, const QString &nombre,
                           const QString &descripcion, QString *motivo = nullptr);

// "Telefono#Nombre#Direccion#poblacion" of the customer, a null field
// empty; "" when there is no such customer (day log "no existe cliente en
// DameClienteEnCho") or the look-up fails (the day log gets "Err en
// DameClienteEnCho" and the error).
QString DameClienteEnCho(App &app, const QString &codInterno);

// The delivery customer's look-up when an order is taken; its only lasting
// trace is the day-log line of a missing customer. Never fails.
void ConsultaClienteEnCho(App &app, const QString &codInterno, const QString &pedido);

} // namespace tpv
