#pragma once

#include "core/error_programa.h"

#include <QString>
#include <stdexcept>

namespace tpv {

class App;

// Messages of the start-up and the way it ends the program.

// Line break inside the start-up messages: a carriage return alone.
inline constexpr char16_t kSaltoLinea = u'\r';

// Notice (TipoMensaje 1) through MuestraMensaje; an important notice has
// the header, the alert and the countdown of FrmMensaje.
void AvisoInicio(App &app, const QString &texto, bool importante = false);
// Yes/no question (TipoMensaje 2); true when the user answers "Aceptar".
bool PreguntaInicio(App &app, const QString &texto, bool importante = false);

} // namespace tpv
