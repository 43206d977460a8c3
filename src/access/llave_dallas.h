#pragma once

#include "state/secuencia_teclado.h"

#include <QString>

namespace tpv {

class App;

// The key guard that most buttons of the sales screen run first: when
// operators identify with Dallas keys (LlaveDallas) and SecuenciaTeclas
// holds the hidden sequence, it empties SecuenciaTeclas, runs the operator
// button's action (CmdOperador_click) and returns true; the button then
// does nothing else. False otherwise.
bool GuardaLlaveDallas(App &app);

} // namespace tpv
