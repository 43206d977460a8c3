#pragma once

namespace tpv {

class App;

// Removes the kitchen-order lines (kind "I") from LineasTicket; true when
// there were any, false (and nothing changed) otherwise.
bool QuitaAvisosCocina(App &app);
// Rebuilds LineasTicket without its kind "I" lines, keeping the others' order.
void QuitaLineasTipoI(App &app);

} // namespace tpv
