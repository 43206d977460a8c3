#pragma once

class QRegion;
class QSize;
class QWidget;

namespace tpv {

// The rounded-rectangle region of a window of that size: the rectangle with
// its four corners cut along circles `diametro` pixels across (at most the
// window's shorter side; below 2 the plain rectangle).
QRegion RegionRedondeada(const QSize &tamano, int diametro = 25);

// Gives a screen or a frame rounded corners (RegionRedondeada over its size
// as its mask) and keeps them as it is resized. With `enTwips` its width
// and height are taken as twips and turned into pixels first; Qt measures
// widgets in pixels, so callers pass false.
void RedondeaForm(QWidget &objeto, bool enTwips);

// Gives a window rounded corners `esquina` pixels across (RegionRedondeada
// over its size in pixels as its mask), kept as it is resized.
void RedondeaFormulario(QWidget &ventana, int esquina);

} // namespace tpv
