#pragma once

#include "platform/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace tpv {

class App;

// The live state of the tables in DefMesas (Connection1): open and printed
// flags, order number, operator, diners, customer, parking remark, the
// kitchen-send counter and the per-table lock. Values are always bound
// parameters. Unless a procedure says otherwise, database errors reach the
// caller as db::DbError.

// ---------------------------------------------------------------- kitchen-send counter

// Sets the counter to 0. Never throws: an error writes
// "error al EnvioCocinaCero Envio cocina" to the day log.
void EnvioCocinaCero(App &app, const QString &mesa);
// Adds 1 to the counter (a null counter counts as 0) in one statement.
// Never throws: an error writes "error al incremento Envio cocina".
void IncrementaEnvioCocina(App &app, const QString &mesa);
// A stored counter as it is shown: its number when it is a number above 0,
// otherwise (null, not a number, 0 or below) an empty text.
QString TextoEnvioCocina(const QVariant &contador);
// The counter as text when above 0; otherwise an empty text. Never throws:
// an error (also a table without a row) writes
// "error al incremento Envio cocina" and answers an empty text.
QString DameEnvioCocina(App &app, const QString &mesa);
// Moves the source's count onto the target (replacing the target's own; a
// missing, null or non-positive count moves as 0) and sets the source to 0,
// in one transaction.
void TraspasaEnvioCocina(App &app, const QString &origen, const QString &destino);

// ---------------------------------------------------------------- table lock
// The lock exists only on the server: on the desktop database nothing is
// written and nobody is refused.

// Server: stores the operator as the table's holder (an empty code releases
// it), whether or not ControlMesas is on. Errors are ignored.
void GrabaBloqueoMesa(App &app, const QString &mesa, const QString &operador);
// The operator who holds the table against the asking operator, or an empty
// text: always empty on the desktop database or with ControlMesas off, for a
// table that is not open, without a holder, or held by the asker. A table
// without a row is an error.
QString DameOperadorBloqueoMesa(App &app, const QString &mesa, const QString &operador);
// Opens the table for the operator: tests the lock and takes it in one
// conditional statement, so two tills opening one table at the same moment
// cannot both pass. Answers the holder's code when another operator holds
// the open table (nothing is written then; the caller tells the user
// "Mesa bloqueada por " and the holder's name), else an empty text with the
// operator stored as holder. With ControlMesas off it stores the holder as
// GrabaBloqueoMesa does; on the desktop database it does nothing. A table
// without a row is an error.
QString TomaBloqueoMesa(App &app, const QString &mesa, const QString &operador);

// ---------------------------------------------------------------- open state and table values

// Marks the table open and printed, with its customer, diners, order number
// and operator; under certified invoicing the order number is "TA0".
void MarcaMesaAbierta(App &app, const QString &mesa, const QString &cliente, const QVariant &comensales,
                      const QString &norden, const QString &operador);
// Whose table PonClienteMesa writes on: the sale a payment screen holds,
// or a table the sales screen may hold empty and closed as yet (an order
// starting on it, the options menu's customer), written as it is.
enum class ClienteDeMesa { VentaAbierta, MesaDeLaPantalla };
// The table's customer (internal code, "0" none) and discount (percent).
// For a sale a screen holds it is written only while the table is still
// that sale: open, or holding lines. A table found closed and empty has
// been settled by another till meanwhile: nothing is written (the customer
// would land on the table's next sale) and the answer is false, as it is
// for a table without a row. Throws db::DbError.
bool PonClienteMesa(App &app, const QString &cliente, double descuento, const QString &mesa,
                    ClienteDeMesa de = ClienteDeMesa::VentaAbierta);
// What the operator is told when PonClienteMesa finds the table settled.
inline constexpr char16_t kMesaCobradaEnOtroTerminal[] =
    u"La mesa ya no está abierta: otro terminal la ha cobrado. El cliente no se ha asignado.";
// Flag "-1" (modified) or "0" (not); runs the command MesaModificada.
void MarcaMesaModificada(App &app, const QString &modificada, const QString &mesa);
// Norden of a printed table; "0" when it is not printed, has no row or no number.
QString DameNordenMesaImpresa(App &app, const QString &mesa);
// The table's pre-ticket has been printed (DefMesas.Impreso; null is no).
// Throws db::DbError.
bool EstaImpresaMesa(App &app, const QString &mesa);
// NPedido of the table as text, "0" when null (command PedidoMesa).
QString DamePedidoMesa(App &app, const QString &mesa);
// Operator of the table; CodigoOperadorActual on any error or a null value.
QString DameOperadorMesa(App &app, const QString &mesa);
// Parking remark of the table; an empty text on any error or a null value.
QString DameObservaParkingMesa(App &app, const QString &mesa);
// Clears the parking remark. Errors are ignored.
void BorraObservaParkingMesa(App &app, const QString &mesa);
// The table and its service place exist (command Mesas); false on any error.
bool EstaDefinidaMesa(App &app, const QString &mesa);

// ---------------------------------------------------------------- lists of open tables

// Place name, table description and table number of every open table.
db::Recordset BuscaMesasAbiertas(App &app);
// The numbers of the open tables (those BuscaMesasAbiertas lists). Throws
// db::DbError.
QStringList NumerosMesasAbiertas(App &app);
// All columns of the open tables of one place, by code and description.
db::Recordset BuscaMesasAbiertasLugar(App &app, const QString &lugar);
// Closes the open table when it holds no lines (on the server in one
// statement, so a line another till adds meanwhile keeps it open), leaving
// `operador` on it. Throws db::DbError.
void CierraMesaSinLineas(App &app, const QString &mesa, const QString &operador);

} // namespace tpv

namespace tpv {

// ---------------------------------------------------------------- VAT flags of the open table

// Keeps the VAT flags of a table's row joined with its place (IvaIncluido,
// DesactivaIva; a null counts as no) as the open table's
// (EstadoVenta::MesaFlagsIva), so its totals need no further read.
void AnotaIvaMesa(App &app, const QString &mesa, const db::Recordset &fila);
// The prices of the table include VAT, from the kept flags; nothing when
// they were kept for another table or none.
std::optional<bool> PreciosConIvaAnotados(App &app, const QString &mesa);

} // namespace tpv
