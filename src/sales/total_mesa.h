#pragma once

#include <QString>

namespace tpv {

class App;

// The open table's total as the sales screen shows it, and the big total
// button. (The payment entry builds these further.)

// The total of the in-memory lines (LineasTicket from 1, their amounts
// Precio). When the table's service place shows prices without VAT
// (IvaIncluido off in the tables cache) each line's VAT is added, rounded
// to two decimals, and the total label is marked underlined
// (EstadoPantallaVentas::LblTotalSubrayado). A table missing from the cache
// counts as VAT included.
double DameTotalMesa(App &app, const QString &mesa);

// true shows the big total button FpbTotal (which then owns the customer
// display); false hides it and blanks the customer display with 40 spaces.
void MuestraBotonTotal(App &app, bool mostrar);

} // namespace tpv
