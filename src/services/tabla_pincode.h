#pragma once

namespace tpv {

class App;

// Creates table PinCode in the main database (Connection1) when it lacks it;
// an existing table and its rows are left as they are. Throws db::DbError.
void CreaTablaPinCode(App &app);

} // namespace tpv
