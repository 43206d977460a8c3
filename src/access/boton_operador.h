#pragma once

#include "state/accion_boton_operador.h"

#include <functional>

namespace tpv {

class App;

// Presses the operator key: the kitchen send of the table, the operator
// change and the per-operator parking of the installed action.
void CmdOperador_click(App &app);

} // namespace tpv
