#pragma once

#include "catalogue/grupos_modificadores.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// A new line modifier typed on the customer prompt (its mode 3): codes run
// from 1 to 999, unique over all the groups.

// The free code of DameCodigoLibreCalificador over `grupos` (the modifier
// groups held in memory); a stored row of that code that memory did not
// know is deleted first. Empty when all 999 are taken. Throws db::DbError,
// and ErrorPrograma for a code that is no whole number.
QString DameCodigoCalificadorLibre(App &app, const QList<GrupoModificadores> &grupos);

enum class ResultadoNuevoCalificador { Creado, Existe, Lleno };

// Stores the text (trimmed, its first 20 characters) as a modifier of the
// group at the free code, unless the group holds it already in any letter
// case. Throws db::DbError or ErrorPrograma.
ResultadoNuevoCalificador GrabaNuevoCalificador(App &app, const QList<GrupoModificadores> &grupos,
                                                const QString &grupo, const QString &texto);

} // namespace tpv
