#pragma once

#include <QString>

namespace tpv {

// True when one character of the text equals the letter (exact comparison);
// false for an empty text.
bool ContieneLetra(const QString &letra, const QString &texto);

} // namespace tpv
