#pragma once

#include <QString>

namespace tpv {

class App;

// The keys typed on the touch bars of the table plan and the sales screen.
// A Dallas-key reader types like a keyboard, so an operator key shows up
// here. Reached through app.state<SecuenciaTeclado>().
struct SecuenciaTeclado {
    QString SecuenciaTeclas;
};

// The key guard that most buttons of the sales screen run first: when
// operators identify with Dallas keys (LlaveDallas) and SecuenciaTeclas
// holds the hidden sequence, it empties SecuenciaTeclas, runs the operator
// button's action (CmdOperador_click) and returns true; the button then
// does nothing else. False otherwise.
bool GuardaLlaveDallas(App &app);

} // namespace tpv
