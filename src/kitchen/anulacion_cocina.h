#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace tpv {

class App;
namespace db {
class Recordset;
}

// Runs one kitchen slip: a failure the slip did not report itself (a
// quantity that is not a number, a database look-up) is written to the day
// log after `registro` and told to the user, and the routing goes on. True
// when the slip went out.
bool ImprimeSlipCocina(App &app, const QString &registro, const std::function<bool()> &imprime);

// NoEsPuerto: true when the name's first three characters are neither "LPT"
// nor "COM" (exact case).
bool NoEsPuerto(const QString &impresora);

// What the kitchen-screen step needs of a line, read before the line is
// deleted: its course, article and qualifier descriptions (upper case).
struct LineaPantallaCocina {
    QString Grupo;
    QString Codigo;
    QString Calificadores[5];
};

// Reads the line (by its number in the shared table mesas) for the
// kitchen-screen step. Server database only: empty on the desktop database.
// Database errors reach the caller.
std::optional<LineaPantallaCocina> LeeLineaPantallaCocina(App &app, qint64 nlinea);

// The current row of avisococina stands for a line of that course and those
// qualifier descriptions (upper case).
bool EsAvisoDeLinea(const db::Recordset &rs, const QString &grupo, const QString (&calificadores)[5]);

// Marks the kitchen-screen row of the line as cancelled: the newest row of
// avisococina of the open table's order with the line's article, course
// and qualifiers gets Impreso 0, Estado 2 and the time now. Desktop
// database: the notice "Opción solo habilitada por SqlServer". No row:
// "Articulo no encontrado en cocina" in the day log. Any failure shows
// "No se pudo enviar datos a pantalla cocina". Never throws. False when the
// screen could not be told (a line it never had counts as done).
bool AnulaEnPantallaCocina(App &app, qint64 nlinea);
// The same with the line read beforehand (the line may be gone by now).
bool AnulaEnPantallaCocina(App &app, const std::optional<LineaPantallaCocina> &linea);

// The closing notices of a cancellation sent to the kitchen: the first when
// every slip went out, the second (shown until accepted, and logged) when
// some slip failed, so that nobody takes a failure for a success.
inline const QString kAnulacionImpresa = QStringLiteral("Producto Anulado en cocina . Correctamente");
inline const QString kAnulacionNoImpresa =
    QStringLiteral("El producto se ha anulado, pero el aviso no ha llegado a cocina. Avise a cocina.");
void AvisoAnulacionNoImpresa(App &app);

// Which caller routes the notice; they differ in how a kitchen printer
// entry is matched and addressed.
enum class RutaAnulacion {
    Linea,           // a sent line (EnviaAnulacionLinea)
    LineaImpresa,    // an ordinary line printed and sent (BorraLinea)
    FastFood,        // a sent fast-food article (BorraLinea)
    Menu,            // a sent set menu (BorraLinea)
    Mesa,            // each sent line of a table emptied by the delete-all key
};

// Sends the cancellation notice of one line to the kitchen printer list
// entries its place belongs to (port slip, spooler or drawn slip, kitchen
// screen), then the office copies. Each slip that fails is reported where
// it fails and the other places are still served. Runs after the line's
// removal was committed. True when every slip went out.
bool EnviaAvisoAnulacion(App &app, RutaAnulacion ruta, const QString &lugar, QString &grupo,
                         const QString &cantidad, const QString &producto,
                         const std::optional<LineaPantallaCocina> &pantalla = std::nullopt);

// The notice of one component of a sent set menu, to the printer of its
// own place, and the office copies. True when every slip went out.
bool EnviaAvisoComponente(App &app, const QString &lugar, QString &grupo, const QString &cantidad,
                          const QString &producto);

// Office copies of a notice: unless the place is "0", excluded
// (EstaEnListaLugares) or ImprimeModifOffice is off, each office printer
// gets the office slip (port, spooler or drawn). True when every slip went out.
bool EnviaCopiasOffice(App &app, const QString &lugar, QString &grupo, const QString &cantidad,
                       const QString &producto);

// The whole cancellation of the line edit dialog's sent line: records it
// in Anulaciones (printed false, sent true, the family's description) and
// deletes it in one transaction; after the commit tells the operator, sends
// the notices and says "Producto Anulado en cocina . Correctamente", or,
// when a slip failed, kAnulacionNoImpresa.
// Returns true when the line was removed (false: the failure was shown and
// nothing was sent).
bool EnviaAnulacionLinea(App &app, QString &grupo, const QString &familia, qint64 nlinea);

} // namespace tpv
