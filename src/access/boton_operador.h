#pragma once

#include "state/accion_boton_operador.h"

#include <functional>

namespace tpv {

class App;

// Presses the operator key: runs the installed action; nothing before the
// sales screen has installed one.
void CmdOperador_click(App &app);

} // namespace tpv
