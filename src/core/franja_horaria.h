#pragma once

#include <QString>

namespace tpv {

// Whether the time lies in the window from `desde` to `hasta` (texts such as
// "08:30"); a window whose start is later than its end runs across midnight
// and then excludes its end. Texts that do not read as times compare as text.
bool EstaEnFranjaHoraria(const QString &desde, const QString &hasta, const QString &hora);

} // namespace tpv
