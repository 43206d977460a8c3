#pragma once

#include <QString>

namespace tpv {

class App;

// Asks for a code on the session keypad with the prompt and reads the
// users from the database: true only for a whole user text of the groups
// AVANZADOS or ADMINISTRADORES. A cancelled keypad or an empty code is
// refused. The code typed is not kept. Throws db::DbError.
bool PideClaveAdministrador(App &app, const QString &texto);

} // namespace tpv
