#pragma once

#include <QList>
#include <QString>

namespace tpv {

struct GrupoModificadores;

// The lowest code from 1 to 999 that no qualifier of any of the groups
// holds (each code read as a whole number), as text; empty when all 999 are
// taken. A code that is not a whole number throws ErrorPrograma.
QString DameCodigoLibreCalificador(const QList<GrupoModificadores> &grupos);

} // namespace tpv
