#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace tpv {

class App;
namespace db {
class Connection;
}

// One row of the cancelled-items audit table Anulaciones, in its column
// order. Values as the writers hold them: quantities and amounts as number
// text ("2", "3,50"; anything else is stored as 0), the printed flags as
// "-1"/"0" (or "true"/"false"), Z as the number of the closing ("0" for the
// open period).
struct FilaAnulacion {
    QString Camarero;        // name of the operator
    QString Cantidad;
    QString Descripcion;
    QDate Fecha;
    QTime Hora;
    QString Impreso;         // printed on a pre-ticket of the table
    QString ImpresoLugar;    // sent to its preparation place
    QString LugarServicio;
    QString nMesa;
    QString Pvp;
    QString Z = QStringLiteral("0");
    QString Familia;
    QString Caja;
};

// Inserts the row into Anulaciones on Connection1 (named command
// aÑADEaNULACION), values bound. Errors reach the caller as db::DbError.
void GrabaAnulacion(App &app, const FilaAnulacion &fila);
// The same insert on `c`, the main database's session that the caller holds
// inside its own transaction.
void GrabaAnulacion(App &app, db::Connection &c, const FilaAnulacion &fila);

// What the line edit dialog FrmModificarLinea knows of the line being
// cancelled; the dialog hands its public members of the same names over.
struct DatosLineaAnulada {
    QString CamareroActualNombre;     // name of the operator at the till
    QString Cantidad;                 // quantity of the edited line (also for its components)
    QString AuxDefinicionMesaActual;  // description of the open table
    QString AuxLugarServicio;         // its service place
};

// Records one cancelled item: the dialog's operator name and quantity, the
// description (first 75 characters), now, the printed and sent flags, the
// place when the item had been sent ("NO" otherwise), "<table> de <place>"
// (first 20 characters), the price text, Z 0, the family text (first 20
// characters: "MENU", "FASTFOOD" or the family's description) and this
// till. Components of a set menu pass price "0".
//
// A row the database refuses shows "Fallo al guardar Anulaciones", a line
// break and the error as a notice and answers false: the item is then not
// recorded, and the caller must not take the line off the table, so that no
// cancelled item is missing from the record. True when the row was written.
bool GuardaAnulacion(App &app, const DatosLineaAnulada &linea, const QString &descripcion, const QString &lugar,
                     bool impreso, bool enviado, const QString &pvp, const QString &familia);

// What the operator is told when the database refuses a cancelled item's
// row: "Fallo al guardar Anulaciones", a carriage return and the reason.
QString TextoFalloAnulacion(const QString &motivo);

// GrabaAnulacion of a cancelled item's row inside the caller's transaction
// that takes the item off the table: a refusal reaches the caller as a
// db::DbError of the same kind whose message is TextoFalloAnulacion of the
// database's, so the caller rolls back and tells which write failed.
void GrabaAnulacionRetirada(App &app, const FilaAnulacion &fila);

// The row GuardaAnulacion writes, for callers that write it with
// GrabaAnulacionRetirada inside their own transaction.
FilaAnulacion ComponeFilaAnulacion(App &app, const DatosLineaAnulada &linea, const QString &descripcion,
                                   const QString &lugar, bool impreso, bool enviado, const QString &pvp,
                                   const QString &familia);

// A row of the till's own doings rather than of an item: the operator at
// the till, quantity 1, `descripcion`, now, the printed and sent flags as
// given, place "000", no table (" "), price 0, family "00", this till.
FilaAnulacion FilaAnulacionCaja(App &app, const QString &descripcion, bool impreso, bool enviado);

} // namespace tpv
