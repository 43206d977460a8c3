#pragma once

#include <QString>

#include <optional>

namespace tpv {

class App;

// The password protocol of guarded operations, on the rights loaded by
// CargaOperadoresPermisos / CargaOperadoresHuellas:
//
//   if (DebePedirClave(app, operador, "C_CAJON")
//       && !PideClaveOperacion(app, operador, "C_CAJON", "Clave apertura cajón"))
//       return;            // refused: the action does not run
//   ...the action...
//
// Operator codes are compared by number; a code that is no number throws
// ErrorPrograma 13 to the calling operation. What is typed is never
// written to the day log.

// True when the operation must ask for a password: the operator's group
// holds the right with a password, or does not grant it. An empty operator
// code, an operator not loaded or a right the group has no row for ask too
// (the day log gets "Clave no encontrada <right>"), and so does every right
// while the operators' rights cannot be read (a failed load is tried again
// on each call). Only a row granting the right without a password answers
// false.
bool DebePedirClave(App &app, const QString &codigoOperador, const QString &permiso);

// The first step of PideClaveOperacion: the group grants the right (answer:
// whether it asks a password). A right not granted shows "No tiene
// privilegios" and answers false; nobody at work, an operator not loaded or
// a right without a row answer true (the typed credential decides). Rights
// that cannot be read show "No se han podido leer los permisos de los
// operadores. Inténtelo de nuevo." and answer false.
bool CompruebaPrivilegio(App &app, const QString &codigoOperador, const QString &permiso);

// Shows the password dialog with the prompt and judges the answer: true when
// the operation may go on. Called when DebePedirClave answered true (a
// right granted without a password answers false here). Refused without asking when the group does not
// grant the right; "Clave No VALIDA" for a typed answer that opens nothing;
// false on cancel. In fingerprint mode a recognised finger opens it when the
// operator's group holds the right without a password.
bool PideClaveOperacion(App &app, const QString &codigoOperador, const QString &permiso, const QString &texto);

// Asks for the card of a member of one of the groups (each followed by '#',
// e.g. "ADMINISTRADORES#AVANZADOS#"); in fingerprint mode, for a finger.
// True when the person belongs to one of them.
bool PideClaveGrupo(App &app, const QString &texto, const QString &grupos);

// Whether the operators' rights are known (a load that failed is tried
// again first). When they are not, shows "No se han podido leer los permisos
// de los operadores. Inténtelo de nuevo." and logs the action refused: every
// guarded action asks this before anything else, so that no password, card
// or system-wide key opens it meanwhile.
bool PermisosDisponibles(App &app, const QString &accion);

// The system-wide value of the key (table Claves) equals the credential; a
// value "0" or blank opens nothing. Database errors reach the caller.
bool EsValorDeClave(App &app, const QString &permiso, const QString &credencial);

// Shows the password dialog modally: FrmClaveHuella in fingerprint mode,
// else FrmClave. The caller sets TextoMensaje before; the answer is the
// entry accepted, or nothing when the dialog was closed any other way than
// by its accept step.
std::optional<QString> MuestraPantallaClave(App &app);

} // namespace tpv
