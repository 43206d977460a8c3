#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// One payment method as the closings' figures see it: every row of
// FormasPago, by order and description.
struct FormaPagoCierre
{
    QString Codigo;
    QString Descripcion;
    bool CuentaVentas = false;  // its sales count in the sales figures
};

// Whether a method of this print type counts in the sales figures. The
// mark "N" (that letter exactly: a lower-case "n" is a print type of its
// own) and no mark at all (null) keep a method out of every sales figure;
// any other text, an empty one too, counts.
bool CuentaEnVentas(bool tipoNulo, const QString &tipoImpresion);

// Every payment method with its sales mark, in the methods' display order.
// The X and Z reports, their printed, e-mailed and screen forms, the tills'
// state and the closing's detail all read the methods here, so that each
// decides the same for every print type.
QList<FormaPagoCierre> FormasPagoCierre(App &app);

// The methods whose sales count, in the same order.
QList<FormaPagoCierre> FormasPagoContadas(App &app);

} // namespace tpv
