#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tpv {

class App;

// The reservations the table plan marks on its tables (table Reservas:
// nReserva, mesa, fecha, hora, DuracionMin, nombre, lugar, status, avisado).

// One reservation as the plan reads it.
struct ReservaPlano {
    QString nReserva;
    QDate Fecha;
    QTime Hora;
    int DuracionMin = 0;
    int Personas = 0;
    QString NombreCliente;
    QString Mesa;
    QString Lugar;
    QString ReservaCover;
};

// The reservations not yet notified (status 0 or 1) around `momento`
// (DameReservasSinAvisar2 at 200 minutes before it: on the server from 15
// minutes more before, on the local database the whole day), of that day,
// and of the moment's own day when the window starts the day before.
// Throws db::DbError.
QList<ReservaPlano> CargaReservasPlano(App &app, const QDateTime &momento);

// The reservation holding the table at `momento` (start to start plus its
// length, both included), the last loaded winning: its number, "#", and the
// label "Rsv.N HH:MM->HH:MM name". Empty when none.
QString DameReservaMesaPlano(const QList<ReservaPlano> &reservas, const QString &mesa, const QDateTime &momento);

// A reservation of the table (status 1 or 2) beginning from `ahora` up to an
// hour later: its number, "#", its day and time "dd/MM/yyyy HH:mm". Empty
// when none or on any failure.
QString DameReservaProximaMesa(App &app, const QString &mesa, const QDateTime &ahora);

// The table's place takes reservations from this till
// (LugaresServicios.reservasolopalvo); true on any failure.
bool EsMesaReservable(App &app, const QString &mesa);

// The part of a cell key "table{reservation}": "RESERVA" the reservation
// (the whole key when it has none), anything else the table.
QString ParteCodigoCelda(const QString &codigo, const QString &tipo);

} // namespace tpv
