#pragma once

namespace tpv {

class App;
class FrmVentasTactilSuper;

// The drawer control of the sales screen (CajonControl, local setting
// CAJON_CONTROL "S"): while on, TmrEstadoCajon reads the drawer's state
// every 250 ms; an open drawer covers the sales area with
// "*** CERRAR CAJÓN ***" until it is closed again, and Label9 shows "?",
// "C" or "A". SonicClickUltra2 ("Desactivar control apertura cajon") lets
// an administrator or advanced user switch the control off for the session.
//
// Creates the widgets (hidden) and connects them; called once with the
// screen's keys.
void ConectaControlCajon(App &app, FrmVentasTactilSuper &pantalla);

// At the screen's load, for an OPOS drawer: with the control on, removes an
// open request left in the drawer's trigger folder, lays the overlay over the central frame,
// shows the switch-off key and starts the monitor.
void ArrancaControlCajon(App &app, FrmVentasTactilSuper &pantalla);

// One tick of the monitor.
void TmrEstadoCajon_Timer(App &app, FrmVentasTactilSuper &pantalla);

// The switch-off key: the credential of a privileged user, then the
// question; on "yes" the audit row "*** DESACTIVA CONTROL cajon", the
// overlay hidden and the monitor stopped.
void SonicClickUltra2_Click(App &app, FrmVentasTactilSuper &pantalla);

// The audit row of the drawer control switched off, in Anulaciones. A
// failure shows "Fallo al guardar desactiva cajon" and answers false.
bool GrabaDesactivaControlCajon(App &app);

} // namespace tpv
