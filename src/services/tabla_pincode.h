#pragma once

namespace tpv {

class App;

// Creates table PinCode in the main database (Connection1) when it lacks it;
// an existing table and its rows are left as they are. Throws db::DbError.
void CreaTablaPinCode(App &app);

// The print text of the oldest stored internet-access code, which leaves the
// store: "Usuario:" and the code's first five characters, then
// " Contraseña:" and the rest. Each code is taken by one conditional delete,
// so two tills never print the same code. Empty when the store holds none:
// codes are not fetched from the code service. Throws db::DbError.
QString SacaPinCode(App &app);

} // namespace tpv
