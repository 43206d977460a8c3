#pragma once

#include <QString>

namespace tpv {

// The keys typed on the touch bars of the table plan and the sales screen.
// A Dallas-key reader types like a keyboard, so an operator key shows up
// here. Reached through app.state<SecuenciaTeclado>().
struct SecuenciaTeclado {
    QString SecuenciaTeclas;
};

} // namespace tpv
