#pragma once

#include <QFont>
#include <QRect>
#include <QSizeF>

class QWidget;

namespace tpv::ui {

// A frame laid out in design pixels and fitted to its window by one scale,
// applied when the window is sized: every control placed on the frame (and
// on the plain frames and panels inside it) takes its design rectangle times
// the scale as its real geometry, and every letter set on them its design
// size times the smaller of the two factors (a little less below 1). The controls are then ordinary
// widgets at their real size, so a change repaints only the control that
// changed.
//
// The layout rules keep working in design pixels: they place and read
// controls through ColocaDiseno/RectDiseno and set letters through
// PonLetraDiseno/LetraDiseno. A geometry or letter set directly (not through
// these) is taken as a design value the next time the scale is applied.
void EscalaDiseno(QWidget &marco, double x, double y);

// The design rectangle of a control under a scaled frame (its geometry when
// no frame above it is scaled).
QRect RectDiseno(const QWidget &w);
void ColocaDiseno(QWidget &w, const QRect &diseno);
inline void MueveDiseno(QWidget &w, int x, int y)
{
    QRect r = RectDiseno(w);
    r.moveTo(x, y);
    ColocaDiseno(w, r);
}

// The letter of a control at its design size, and setting one.
QFont LetraDiseno(const QWidget &w);
void PonLetraDiseno(QWidget &w, const QFont &letra);

// A letter of `puntos` design points (bold when asked) on `w`.
void AgrandaLetraDiseno(QWidget &w, int puntos, bool negrita = false);

// The factor letters are drawn at under `w`'s scaled frame (1 when none),
// and the frame's two factors.
double EscalaLetra(const QWidget &w);
QSizeF EscalaDe(const QWidget &w);

} // namespace tpv::ui
