#pragma once

namespace tpv {

class App;
struct FichaArticulo;

// Sale of a draw article (type "Y") at an amount asked on the keypad
// ("Introduzca el Precio"; a cancel sells nothing). The draw is meant to be
// issued at once as a one-line document of its own; until draw documents
// can be issued, the sale is kept as a line of the open table at that
// amount, so that it is charged and recorded with the table. The line
// entry fields are empty afterwards.
void VendeArticuloSorteo(App &app, const FichaArticulo &articulo);

} // namespace tpv
