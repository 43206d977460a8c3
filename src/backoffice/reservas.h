#pragma once

#include "core/totales_documento.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace tpv {

// A reservation's stored date and time as either engine hands them back
// (typed values, ISO or day-first text, times with or without seconds).
QDate LeeFechaReserva(const QVariant &v);
QTime LeeHoraReserva(const QVariant &v);

class App;

// One row of table Reservas, shared by every till. Its number comes from
// the insert itself; rows are never deleted. `status`: 0 and 1 pending
// (active), -2 cancelled or terminated, 3 seated, 5 finished with a sales
// document. `StatusPalvo` tells the outside service's connector what the
// program did: 1 seated, 2 finished, 3 terminated, 4 cancelled, 5 created or
// modified.
struct Reserva {
    qint64 nReserva = -1;  // -1 until stored
    QDate Fecha;
    QTime Hora;
    int DuracionMin = 0;
    int Personas = 1;
    QString NombreCliente;
    QString Mesa = QStringLiteral("-1");    // "-1": no table
    QString Lugar = QStringLiteral("Sin");  // "Sin": no place
    QString DniCliente = QStringLiteral("-1");  // "-1": no customer
    QString Telefono = QStringLiteral(" ");
    QString Observaciones = QStringLiteral(" ");
    bool Avisado = false;
    QString CodigoArticulo;
    QString DescripcionArticulo;
    Centimos Prepago = 0;
    int Presupuesto = 0;
    int Status = 1;
    int StatusPalvo = 0;
    QString ReservaCover;         // the outside service's key; '' or "0" for the program's own
    QString ObservacionesLocal;   // the reason of a cancellation or termination
    QDate FechaHoraReserva;       // the day it was made or last modified
    QString NumeroDocumento;      // the document that closed its table's sale
    QDateTime FechaContinuacion;  // where it continues past midnight; 1/1/2000 none

    // Came from the outside reservation service.
    bool EsExterna() const;
    // The start and end as moments.
    QDateTime Inicio() const;
    QDateTime Fin() const;
};

constexpr int kReservaCancelada = -2;
constexpr int kReservaSentada = 3;
constexpr int kReservaFinalizada = 5;

// The end time of day of a reservation starting at `inicio` and lasting
// `duracion` (hours and minutes); it wraps past midnight (23:45 and 1:30
// end at 1:15). Invalid input gives 0:00.
QTime CalcularFinReserva(const QTime &inicio, const QTime &duracion);

// The day a reservation continues on when it passes midnight (its end
// earlier than its start): the next day; otherwise 1/1/2000.
QDate CalculaFechaContinuacion(const QDate &fecha, const QTime &inicio, const QTime &fin);

// Whether another reservation that holds the same table and place (pending,
// seated or finished; not one cancelled or terminated) overlaps the span of `r`, its own minutes and any part past
// midnight counted (a place "Sin" is never tested; a reservation never
// collides with itself). Throws db::DbError.
bool ExisteColisionReserva(App &app, const Reserva &r);

enum class ResultadoGrabaReserva {
    Grabada,
    Colision,
    PrepagoCambiado,  // the difference a payment peer took is no longer the one to take: nothing written
    EstadoCambiado,   // another till seated, cancelled or finished it since `r` was read: nothing written
};

// One refund of a prepayment, by the method of the taking it pays back:
// stored when the reservation's change is, handed over by the caller once
// committed (cash from the drawer or cash machine, a card through the card
// terminal; any other method is recorded as paid back by it). `Fila` is the
// refund's row, so that a refund sent twice is known as one.
struct DevolucionPrepago {
    QString Forma;
    Centimos Importe = 0;
    qint64 Fila = 0;
};

// A prepayment difference a payment peer (card terminal, cash machine) or
// another method took before the save: its method and amount.
struct PrepagoTomado {
    QString Forma;
    Centimos Importe = 0;
};

// Stores `r` in one transaction: a new one (nReserva -1) is inserted with
// status 1 and StatusPalvo 5 and takes the number the database gave this
// very row; a stored one has its editable columns rewritten and, with
// `marcaModificada`, StatusPalvo 5. Unless `aceptaColision`, the collision
// test runs inside that transaction first, with the other savers of that
// table held off on the server, and a collision writes nothing. Throws
// db::DbError.
// The prepayment (`Prepago`) of a pending reservation of the program's own
// is the money it holds: raising it takes the difference in cash now, and
// lowering it pays the difference back, each with its cash movement
// ("PREPAGO", "DEVOLUCION PREPAGO") in the same transaction, so that the X
// and the Z of that day count it; `prepagoMovido` receives the amount
// taken (positive) or paid back (negative). Once seated, finished or
// cancelled its prepayment is kept as stored.
// With `tomado` the difference was taken by that method before the save:
// recorded with its method (a cash movement only for cash), and stored
// only while the difference to take is still that amount
// (PrepagoCambiado otherwise; the caller gives the money back). What is
// paid back goes back by the methods that took it, the last taking first
// (`devoluciones` receives each part to hand over).
ResultadoGrabaReserva GrabaReserva(App &app, Reserva &r, bool aceptaColision = false, bool marcaModificada = true,
                                   Centimos *prepagoMovido = nullptr, const PrepagoTomado *tomado = nullptr,
                                   QList<DevolucionPrepago> *devoluciones = nullptr);
// What saving `r` now would take (positive) or pay back (negative) of its
// prepayment. Throws db::DbError.
Centimos PrepagoAMover(App &app, const Reserva &r);

// One reservation by number; nullopt when none. Throws db::DbError.
std::optional<Reserva> LeeReserva(App &app, qint64 nReserva);

// The active reservations (status 0 or 1) of a day, by time, with those of
// the day before that continue into it. Throws db::DbError.
QList<Reserva> ReservasDelDia(App &app, const QDate &dia);

// The active reservations of a place whose day or continuation day is
// `dia`, in stored order ("Sin": those without a place). Throws db::DbError.
QList<Reserva> ReservasPlaning(App &app, const QString &lugar, const QDate &dia);

// Terminates or cancels a reservation with a reason: status -2, or, for one
// of the outside service, StatusPalvo 3 (terminated) or 4 (cancelled). A
// cancelled reservation of the program's own pays back the prepayment it
// holds (a terminated one keeps it). Answers the amount paid back. Throws
// db::DbError. The refund goes back as CancelaReserva's. `hecha`, when
// given, says whether this call ended it (false: another till had seated,
// finished, cancelled or changed it first: only the status and, for the
// outside service's, the StatusPalvo of `r` as the screen read it are
// changed from).
Centimos TerminaReserva(App &app, const Reserva &r, bool cancelar, const QString &motivo,
                        QList<DevolucionPrepago> *devoluciones = nullptr, bool *hecha = nullptr);
// Cancels a pending reservation of the program's own (status -2 and the
// reason), in one transaction with the refund of what it holds when asked,
// paid back by the methods that took it, the last taking first (cash with
// its movement out of the till; `devoluciones` receives each part to hand
// over). A reservation no longer pending is left as it is. Answers the
// amount paid back; `hecha`, when given, whether this call cancelled it.
// With `statusMostrado` only a reservation still in that status is.
Centimos CancelaReserva(App &app, qint64 nReserva, const QString &motivo, bool devuelvePrepagoRetenido = true,
                        QList<DevolucionPrepago> *devoluciones = nullptr, bool *hecha = nullptr,
                        std::optional<int> statusMostrado = std::nullopt);
// What a reservation's prepayment holds of the till's money: taken, less
// paid back and applied to its table.
Centimos PrepagoRetenido(App &app, qint64 nReserva);
// What the reservation seated at `mesa` can still pay of the table's sale:
// what its prepayment holds of the till's money while it is seated; 0
// otherwise.
Centimos PrepagoDisponibleMesa(App &app, const QString &mesa);
// The sale of `mesa` pays `importe` with its seated reservation's
// prepayment, inside the sale's transaction, and finishes the reservation;
// what the prepayment held beyond it is paid back in cash there (recorded
// with its movement out of the till) and answered, for the caller to hand
// over. Nothing (the caller rolls back) when the reservation is no longer
// seated or no longer holds that much, as after another closing used it.
// With `devoluciones`, what it held beyond goes back by the methods that
// took it instead, the last taking first, each part for the caller to hand
// over once committed. Throws db::DbError.
std::optional<Centimos> AplicaPrepagoVenta(App &app, const QString &mesa, Centimos importe,
                                           QList<DevolucionPrepago> *devoluciones = nullptr);
// The same for the documents of a split bill of `mesa`: each pays its share
// (document code, amount) of the prepayment, recorded naming it, so that an
// annulment or refund of one part gives back no more than its own share.
std::optional<Centimos> AplicaPrepagoPartes(App &app, const QString &mesa,
                                            const QList<std::pair<QString, Centimos>> &partes,
                                            QList<DevolucionPrepago> *devoluciones = nullptr);
// The sale of `mesa` was paid without its seated reservation's prepayment
// (two other methods took both payment places): what the prepayment holds
// is paid back in cash inside the sale's transaction (recorded with its
// movement out), answered; 0 when it holds nothing. With `devoluciones`,
// by the methods that took it, as AplicaPrepagoVenta's. Throws db::DbError.
Centimos DevuelvePrepagoNoAplicado(App &app, const QString &mesa, QList<DevolucionPrepago> *devoluciones = nullptr);
// A sale that `importe` of its reservation's prepayment paid is annulled
// with its money back: inside the annulment's transaction that part comes
// back to the reservation that sale finished, by the methods of the
// takings that paid it (RepartoPrepagoDocumento), and is paid back by them
// (cash recorded with its movement out of the till, a card as paid back to
// the card), answered; `devoluciones` receives each part for the caller,
// which hands it over. Nothing (the caller rolls back) when no reservation
// names the document or the prepayment paid less of it than has come back
// from it with this. Throws db::DbError.
std::optional<Centimos> DevuelvePrepagoAnulado(App &app, const QString &documento, Centimos importe,
                                               QList<DevolucionPrepago> *devoluciones = nullptr);
// How `importe` of what the prepayment paid of `documento` goes back, by
// method: the shares of the takings applied to it, less what came back of
// each already, the last taking first. Writes nothing; empty when no
// prepayment paid it. Throws db::DbError.
QList<DevolucionPrepago> RepartoPrepagoDocumento(App &app, const QString &documento, Centimos importe);
// What the prepayment paid of `documento` that has not come back yet (0
// when none paid it). Throws db::DbError.
Centimos PrepagoPendienteDocumento(App &app, const QString &documento);

// What the reservation search lists: a state (0 all, 1 pending, 2
// cancelled, 3 seated, 4 finished), a piece of the name or the start of the
// phone, and the day alone or from it on; by day and time.
struct FiltroReservas {
    int Estado = 1;
    QString Texto;
    QDate Fecha;
    bool SoloFecha = true;
};
QList<Reserva> BuscaReservas(App &app, const FiltroReservas &filtro);

// The service places that take reservations (VerReservas), by name: code
// and name. Throws db::DbError.
QList<QPair<QString, QString>> LugaresReservas(App &app);

// The day's summary: the active reservations not notified (from 15 minutes
// before `hora` "HH:MM" on), their count per place code, and those from
// `hora` within the next hour. Throws db::DbError.
struct ResumenReservas {
    int Hoy = 0;
    QMap<QString, int> PorLugar;
    int ProximaHora = 0;
};
ResumenReservas ResumenReservasDia(App &app, const QDate &dia, const QString &hora);

// A table's place and capacity (a limit without value is empty); nullopt
// when the table has no row. Throws db::DbError.
struct CapacidadMesa {
    QString Lugar;
    std::optional<qint64> MinPax, MaxPax;
};
std::optional<CapacidadMesa> DameCapacidadMesa(App &app, const QString &mesa);

// The name, phone and e-mail of a customer; nullopt when none. Throws
// db::DbError.
struct ClienteReserva {
    QString Nombre, Telefono, Email;
};
std::optional<ClienteReserva> DameClienteReserva(App &app, const QString &codInterno);

enum class ResultadoSentar { Sentada, NoExiste, SinMesa, MesaAbierta, NoPendiente, MesaCambiada };

// Seats a reservation in one transaction: its table, when it is closed at
// that moment, is opened by this till's operator with the reservation's
// persons and customer ("-1" becomes "0") and linked to it; a prepayment the
// till took travels with the table and pays its sale (AplicaPrepagoVenta),
// and an amount an older release only typed on one of the program's own
// reservations is first made such a taking (ConviertePrepagoTecleado); only
// the outside service's typed amount becomes a line of article "0099" for
// minus it; the
// reservation becomes seated (status 3, StatusPalvo 1). A table opened by
// another till meanwhile is found by the conditional update and nothing is
// written; so is a reservation no longer in the pending status the screen
// showed (`statusMostrado`, else the status read here): NoPendiente; and
// one another till moved to another table than `mesaMostrada` (else the
// table read here): MesaCambiada. Throws db::DbError (nothing written then
// either).
ResultadoSentar SientaReserva(App &app, qint64 nReserva, std::optional<int> statusMostrado = std::nullopt,
                              std::optional<QString> mesaMostrada = std::nullopt);
// What a till is told when the reservation it showed to seat at
// `mesaMostrada` was moved by another till to `actual`'s table.
QString TextoReservaMesaCambiada(App &app, const QString &mesaMostrada, const std::optional<Reserva> &actual);

// What a till is told when a reservation it showed was changed meanwhile
// (`actual`, as it is now; nullopt: gone): "La reserva ya no está
// pendiente: " and what happened to it.
QString TextoReservaNoPendiente(const std::optional<Reserva> &actual);

// Before `mesa`'s sale is closed: the outside service's prepayment lines
// (article "0099", negative) take at most what the table's other lines come
// to, so that no sale is stored below zero; answers what they held beyond
// it (0 when nothing changed), which stays with the reservation. One
// transaction. Throws db::DbError.
Centimos LimitaPrepagoMesa(App &app, const QString &mesa);

// The sale of a seated reservation's table saved as `documento`: the
// reservation is finished with that number (status 5, or StatusPalvo 2 for
// one of the outside service) and the table lets it go. Only a seated
// reservation no sale has finished yet is written: false when it was found
// otherwise and left as it was. Throws db::DbError.
bool FinalizaReservaMesa(App &app, const QString &reserva, const QString &mesa, const QString &documento);

// The completion pass of the outside reservation service's rows: every row
// whose reserva_cover is not "0" and has no place yet gets its table's
// place, its length as a time, its continuation moment (its end, counted
// from its own start, when that passes its day; else 1/1/2000) and not
// notified. Rows of a table the cache does not hold stay without a place.
// `desde` limits it to rows of that moment's day on. Throws db::DbError.
// Answers how many rows it completed, those left without a place included
// (each is a reservation the sales screen's clock blinks for).
int CompletaReservasExternas(App &app, const QDateTime &desde = {});
// False when the reservation is gone, already has a place, or was changed
// by another till between its read and the write.
bool CompletaReservaExterna(App &app, qint64 nReserva);
// The place code of a table from the table cache: "Sin" for "-1", empty
// when the table is not cached.
QString DameCodigoLugarMesa(App &app, const QString &mesa);

} // namespace tpv
