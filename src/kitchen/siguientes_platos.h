#pragma once

#include "state/linea_ticket.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tpv {

class App;
class SuperficiePagina;
struct ImpresoraRemota;

// The next courses and the kitchen claims of the open table (MesaActual):
// lines already sent to the kitchen are chosen with a quantity and each
// preparation place gets a slip (port, spooler, drawn) or, for next
// courses, kitchen-screen rows. The quantity already called as next
// course lives at the head of the description, "{n} text".

// One line of the dialogs: the table's line with the quantity that can be
// called (or claimed) in Cantidad, and the chosen quantity ("0" none).
// CantidadTexto holds the chosen quantity as its row shows it.
struct LineaPlato : LineaTicket {
    LineaPlato() { CantidadTexto = QStringLiteral("0"); }
    QString CantidadElegida = QStringLiteral("0");
    bool Marcada = false;  // the row shows its tick
};

// The lines of the dialog, and whether the table has any line in the
// kitchen at all (RsPlatosEnviados had rows).
struct LineasPlatos {
    bool hayEnviados = false;
    QList<LineaPlato> lineas;
};

// Next courses: the sent lines with a preparation place, kitchen orders
// left out, with the quantity not called yet; lines fully called are left
// out. Claims: kitchen orders included, every line listed with the called
// count (the whole quantity when none was called). Database errors reach
// the caller.
LineasPlatos CargaLineasPlatos(App &app, bool reclamacion);

// Ticks or unticks row `fila` (from 0) as a press on it does. A kind "W"
// line alone does nothing, nor unticking a "P" line alone; an "F" line takes
// its following "W" lines along, and unticking an "M" line its "P" lines.
// A quantity of exactly 1, or an "F" head, is chosen whole; otherwise
// `pideCantidad` is asked with the quantity proposed: nullopt is a cancel
// (the row stays ticked with its chosen quantity), a value above the
// quantity gives the notice kCantidadMayor and leaves the chosen quantity.
// Answers the row the grid's cursor ends on.
inline const QString kCantidadMayor =
    QStringLiteral("La cantidad a traspasar es mayor que la cantidad real del producto");
using PideCantidad = std::function<std::optional<QString>(const LineaPlato &)>;
int MarcaLinea(App &app, QList<LineaPlato> &lineas, int fila, const PideCantidad &pideCantidad);

// The tick-all key: every row ticked with its whole quantity.
void MarcaTodo(QList<LineaPlato> &lineas);

// Some chosen line's place text contains the code (case-sensitive).
bool HayLineasParaLugar(const QList<LineaPlato> &lineas, const QString &codigo);

// Adds each chosen quantity to the line's called count: "{n} text", cut
// to 50 characters, in memory and in the table's line. Database errors
// reach the caller.
void ActualizaContadorEnviados(App &app, QList<LineaPlato> &lineas);

// The text with every occurrence of the code replaced by "####".
QString TachaLugar(const QString &texto, const QString &codigo);

// The sends of "Aceptar": each kitchen printer entry with chosen lines of
// its place gets its slip; next courses also reach the kitchen screen and
// raise the table's kitchen-send counter. A failure ends the run with
// "Error al mandar reenvio a cocina" and the day-log line; ReenvioCocina is
// cleared either way.
void EnviaSiguientesPlatos(App &app, QList<LineaPlato> &lineas);
void EnviaReclamacion(App &app, QList<LineaPlato> &lineas);

// The raw slips on a port (the virtual port when it begins with "LPT", else
// the printer). The next-course slip marks each printed line "ENVIADO". A
// failure is logged ("Error enviando cocina.") and the slip stops; false.
bool ImprimeSiguientesPlatosPuerto(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada);
bool ImprimeReclamacionPuerto(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada);
// The raw claim slip through the spooler to the entry's printer.
bool ImprimeReclamacionTicket(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada);
// The drawn slips, on a page the caller has begun (a place holding
// "OFFICE" draws nothing). The next-course slip sets TamanoCocina to 9 when
// it lies outside 8 to 16; the claim slip strikes the place out of every
// line (TachaLugar).
void DibujaSiguientesPlatos(App &app, SuperficiePagina &pagina, QList<LineaPlato> &lineas,
                            const ImpresoraRemota &entrada, bool reclamacion);
// The same on the current printer object; false when it did not print.
bool ImprimeSiguientesPlatosWindows(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada);
bool ImprimeReclamacionWindows(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada);

// One avisococina row per chosen line of the place (containment): the
// chosen quantity and the text in the description, quantity 0. A row that
// cannot be written is logged ("imprimirCocina pantalla") and skipped.
// True when some row was written.
bool EnviaSiguientesPlatosPantalla(App &app, const QList<LineaPlato> &lineas, const QString &codigo);

} // namespace tpv
