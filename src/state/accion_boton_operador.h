#pragma once

#include <functional>

namespace tpv {

class App;

// The operator key CmdOperador of the sales screen: it asks for the
// operator, shows the operator's photo and name, switches or reopens the
// current table for that operator and stores the operator on the table.
// The sales screen installs that action here when it loads.
// Reached through app.state<BotonOperador>().
struct BotonOperador {
    std::function<void(App &)> Accion;
};

} // namespace tpv
