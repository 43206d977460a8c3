#pragma once

#include <QString>

namespace tpv {

class App;

// The session of this till (CajaDefecto) as the sales screen meets it. The
// session opens when the till first starts and is closed by a Z closing;
// opening a closed one takes the right or the opening password of
// "SESION". A wrong password counts: after 7 warnings the 8th shuts the
// station down (the shutdown screen); should that return, the lock goes on.

// The check when the sales screen loads. No session row yet: the row is
// created open and "Sesión abierta por primera Vez" shown. An open session:
// nothing. A closed one: asks for an operator when none is set, then for
// the password when the operator's rights ask one, until it opens; the
// opening asks for the opening cash when the open period has none.
// Errors are written to the day log and the check carries on.
void CalculaEstadoSesion(App &app);

// The lock of a closed session, after the closing menu: the lock screen
// until a credential that holds the right opens the session (then the
// opening cash when the period has none, and the operator prompt of the
// operator key), or until it is left ("SALIR"),
// which hands over to the shutdown screen. Nothing when the session is
// open. Errors are written to the day log.
void CalculaestadoSesionSalir(App &app);

// Asks for the opening cash (counted by denomination, typed on the keypad
// or, with an automatic cash machine, the total the machine holds), records
// it as an "INICIACAJA" movement when above 0 and prints the opening
// receipt when ReciboCaja is "SI". A cancelled dialog records and prints
// nothing. A step that fails is shown ("Error al inicio de sesiòn ...") and
// logged, and the next step runs.
void DineroInicioSesion(App &app);

// True when an operator of that code is active (Activo); false also when
// the operators cannot be read.
bool OperadorActivo(App &app, const QString &codigo);

// Sets the operator as the sales screen opens: the total key hidden; the
// code of an operator who is not active is emptied, and an empty code asks
// for the operator (the picture picker with OperadorGrafico, else the
// identification screen); the code becomes CodigoOperadorActual, with its
// name. A code given and found in the operators list also becomes the
// operator identified last (EstadoIdentificacionOperador, and his record). While the open sale holds no line (or in the orders mode, where
// its lines follow too) he is the sale's operator and the default table's.
// Database errors of the table's writes reach the caller.
void Operador_Apertura(App &app, QString &codigo);

} // namespace tpv
