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

// IntervaloCajon from the file "intervalocajon.dat" of the program folder:
// a number above 0 and below 500, taken as whole milliseconds; anything else,
// or no file, leaves it as it was.
void LeeIntervaloCajon(App &app);

} // namespace tpv
