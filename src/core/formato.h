#pragma once

#include <QString>

namespace tpv {

// The text left-padded with zeros to 13 characters (a longer text keeps its
// last 13), as document numbers are written.
QString RellenaCeros(const QString &texto);
// The value rounded to two decimals, half away from zero.
double RedondeaDosDecimales(double valor);

} // namespace tpv
