#pragma once

#include <QString>

namespace tpv {

class App;

// The description of a qualifier code (table Calificadores, command
// BuscaCalificador): "" for code 0, " ..." when no qualifier has that code.
// Database errors reach the caller as db::DbError.
QString DameDescripcionCalificador(App &app, int codigo);

} // namespace tpv
