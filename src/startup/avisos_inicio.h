#pragma once

#include "core/error_programa.h"

#include <QString>
#include <stdexcept>

namespace tpv {

// Messages of the start-up and the way it ends the program.

// Line break inside the start-up messages: a carriage return alone.
inline constexpr char16_t kSaltoLinea = u'\r';

} // namespace tpv
