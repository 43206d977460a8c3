#pragma once

#include "state/accion_boton_operador.h"

#include <functional>

namespace tpv {

class App;

// Presses the operator key: the kitchen send of the table, the operator
// change and the per-operator parking of the installed action.
void CmdOperador_click(App &app);

// The plain operator prompt: the chosen operator becomes the current one,
// nothing else changes (no name, picture, table or kitchen send). Leaving
// the prompt without a choice keeps the current operator.
void PideOperador(App &app);

} // namespace tpv
