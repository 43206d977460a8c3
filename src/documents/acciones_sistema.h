#pragma once

class QWidget;

namespace tpv {

class App;

// The system buttons of the options screen: they act on the till and its
// companion programs rather than on the sale, and never end the screen.

// "Reiniciar impresora OPOS": when the QR program "qr/qr" of the program
// folder is installed and not running, its stop marker "qr/muere.qr" is
// removed and it is started again; then, in every case, the kitchen and
// remote printers are loaded again from the local settings. Each step runs
// even when an earlier one failed (logged).
void ReiniciaImpresoraOpos(App &app);

// "Reiniciar Dadiva": with online delivery orders on, the connector this
// till started is stopped; after `esperaMs` the connector
// "ConectorDadiva/Conectordadiva" of the program folder is started when
// installed, and after `esperaMs` again the timed notice "Proceso
// realizado" is shown.
void ReiniciaConectorDadiva(App &app, int esperaMs = 2000);

// The minimise button (right C_MINIMIZA): the window of `pantalla` (the
// sales screen under the options) is minimised. False when the right was
// refused and nothing changed.
bool MinimizaPrograma(App &app, QWidget *pantalla);

} // namespace tpv
