#pragma once

namespace tpv {

class App;

// Registers the cash machine and printing steps of the customers' accounts
// (AccionesCuentasClientes) and of the parked orders (CobroCajonPedidos).
void RegistraServiciosCuentas(App &app);

} // namespace tpv
