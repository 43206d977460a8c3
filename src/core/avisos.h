#pragma once

#include <QString>

namespace tpv {

class App;

// The shapes in which the program speaks to the user, over MuestraMensaje
// and frmmensajetiemposhow (core/mensajes.h), so scripted dialogs answer them
// in tests. Each puts the normal mouse pointer back first.

// A notice (TipoMensaje 1) with the text; returns when it has been closed.
// With segundos, "Aceptar" presses itself after that many seconds.
void Aviso(App &app, const QString &texto, short segundos = 0);
// A notice with the header, the alert and the countdown of an important message.
void AvisoImportante(App &app, const QString &texto);
// The system's own message box with the information icon, the title and an
// "OK" button; without the screens installed, a notice with the text.
void CajaInformacion(App &app, const QString &titulo, const QString &texto);
// The same box with the warning icon.
void CajaAdvertencia(App &app, const QString &titulo, const QString &texto);
// A yes/no question (TipoMensaje 2); true when answered yes. An important
// question shows the header and the countdown before its buttons.
bool Pregunta(App &app, const QString &texto, bool importante = false);
// The self-closing notice with the text; MasTiempo is left as it stands.
void AvisoTemporal(App &app, const QString &texto);
// The same with MasTiempo set first: true keeps it 50 times longer.
void AvisoTemporal(App &app, const QString &texto, bool masTiempo);

} // namespace tpv
