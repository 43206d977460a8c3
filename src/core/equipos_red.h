#pragma once

namespace tpv {

class App;

// This computer's registration in the tables of the terminals on the
// network (Connection1): EquiposRed, the terminals seen in the last days,
// and EquiposRedOnline, those working now with their billing series. Each
// traps its own errors and writes its day-log line; nothing is shown.

// Deletes the EquiposRed rows older than two days before today.
void BorraEquiposAntiguos(App &app);
// Replaces this computer's EquiposRed row (day, "HH:MM", name, the first
// character of the program folder).
void RegistraEquipoRed(App &app);
// Deletes the EquiposRedOnline rows registered before yesterday.
void BorraEquiposOnlineAntiguos(App &app);
// The start's steps above (the old EquiposRedOnline rows deleted only when
// borraOnlineAntiguos) in one commit, each under a savepoint of its own,
// so a failed step is undone alone and logged as before. This computer's
// online row, with the check of its series, follows
// (RegistraEquipoRedOnline, startup/serie_terminal.h).
void RegistraEquipoAlArrancar(App &app, bool borraOnlineAntiguos);
// Deletes this computer's EquiposRedOnline row. Throws db::DbError.
void BorraEquipoOnline(App &app);

} // namespace tpv
