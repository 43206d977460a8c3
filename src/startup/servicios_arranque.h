#pragma once

#include <QImage>
#include <QString>

namespace tpv {

class App;

// What the start form frmInicio shows while the till starts, kept until the
// form itself exists to show it. Reached through app.state<PantallaInicio>().
struct PantallaInicio {
    // Picture of the start screen's picture box (local key FOTO_LOCAL).
    QImage ImagenResta;
};

// Sets the start form's status text (EstadoInicio::EstadoArranque) and
// shows it on the start form's status line at once.
void MuestraEstadoArranque(App &app, const QString &texto);

// Copies a picture folder with everything in it (CopiaCarpetaImagenes),
// showing "copiando imagenes" as the start-up status meanwhile. A missing
// source is logged "no se puede copiar " + the source; a copy that fails
// logs its reason first. Always gives an empty text; never throws.
QString CopiaImagenes(App &app, const QString &origen, const QString &destino);

// Shows on the start form how far the copy into the offline database has
// gone (`hechas` of `total` tables) and repaints it; hides the bar when
// `hechas` reaches `total`.
void MuestraProgresoEmergencias(App &app, int hechas, int total);

// Shows on the start form the rows of the table being copied into the
// offline database: the second bar at `fila` of `filas` + 1 and the status
// line "<tabla> <fila>/<filas>" (the table's name alone before its first
// row); past `filas` it hides the bar and leaves the status line. Repaints only when the
// bar moves a visible step, so a long table is not slowed by it.
void MuestraFilasEmergencias(App &app, const QString &tabla, int fila, int filas);

// IntervaloCajon from the file "intervalocajon.dat" of the program folder:
// a number above 0 and below 500, taken as whole milliseconds; anything else,
// or no file, leaves it as it was.
void LeeIntervaloCajon(App &app);

} // namespace tpv
