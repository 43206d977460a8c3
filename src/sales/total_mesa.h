#pragma once

#include "core/totales_documento.h"
#include "printing/visor_totales.h"

#include <QString>

namespace tpv {

class App;

// The open table's total as the sales screen shows it, and the big total
// button shown after a payment.

// The total of the in-memory lines (LineasTicket from 1, their amounts
// Precio, each first rounded to whole cents in place), in cents, as the payment
// charges it without a discount (CalculaTotales). When the table's prices
// exclude VAT (its place's IvaIncluido, inverted by the table's
// DesactivaIva) the VAT of each rate is added and the total label is marked
// underlined (EstadoPantallaVentas::LblTotalSubrayado). The flags kept when
// the table was opened or loaded decide without a read; otherwise the
// table's row is read (a lost link waited out and the row read again,
// ReintentaSinConexion), and when it cannot be, the tables cache decides, a
// table missing from it counting as VAT included.
Centimos DameTotalMesa(App &app, const QString &mesa);

// The same total of the in-memory lines as money text ("##,##0.00"), VAT
// added unless `ivaIncluido`: the table's row is not read, the lines are
// not rounded in place and the total label is left as it is.
QString DameTotalTexto(App &app, bool ivaIncluido);

} // namespace tpv
