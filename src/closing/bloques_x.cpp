/*
 * Passes an amount through two formatters, the second given the till.
 */
#include "closing/bloques_x.h"

#include "core/formato.h"

namespace tpv {

QString BloquesX::T(double x) const { return FormateaTextoDosDecimales(app, FormateaDosDecimales(x)); }

} // namespace tpv
