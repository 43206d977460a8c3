#pragma once

#include "core/totales_documento.h"

namespace tpv {

class App;

// The till's expected cash for the open period and the two ways the cash
// machine is brought in line with it.

// Cash sales ("CON", also the cash part of split payments; type "A" left
// out) + entries − exits of the cash movements whose type is listed in
// TiposMovCaja + cash collections, for till CajaDefecto, in cents.
Centimos CalculaContadoCaja(App &app);

// The opening adjustment of the sales screen's load: while the till has no
// "INICIACAJA" movement in the open period, the operator is asked to book
// the difference between the expected cash and the machine's levels as
// that movement.
void AjustaInicioCajaCajon(App &app);

// The options menu's balancing: the operator puts the shortfall into the
// machine (the surplus put in is paid back at once, and a receipt printed)
// or the machine pays its surplus out. Books no cash movement. Returns
// false when a deposit or payout failed (the menu then offers the stacker
// withdrawal instead of the machine's own menu).
bool EliminaDescuadreCajon(App &app);
bool IngresaDineroCuadre(App &app, Centimos necesario);
void ImprimeEntradaCuadre(App &app, Centimos importe, Centimos alternativo);

} // namespace tpv
