#pragma once

namespace tpv {

class App;

// An online-order connector is installed: the folder "ConectorDadiva/input"
// or else "ConectorWooCommerce" exists in the program folder. False on any
// error.
bool HayConectorPedidos(App &app);

} // namespace tpv
