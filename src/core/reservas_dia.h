#pragma once

#include "platform/recordset.h"

#include <QtGlobal>

#include <QDate>
#include <QString>

namespace tpv {

class App;

// The reservations of a day still waiting for the staff's attention: not
// notified yet (avisado no) and in state 0 or 1, by hour and then as stored.
// They read table Reservas on the main connection and return a copy of the
// rows; query errors reach the caller (db::DbError), and an hour that is
// not "HH:MM" throws ErrorPrograma where the hour is used.

// On the server, those at or after `hora` minus 15 minutes (not before
// 00:00); on the local database every one of the day.
db::Recordset DameReservasSinAvisar(App &app, const QDate &fecha, const QString &hora);
// The same rows, for the table plan.
db::Recordset DameReservasSinAvisar2(App &app, const QDate &fecha, const QString &hora);

// Those before `horaFin`, on the server only from `horaInicio` on; a
// `horaFin` earlier than `horaInicio` (the hour after midnight) runs to the
// day's end.
db::Recordset DameReservasSinAvisarEntreHoras(App &app, const QDate &fecha, const QString &horaFin,
                                              const QString &horaInicio);

// The name of a service place by its code, read from LugaresServicios;
// "Lugar Borrado" when none or on any error.
QString DameNombreLugarDesdeBase(App &app, const QString &codigo);

// A prepayment an older release kept only as the amount typed on one of the
// program's own reservations (Reservas.Prepago, no PrepagosReserva row yet)
// becomes a taking of the new kind: 'COBRO' in cash ('CON', the method was
// not stored), dated the day the reservation was typed (FechaHoraReserva,
// else its day), Z -1 so no closing counts it (the older release counted
// none). A reservation already seated by the older release also loses the
// negative "Prepago" line (article 0099) it put on its open table: the
// table's sale is paid with the taking instead, so no sale is stored with a
// negative total. Pending (0, 1) and seated reservations only; anything else
// is left alone. Returns 1 when it converted one, 0 otherwise. On the main
// connection, inside the caller's transaction; throws db::DbError.
int ConviertePrepagoTecleado(App &app, qint64 nReserva, const QString &caja);
// The same for every reservation that needs it; returns how many.
int ConviertePrepagosTecleados(App &app, const QString &caja);

} // namespace tpv
