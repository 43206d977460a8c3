#pragma once

#include "core/error_programa.h"

namespace tpv {

// The error of an index outside its array or list: number 9,
// "Subíndice fuera del intervalo".
inline ErrorPrograma SubindiceFueraDeIntervalo()
{
    return ErrorPrograma(9, QStringLiteral("Subíndice fuera del intervalo"));
}

} // namespace tpv
