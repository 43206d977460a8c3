#pragma once

#include <QString>
#include <QTimer>
#include <memory>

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

// Blanks the customer display (the clearing text of 40 asterisks) when a
// display is in use. Failures go to the day log as "BorraVisor" + the error.
void BorraVisor(App &app);

// Shows two texts on the big total button 200 ms later (TotalesPantallaVentas
// FpbTotal: the first, a carriage return, the second); a second call within
// the wait replaces the texts, so only the latest pair is shown.
void EnvioTotales(App &app, const QString &primero, const QString &segundo);

// true shows the big total button FpbTotal (which then owns the customer
// display); false hides it and blanks the customer display with 40 spaces.
void MuestraBotonTotal(App &app, bool mostrar);

// The deferred texts of EnvioTotales and their timer (Timer8).
// Reached through app.state<EnvioTotalesPendiente>().
struct EnvioTotalesPendiente {
    std::unique_ptr<QTimer> Timer8;
    QString Tag;  // the two texts joined by "|"
};

} // namespace tpv
