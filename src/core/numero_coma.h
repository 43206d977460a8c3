#pragma once

#include <QString>

namespace tpv {

// A number as the till writes it into a text: up to 15 significant digits,
// a decimal comma and no grouping ("2,5", "-0,25", "3"), whatever the
// machine's locale.
QString TextoNumeroComa(double x);

} // namespace tpv
