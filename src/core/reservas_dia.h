#pragma once

#include "platform/recordset.h"

#include <QDate>
#include <QString>

namespace tpv {

class App;

// The reservations of a day still waiting for the staff's attention: not
// notified yet (avisado no) and in state 0 or 1. Both read table Reservas on
// the main connection and return a copy of the rows; query errors reach the
// caller (db::DbError), and an hour that is not "HH:MM" throws ErrorPrograma.

// Those at or after `hora` minus 15 minutes (not before 00:00).
db::Recordset DameReservasSinAvisar(App &app, const QDate &fecha, const QString &hora);

// Those from `horaInicio` up to, not including, `horaFin`; a `horaFin`
// earlier than `horaInicio` (the hour after midnight) runs to the day's end.
db::Recordset DameReservasSinAvisarEntreHoras(App &app, const QDate &fecha, const QString &horaFin,
                                              const QString &horaInicio);

// The name of a service place by its code, read from LugaresServicios;
// "Lugar Borrado" when none or on any error.
QString DameNombreLugarDesdeBase(App &app, const QString &codigo);

} // namespace tpv
