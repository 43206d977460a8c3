#pragma once

#include "platform/recordset.h"

#include <QString>

namespace tpv {

class App;

// The open tables whose time is set and not yet reported (nMesa, Hora,
// HoraFin), by end time. Throws db::DbError.
db::Recordset DameMesasPorAvisar(App &app);
// Marks the table's time as reported, so it is not listed again. Throws
// db::DbError.
void MarcaMesaAvisada(App &app, const QString &mesa);

} // namespace tpv
