#pragma once

#include <QString>

namespace tpv {

class App;

// Stops a time-charged line: its TipoArticulo becomes 'O', so it is no
// longer billed by the minute. Both dialects (see lineas_mesa.h for where
// a table's lines live). Database errors reach the caller as db::DbError.
void MarcaLineaTipoO(App &app, const QString &mesa, const QString &linea);

} // namespace tpv
