#pragma once

#include "platform/recordset.h"
#include "state/centimos.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

namespace tpv {

class App;

// The lines of every open table, kept in the main database (Connection1).
//
// Server (EsSqlServer): one table `mesas` for all open tables; a line is
// found by `nmesa` and `nlinea`, and `nlinea` is unique over all tables.
// Desktop database: one line table per open table, named by the table
// number; a line is found by `nlinea` alone and each table counts from 1.
//
// Table and line numbers are texts, as the callers hold them. A desktop
// line table's name is built into the SQL text, so a table number that is
// not made of digits only is refused with a DbError before any SQL runs; a
// line number that is not a whole number is refused the same way. Unless a
// procedure says otherwise, database errors reach the caller as DbError.

// ---------------------------------------------------------------- line tables

// The quoted identifier of a table's desktop line table ("12" for table 12).
// Throws DbError when the table number is not made of digits only.
QString NombreTablaLineasMesa(const QString &mesa);

// The creation statement of a table's desktop line table (idempotent).
QString SqlCreaTablaLineasMesa(const QString &mesa);

// Desktop line tables made sure of in this run (by table number), so that
// each is created once, not before every statement. A line table that goes
// missing all the same (another database opened) is created again at its
// next use.
struct TablasLineasMesa {
    QSet<QString> Aseguradas;
};

// Desktop database: creates the table's line table when it is missing, once
// per table and run. Server: nothing. The procedures below call it
// themselves before they use a desktop line table, so a table defined
// without one works from its first use.
void AseguraTablaLineasMesa(App &app, const QString &mesa);

// ---------------------------------------------------------------- reads
// Each returns a detached copy of the whole result, read by field name.

// All columns of one line; an empty recordset when the table has no such line.
db::Recordset DameLineaMesa(App &app, const QString &mesa, const QString &linea);
db::Recordset DameLineaMesa2(App &app, const QString &mesa, const QString &linea);
// All lines of the table by ascending line number.
db::Recordset DameLineasMesa(App &app, const QString &mesa);
// The columns of all lines that a closing checks and stores (nlinea,
// Codigo, CodigoFamilia, Descripcion, TipoArticulo, Operador, Cantidad,
// Punitario, Precio, IvaArticulo, Calificador5), by ascending line number.
db::Recordset DameLineasMesaCobro(App &app, const QString &mesa);
// Lines already sent to the kitchen that have a preparation place ("0" none),
// by ascending line number (the order the table shows).
db::Recordset DameLineasEnCocina(App &app, const QString &mesa);
// The same without the kitchen-order lines (kind 'I').
db::Recordset DameLineasEnCocinaSinOrdenes(App &app, const QString &mesa);
// Lines sent to the kitchen (enCocina non-zero) or not sent (zero); lines
// whose flag is null are in neither.
db::Recordset DameLineasSegunCocina(App &app, const QString &mesa, short enCocina);
// One row, field `suma`: how many lines are printed (impresas non-zero) or
// not printed (zero); lines whose flag is null count in neither.
db::Recordset CuentaLineasImpresas(App &app, const QString &mesa, short impresas);
// One row, field `Importe`: the sum of the lines' amounts; null without lines.
db::Recordset SumaLineasMesa(App &app, const QString &mesa);
// The same for the lines entered at one till.
db::Recordset SumaLineasMesaCaja(App &app, const QString &mesa, const QString &caja);
// One row, field `codigointerno`: the table's highest line number; null
// without lines.
db::Recordset DameUltimaLineaMesa(App &app, const QString &mesa);
// True when the table has a line entered by the operator.
bool DameLineasMesaOperador(App &app, const QString &operador, const QString &mesa);
// The kitchen flag of every line of the table, read in one query: line
// number -> sent (a null flag is not sent).
QHash<qint64, bool> DameCocinaLineasMesa(App &app, const QString &mesa);

// The lines one kitchen send prints, claimed before it prints them, in a
// transaction of its own that first takes the table's row lock (the row
// every closing of the table locks), counting the send in
// CantidadEnvioCocina when `cuentaEnvio`. Each line whose kitchen flag is
// not sent (0 or null), or is `marca` (this till's claim, left by a send of
// its own that never finished), takes `marca`: a value every reader counts
// as sent, so no other send prints the line while this one does, and a
// closing charges it as it stands. Nothing is written when the table has
// no line. Database errors reach the caller.
struct ReclamoCocina {
    // The stored lines' total; empty when the table has no line (another
    // till settled or emptied it).
    std::optional<Centimos> importe;
    // Every stored line: sent, false only for the lines claimed.
    QHash<qint64, bool> enCocina;
    QSet<qint64> reclamadas;
};
ReclamoCocina ReclamaLineasCocina(App &app, const QString &mesa, int marca, bool cuentaEnvio);
// Ends a claim: the lines still holding `marca` become sent (`enviadas`)
// or not sent again (given back, for the next send): all of them when
// `lineas` is blank, else the lines given (numbers joined by "#"). Answers
// how many changed: fewer than claimed when another till closed the table
// meanwhile. Database errors reach the caller.
int CierraReclamoCocina(App &app, const QString &mesa, int marca, bool enviadas, const QString &lineas);
// The value a stored line's kitchen flag holds while the send of till
// `caja` prints it (its claim): one of its own for each till, read as sent
// by everyone else.
int MarcaReclamoCocina(const QString &caja);
// At the till's start: the lines still holding this till's claim (a send
// cut short by the till stopping mid-print) go back to not sent, so the
// next send prints them. Only this till's own claim: no other till's send
// is in flight on its behalf. Writes the count to the day log when any;
// answers it. Database errors reach the caller.
int DevuelveReclamosCocina(App &app);

// Are all these lines (numbers joined by "#") of the current table
// (MesaActual) already in the kitchen? False for an empty text and as soon
// as one line is not sent. A line that is missing or cannot be read writes
// "EstaEnCocina" and the error to the day log and counts as sent. The flags
// of all the lines are read in one query. Never throws.
bool EstaEnCocina(App &app, const QString &lineas);
// The same over the kitchen flags of MesaActual already read
// (DameCocinaLineasMesa), for a caller that asks about several lines;
// none when they could not be read, `fallo` saying why.
bool EstaEnCocina(App &app, const QString &lineas, const std::optional<QHash<qint64, bool>> &cocina,
                  const QString &fallo);

// ---------------------------------------------------------------- deletes

void BorraLineaMesa(App &app, const QString &mesa, const QString &linea);
// Deletes the table's line `linea` only while it still holds article
// `codigo` for `importe` (in cents), as the caller read it: one conditional
// statement, true when it took the row (false: another till changed or
// removed it first).
bool BorraLineaMesaLeida(App &app, const QString &mesa, const QString &linea, const QString &codigo, Centimos importe);
// Takes `cantidad` off the table's line, but only while the line still holds
// the quantity `esperada` the caller read: all of it deletes the line, part
// of it leaves the rest at rest x `punitario` (two decimals). One
// conditional statement each, so a line another till changed or removed
// meanwhile is left alone: answers false and writes nothing then.
bool RetiraCantidadLineaMesa(App &app, const QString &mesa, const QString &linea, double esperada, double cantidad,
                             double punitario);
// Sets the line's quantity and amount (in cents) only while it still holds
// the quantity and amount the caller read: one conditional statement, true
// when it took the row (false: another till changed or removed it first).
bool CambiaLineaMesaLeida(App &app, const QString &mesa, const QString &linea, double cantidadLeida,
                          Centimos importeLeido, double cantidad, Centimos importe);
// Deletes the line only while it still holds the quantity and amount read.
bool BorraLineaMesaCantidadLeida(App &app, const QString &mesa, const QString &linea, double cantidadLeida,
                                 Centimos importeLeido);
// Deletes exactly the lines of `leidas` (rows with nlinea, Cantidad and
// Precio, as DameLineasMesa or DameLineasMesaCobro read them) while each
// still holds the quantity and amount read; a line added since stays. False
// when one of them is gone or changed: what was deleted may then be only
// part of them, and the caller rolls its transaction back.
bool BorraLineasLeidas(App &app, const QString &mesa, const db::Recordset &leidas);
// BorraLineasLeidas in two halves, for a caller inside its own outermost
// transaction: on the server the delete goes with the session's next
// statement (one exchange fewer), on the desktop engine it runs at once.
// LineasLeidasBorradas answers what BorraLineasLeidas would, sending the
// delete first when nothing has carried it yet; the caller asks it before
// its commit, and `borrado` outlives the transaction (its rollback drops
// the delete unsent).
struct BorradoLineasLeidas {
    QHash<qint64, std::pair<double, double>> leidas;  // nlinea -> quantity, amount read
    db::Recordset borradas;                            // what the delete took, once answered
    std::optional<bool> resultado = true;              // known at once (nothing sent: true)
};
void BorraLineasLeidasConSiguiente(App &app, const QString &mesa, const db::Recordset &leidas,
                                   BorradoLineasLeidas &borrado);
bool LineasLeidasBorradas(App &app, BorradoLineasLeidas &borrado);
// Adds `unidades` (1, or -1 to take one off) to the line's quantity as
// stored, its amount following at the new quantity x `punitario` in whole
// cents, while the new quantity stays within `tope` (rounded to units: at
// most tope when adding, at least tope when taking off). One relative
// statement, so two tills counting on the same line both count; true when
// it changed the row.
bool SumaUnidadLineaMesa(App &app, const QString &mesa, const QString &linea, int unidades, double tope,
                         double punitario);
// Takes the table's row lock (its DefMesas row) inside the caller's
// transaction, as a sale does before it reads the lines it charges. Every
// writer that reads a table's lines and then writes them from what it read
// takes it first, so that it and a sale of the table go one after the
// other. False when the table is not defined.
bool BloqueaFilaMesa(App &app, const QString &mesa);
// Deletes the lines whose kind is not 'E'; lines of kind 'E' or without a
// kind stay.
void VaciaMesaSalvoTipoE(App &app, const QString &mesa);
// Deletes every line of the table, then clears its parking remark even when
// the delete failed. Never throws: a failed delete writes "Fallo VaciaMesa "
// and the error to the day log and answers false; true when the lines are gone.
bool VaciaMesa(App &app, const QString &mesa);
// VaciaMesa without the parking remark.
bool VaciaLineasMesa(App &app, const QString &mesa);
// With the kitchen button in use (BotonCocina), removes the kitchen-order
// lines (kind 'I') from LineasTicket and, when there were any, from the
// store. Never throws: an error writes "Fallo BorrarOrdenesCocina  " and the
// error to the day log.
void BorrarOrdenesCocina(App &app, const QString &mesa);
// Desktop database only: deletes from every defined table's line table the
// lines whose code begins with "#". Failures are skipped; never throws.
void BorraLineasAlmohadillaMesas(App &app);

// ---------------------------------------------------------------- inserting

// Line-linking state of the insert, shared with the article-code look-up,
// which sets both back to 0 when a set menu is complete (and
// LineaCombinadoActual alone when an article's components are).
struct EstadoLineasMesa {
    qint32 LineaMenuActual = 0;       // last set-menu line ('M') inserted on the server
    qint32 LineaCombinadoActual = 0;  // last combination line inserted on the server
};

// The values of a new line, as the callers hold them (texts, numbers,
// booleans or the fields of a recordset row). Numbers given as text are read
// in the till's number format; on the server a quantity, price, amount or
// VAT rate that is not a number is stored as 0, on the desktop database it
// is an error. Dates are day first ("05/03/24"), times "hh:mm:ss".
struct LineaMesaNueva {
    QVariant AceleraBorrado = QStringLiteral("0");
    QVariant Caja;                   // CajaDefecto
    QVariant Calificador1 = 0;
    QVariant Calificador2 = 0;
    QVariant Calificador3 = 0;
    QVariant Calificador4 = 0;
    QVariant Calificador5 = 0;
    QVariant Cantidad = 0;
    QVariant Cocina = QStringLiteral("0");  // "-1"/"0", a boolean or a yes/no field
    QVariant Codigo;
    QVariant CodigoFamilia;
    QVariant Descripcion;
    QVariant Fecha;
    QVariant Grupo;
    QVariant Hora;
    QVariant Impreso = QStringLiteral("0");
    QVariant IvaArticulo = 0;
    QVariant LugarPreparacion = QStringLiteral("0");
    QVariant NMESA;                  // table number
    QVariant Operador;               // CodigoOperadorActual
    QVariant Precio = 0;             // line amount
    QVariant Punitario = 0;          // unit price
    QVariant TipoArticulo;           // kind of line, one letter
    QVariant puntos = 0;
    // Server: the line's own key, stored with it, so that an insert run
    // again after a lost connection finds the line its first run stored
    // (the commit done, its answer lost) instead of storing it twice.
    // Empty: a new key is made for the insert.
    QString ClaveLinea;
    // The insert runs again after a lost connection: the line of its key
    // is looked for first.
    bool Repeticion = false;
};

// Adds one line to its table's store and returns the new line's number,
// taken from the insert itself, so it is never another till's line: on the
// server one INSERT ... RETURNING; on the desktop database the INSERT and
// the session's own last row id.
//
// On the server it also links the lines of set menus and combinations
// through ReferenciaLinea and keeps EstadoLineasMesa: 'M' becomes the
// current menu; 'F' (and 'P' of an article of kind 'F') the current
// combination; 'F' and 'P' refer to the current menu, 'W' to the current
// combination, when there is one. The desktop database keeps no links.
// Errors reach the caller; after a failed insert nothing is linked.
// With Repeticion, `hallada` (when given) tells whether the line was found
// stored already and so not inserted again.
qint64 InsertaLineaMesa(App &app, const LineaMesaNueva &linea, bool *hallada = nullptr);

// A new key for a line (LineaMesaNueva::ClaveLinea).
QString NuevaClaveLinea();

// Server: sets ReferenciaLinea of the line (unique over `mesas`) to the
// referenced line. Desktop database: nothing.
void AsignaReferenciaLinea(App &app, qint32 linea, qint32 referida);

} // namespace tpv
