#pragma once

#include "state/estado_inicio.h"

#include <QString>

namespace tpv {

} // namespace tpv
