#pragma once

class QRegion;
class QSize;
class QWidget;

namespace tpv {

// The rounded-rectangle region of a window of that size: the rectangle with
// its four corners cut along circles 25 pixels across.
QRegion RegionRedondeada(const QSize &tamano);

// Gives a screen or a frame rounded corners (RegionRedondeada over its size
// as its mask) and keeps them as it is resized. With `enTwips` its width
// and height are taken as twips and turned into pixels first; Qt measures
// widgets in pixels, so callers pass false.
void RedondeaForm(QWidget &objeto, bool enTwips);

} // namespace tpv
