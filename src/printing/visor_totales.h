#pragma once

#include "state/totales_pantalla_ventas.h"

#include <QString>

namespace tpv {

class App;

// The 40-column customer-display line of two texts: with a blank second
// text, the first text padded with blanks to 40; otherwise the second text
// (accents converted for the display) at the right of a 20-column field,
// then the first text at the right of another. A text longer than 20 is
// neither padded nor cut here.
QString LineaVisorTotales(const QString &primero, const QString &segundo);

// Writes the running total to the customer display, cleared first, while
// the big total button is hidden and a display is in use (VisorActivo).
// Failures go to the day log as "Imprime visor totales" + the error.
void ImprimeVisorTotales(App &app, const QString &primero, const QString &segundo);

// Sets the big total button's caption and, with a display in use, writes
// the two texts to it (not cleared first). Failures go to the day log as
// "ImprimeMensajeTotales" + the error.
void ImprimeMensajeTotales(App &app, const QString &caption, const QString &primero, const QString &segundo);

} // namespace tpv
