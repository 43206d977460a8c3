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

// Shows on the start form how far the copy into the offline database has
// gone (`hechas` of `total` tables) and repaints it; hides the bar when
// `hechas` reaches `total`.
void MuestraProgresoEmergencias(App &app, int hechas, int total);

// IntervaloCajon from the file "intervalocajon.dat" of the program folder:
// a number above 0 and below 500, taken as whole milliseconds; anything else,
// or no file, leaves it as it was.
void LeeIntervaloCajon(App &app);

} // namespace tpv
