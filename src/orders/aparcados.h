#pragma once

#include "core/totales_documento.h"

#include <QDate>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tpv {

class App;
struct LineaMesaNueva;

// Parked tickets (table Aparcados, shared by every till): one row per line,
// the rows of one ticket sharing the number Aparcado and repeating the
// ticket's values (till, table, document number, customer, note and
// responsible operator). Unless a procedure says otherwise, database errors
// reach the caller as db::DbError.

// The largest parked-ticket number.
inline constexpr int MaximoAparcado = 32767;

// The text of the error a return meets when the ticket's rows are gone
// (brought back meanwhile by another till).
inline constexpr const char16_t *TextoAparcadoBorrado = u"Datos borrados por otro usuario";

// The text of the error a park meets when the table's lines changed under
// it (another till charged or edited one of them meanwhile).
inline constexpr const char16_t *TextoAparcadoCambiado =
    u"Otro terminal ha cambiado la mesa mientras se aparcaba: no se ha aparcado nada. Mire la mesa de nuevo.";
// The text of the error a park meets when the database put it off against
// another till's work on the same rows (a deadlock or a lock waited out).
inline constexpr const char16_t *TextoAparcadoConflicto =
    u"Otro terminal estaba cambiando la mesa a la vez: no se ha aparcado nada. Inténtelo de nuevo.";

// What the till tells of a park or a return that failed with `e`: the texts
// above as they stand, any other error after `prefijo`.
QString TextoFalloAparcado(const std::exception &e, const QString &prefijo);

// Whether `e` is another till's work on the same rows (one of the texts
// above), not a fault of this till.
bool EsFalloAparcadoOtraCaja(const std::exception &e);

// The number of parked tickets in Aparcados (distinct parking numbers);
// only this till's when parked tickets are kept per till (ParkingPorCaja).
// A failed count is written to the day log and counts 0.
int HayAlgoEnParking(App &app);

// The number of parked rows of every till (whether anything is parked at
// all, whatever ParkingPorCaja says).
int FilasAparcadas(App &app);

// The number the next parked ticket takes: one more than the highest in
// use by any till, 1 when nothing is parked. Taken in turn with the tills
// parking at the same moment, as a table's parking takes it: call it in the
// transaction that writes the parked rows. Throws db::DbError when that is
// past MaximoAparcado.
int DameSiguienteAparcado(App &app);

// What parking a ticket needs besides the table's stored lines.
struct TicketAAparcar {
    QString mesa;               // the table whose lines are parked
    QString caja;               // this till (CajaDefecto)
    QString responsable;        // operator who parks the ticket
    QString operadorMesa;       // operator left on the emptied table
    bool conPedido = false;     // orders mode: the table's order number goes too
    std::optional<QString> nota;  // the ticket's parking note; unset, the table's own
};

// Parks every stored line of the table as a new ticket and empties the
// table, in one transaction: the number is taken under a lock that tills
// parking at the same moment wait for; each line becomes one row with its
// own values and the ticket's values: the table's document number ("0"
// when none), customer ("0" when none), parking note (`nota`, else the
// table's) and `responsable`;
// the lines are deleted; the table's header is reset (not printed, no
// document number, covers 1, `operadorMesa`, closed, no customer, no
// discount, no order number, no note; a line another till added meanwhile
// stays on it). The table's row lock a sale takes is taken first, so a park and a
// sale of the table go one after the other; only the lines read are
// deleted, each while it holds what was read (else TextoAparcadoCambiado).
// On any failure nothing changes and the error reaches the caller, a
// deadlock as TextoAparcadoConflicto. Returns the new number; a table
// without lines is refused with "Datos borrados por otro usuario" (its
// lines were taken meanwhile).
int AparcaTicketMesa(App &app, const TicketAAparcar &ticket);

// The ticket values that go back to the sales screen with the lines.
struct TicketDevuelto {
    QString Observaciones;                  // parking note, "" when none
    QString Norden = QStringLiteral("0");   // document number, "0" when none
    bool Impreso = false;                   // printed flag of the first row
    bool ImpresoUltima = false;             // printed flag of the last row
    QString Responsable;
    QString Clientes = QStringLiteral("0");
    QString NPedido = QStringLiteral("0");
    int Lineas = 0;
};

// Brings parked ticket `aparcado` back onto `mesa`, in one transaction: the
// table's header takes the ticket's printed flag (first row), document
// number, responsible operator as the table's operator, customer, order
// number and note, with `comensales` and `descuento`, and is marked open;
// each row becomes one line after those the table holds, with its own
// values and flags, at till `caja`; the parked rows are deleted. A ticket
// no longer parked (another till brought it back, and this one waited for
// it) throws "Datos borrados por otro usuario" and changes nothing; so does
// any other failure. `comoLinea`, when given, rewrites each line this
// return brings before it is stored, in the same transaction; the lines
// the table held already are left as they are.
TicketDevuelto DevuelveAparcadoAMesa(App &app, int aparcado, const QString &mesa, const QString &caja,
                                     int comensales, double descuento,
                                     const std::function<void(LineaMesaNueva &)> &comoLinea = {});

// The lowest number of a parked ticket holding a line entered by
// `operador` (any till); 0 when the operator has none.
int DameAparcadoOperador(App &app, const QString &operador);

// The operator of the table's row (the table is the operator's now).
void ModificaOperadorMesa(App &app, const QString &mesa, const QString &operador);

// One parked line as the parked-tickets window shows it.
struct LineaAparcada {
    int Aparcado = 0;
    QString Caja;
    QString Responsable;
    QString Operador;
    QString Codigo;
    QString CodigoFamilia;
    QString Descripcion;
    QString TipoArticulo;
    double Cantidad = 0;
    Centimos Precio = 0;      // the line's amount
    Centimos Punitario = 0;   // the unit price
    double IvaArticulo = 0;
    QString Npedido = QStringLiteral("0");
    bool Impreso = false;
    QString Norden;
    QString Hora;              // as stored, "HH:MM:SS"
    QDate Fecha;
    QString NMesa;
    QString Clientes = QStringLiteral("0");
    QString Observaciones;
    short Calificador1 = 0;
    short Calificador2 = 0;
    short Calificador3 = 0;
    short Calificador4 = 0;
    short Calificador5 = 0;
    bool Cocina = false;
    QString Grupo;
};

// The parked lines by ticket number (then as stored); only till `caja`'s
// when it is not empty, only operator `responsable`'s when it is not empty.
QList<LineaAparcada> ListaAparcados(App &app, const QString &caja = {}, const QString &responsable = {});

// The lines of parked ticket `aparcado` as they stand now, in stored order.
QList<LineaAparcada> LineasDeAparcado(App &app, int aparcado);

// The name of customer `codigo` as the window shows it: a single blank
// for "0", a customer not found or one that cannot be read. Never throws.
QString NombreClienteAparcado(App &app, const QString &codigo);

// Every line of ticket `viejo` takes number `nuevo` (the two become one).
void RefundeAparcados(App &app, int nuevo, int viejo);

// The responsible operator of every row of the ticket.
void CambiaResponsableAparcado(App &app, int aparcado, const QString &responsable);

// The note of every row of the ticket.
void CambiaObservacionesAparcado(App &app, int aparcado, const QString &observaciones);

} // namespace tpv
