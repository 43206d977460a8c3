#pragma once

#include <QString>

namespace tpv {

class App;

// The open table's total as the sales screen shows it, and the big total
// button shown after a payment.

// The total of the in-memory lines (LineasTicket from 1, their amounts
// Precio, each first rounded to two decimals in place), as the payment
// charges it without a discount (CalculaTotales). When the table's prices
// exclude VAT (its place's IvaIncluido, inverted by the table's
// DesactivaIva) the VAT of each rate is added and the total label is marked
// underlined (EstadoPantallaVentas::LblTotalSubrayado). The flags kept when
// the table was opened or loaded decide without a read; otherwise the
// table's row is read, and when it cannot be, the tables cache decides, a
// table missing from it counting as VAT included.
double DameTotalMesa(App &app, const QString &mesa);

// true shows the big total button FpbTotal (which then owns the customer
// display); false hides it and blanks the customer display with 40 spaces.
void MuestraBotonTotal(App &app, bool mostrar);

} // namespace tpv
