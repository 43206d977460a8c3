#pragma once

namespace tpv {

class App;
struct FichaArticulo;

// Sale of a draw article (type "Y"): the prize is stated on the promotion
// screen (FrmCambiaCantidadOferta) against the document that won it, and
// given at once as a voucher of its own (a one-line delivery note, printed);
// nothing goes into the open table. The description names the winning
// document when one was picked. A cancel gives nothing. The line entry
// fields are empty afterwards.
void VendeArticuloSorteo(App &app, const FichaArticulo &articulo);

} // namespace tpv
