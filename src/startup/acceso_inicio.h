#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace tpv {

class App;
class FrmInicio;

// The start form's side of the login. Reached through app.state<EstadoAccesoInicio>().
// (The sales screen's hand-shake VentasMostrada is EstadoPantallaVentas's.)
struct EstadoAccesoInicio {
    ~EstadoAccesoInicio();
    // Typed codes the start form refused since it was loaded; never reset.
    short IntentosInicio = 0;
    // The sales screen opened by the login.
    QPointer<QWidget> PantallaVentas;
    // The rank word the login dialog handed back (written, never read).
    QString txtClaveHuella;
    // When set, AbrePantallaVentas calls this in place of opening the
    // sales screen (tests).
    std::function<void(App &)> AbreVentas;
};

// The access level of a refused typed code; it stays until an entry is accepted.
inline constexpr quint8 kNivelRechazado = 10;

// The master code: a ten-digit code kept in the machine settings store
// (ZeltRestaurantes / ValoresDefecto / CodigoMaestro), empty by default. Any
// other stored value counts as no master code.
QString DameCodigoMaestro(App &app);

// The last step of the start-up: reloads the operators, hides the start
// form's support button, shows the login dialog (the fingerprint form in
// fingerprint mode) and then judges the entry with ValidaAccesoInicio. Only
// an entry the dialog accepted is handed on; a dialog closed any other way
// leaves the start form's keypad waiting. A failure switches the
// fingerprint login off for this run and leaves the keypad as the way in.
// Also connects the start form's keypad (once).
void MuestraDialogoAcceso(App &app, FrmInicio &form);

// Judges an entry and, when it is accepted, enters the system. `marca` is
// "HUELLA" or "huella" after the login dialog accepted somebody (level 0),
// empty for a code typed on the start form: the master code (level 0), or a
// user code of the user-groups cache (DameNivelAcceso). The database
// preparation runs first, whatever the code. The eighth refused typed code
// hands over to the shutdown screen. Entering: the keypad hides, this till's
// counters are made sure of, the sales screen opens and the start form waits
// until it is shown, then closes. Each step's failure is logged and the
// next one runs; the typed code itself is never logged.
void ValidaAccesoInicio(App &app, FrmInicio &form, const QString &marca);

// The first-run creations once somebody entered: the refund cash-movement
// type of a desktop till, this till's counters and its till row. A link lost
// under them goes to the start-up's guarded retry (ReintentaEnlaceSinVenta):
// reconnected without a word, or one message with the ways out.
void CreacionesTrasAcceso(App &app);

// The start form's key group: 0 accept, 1 delete the last character, 2 the
// exit key (exit dialog, then the shutdown screen or the end of the
// program), 3 a dash. The login dialog's exit key calls it with 2.
void Aceptarr_Click(App &app, FrmInicio &form, short Index);
// A digit key of the start form: appends the digit.
void Numeros_Click(App &app, FrmInicio &form, short Index);

// Opens the sales screen without waiting (or calls EstadoAccesoInicio::AbreVentas).
void AbrePantallaVentas(App &app);

} // namespace tpv
