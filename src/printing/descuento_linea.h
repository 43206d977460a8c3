#pragma once

#include <QString>

namespace tpv {

// Discount lines are described ".DTO. 10% ARTICLE" (the prefix in any
// case): the text after the first "%" (trimmed; any other text comes back
// unchanged), and the percentage (0 when the text is no discount line or
// the percentage is not a number).
QString DameTextoTrasDescuento(const QString &texto);
double DamePorcentajeDescuento(const QString &texto);

} // namespace tpv
