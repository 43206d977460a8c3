#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// A new line modifier typed on the customer prompt (its mode 3): codes run
// from 1 to 999, unique over all the groups.

// The lowest code from 1 to 999 that none of `codigos` (the modifiers held
// in memory) takes, as text; a stored row of that code that memory did not
// know is deleted first. Empty when all 999 are taken. Throws db::DbError.
QString DameCodigoCalificadorLibre(App &app, const QStringList &codigos);

enum class ResultadoNuevoCalificador { Creado, Existe, Lleno };

// Stores the text (trimmed, its first 20 characters) as a modifier of the
// group at the free code, unless the group holds it already in any letter
// case. Throws db::DbError.
ResultadoNuevoCalificador GrabaNuevoCalificador(App &app, const QStringList &codigos, const QString &grupo,
                                                const QString &texto);

} // namespace tpv
