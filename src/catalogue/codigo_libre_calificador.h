#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

struct GrupoModificadores;

// The lowest code from 1 to 999 that none of the modifier codes holds (each
// read as a whole number), as text; empty when all 999 are taken. A code
// that is not a whole number throws ErrorPrograma.
QString DameCodigoLibreCalificador(const QStringList &codigos);

// The same over every qualifier of the loaded groups.
QString DameCodigoLibreCalificador(const QList<GrupoModificadores> &grupos);

} // namespace tpv
