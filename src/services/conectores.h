#pragma once

#include <QString>

namespace tpv {

class App;

// The order and reservation connectors that run beside the till: the
// online-order connector "ConectorDadiva/ConectorDadiva", the web-shop
// connector "ConectorWooCommerce/ConectorWooCommerce" and the reservation
// connector "CoverManager/palvo.coverManager" of the program folder (a
// ".exe" ending and letter case do not count). Each is started, when it
// does not run, as an argument list in its own folder (the reservation
// connector is also watched and started again when it stops). Its
// secrets (the Dadiva token, the shop's FTP password) never go on its
// command line, which every user of the machine can read: they reach it
// in its environment (TPV_DADIVA_TOKEN, TPV_TIENDA_PASS), and they are kept
// in this machine's owner-only settings ([Conectores] DadivaToken,
// TiendaPass); a value still in `parametros` moves there and the table
// keeps none.

// The reservation connector with the database server and name; a missing
// program is left alone.
void ArrancaConectorCoverManager(App &app);
// The online-order connector: its exchange folders emptied first
// (VaciaCarpetasDadiva), then started with DADIVA_LOCAL, the server and
// the database when both DADIVA_LOCAL and the token are set (none
// otherwise). Missing: "No se ha podido arrancar el control de pedidos
// online." in the day log and online orders switched off.
void ArrancaConectorDadiva(App &app);
// The web-shop connector with the server, TIENDA_FTP and TIENDA_USER (rows
// added empty when missing); not started until all three and the password
// are set.
void ArrancaConectorWooCommerce(App &app);
bool ExisteConectorWooCommerce(App &app);
// Makes "input", "Output" and "Desechados" under "ConectorDadiva" and moves
// every file of "input" and "output" into "Desechados" (replacing one of
// the same name); a file that cannot be moved stays. A failure is logged
// "Error borrando dadiva. <reason>".
void VaciaCarpetasDadiva(App &app);
// Logs ("Borrando pedidos antiguos" and one line per order) and deletes the
// online orders created more than seven days ago, the cut-off passed as a
// date-and-time parameter. Nothing is logged when there are none. Throws
// db::DbError.
void BorraPedidosOnlineAntiguos(App &app);

} // namespace tpv
