#pragma once

#include <QString>

namespace tpv {

class App;

// The totals the sales screen shows the customer: its total label LblTotal
// and the big total button FpbTotal that covers the sales area after a
// payment. The sales screen keeps these in step with its controls.
// Reached through app.state<TotalesPantallaVentas>().
struct TotalesPantallaVentas {
    QString LblTotal;              // caption of the total label
    bool FpbTotalVisible = false;  // the big total button is shown
    QString FpbTotal;              // its caption (one or two lines, CR between)
};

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
