#pragma once

#include <QtGlobal>

namespace tpv {

// Money counted exactly: whole cents (core/totales_documento.h converts to
// and from euros and text).
using Centimos = qint64;

} // namespace tpv
