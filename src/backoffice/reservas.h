#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

namespace tpv {

// A reservation's stored date and time as either engine hands them back
// (typed values, ISO or day-first text, times with or without seconds).
QDate LeeFechaReserva(const QVariant &v);
QTime LeeHoraReserva(const QVariant &v);

class App;

// The reservation record of table Reservas as the reservation editor
// writes it: a new one is pending (status 1); a cancelled one keeps its row
// with status -2 and the reason. Rows are never deleted.

struct Reserva {
    qint64 nReserva = -1;  // -1 until stored
    QDate Fecha;
    QTime Hora;
    int DuracionMin = 0;
    int Personas = 1;
    QString NombreCliente;
    QString Mesa = QStringLiteral("-1");  // "-1": no table
    QString Lugar = QStringLiteral("Sin");  // "Sin": no place
    int Status = 1;
};

constexpr int kReservaCancelada = -2;

// The end time of day of a reservation starting at `inicio` and lasting
// `duracion` (hours and minutes); it wraps past midnight (23:45 and 1:30
// end at 1:15).
QTime CalcularFinReserva(const QTime &inicio, const QTime &duracion);

// The day a reservation continues on when it passes midnight (its end
// earlier than its start): the next day; otherwise 1/1/2000.
QDate CalculaFechaContinuacion(const QDate &fecha, const QTime &inicio, const QTime &fin);

// Whether another reservation of the same table and place on the same day
// overlaps the span of `r` (a place "Sin" is never tested; cancelled
// reservations free their table). Throws db::DbError.
bool ExisteColisionReserva(App &app, const Reserva &r);

// Stores a new reservation (status 1) in one transaction and answers its
// number, the one the database gave this very row. Throws db::DbError.
qint64 GrabaReserva(App &app, const Reserva &r);

// The active reservations (status 0 or 1) of a day, by time, with those of
// the day before that continue into it. Throws db::DbError.
QList<Reserva> ReservasDelDia(App &app, const QDate &dia);

// The place of a table from the table cache: "Sin" for "-1" or a table
// the cache does not hold.
QString LugarReservaMesa(App &app, const QString &mesa);

// Cancels a reservation: status -2 and the reason. Throws db::DbError.
void CancelaReserva(App &app, qint64 nReserva, const QString &motivo);

} // namespace tpv
