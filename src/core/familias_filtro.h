#pragma once

#include <QString>
#include <QVariantList>

namespace tpv {

class App;

// The family hierarchy (MaestroFamilia.Padre names the parent family) and
// the print groups of the documents.

// The codes of the families whose parent is `familia`, joined by "," in the
// database's order; the family itself when it has none or the look-up
// fails.
QString DameSubfamilias(App &app, const QString &familia);

// A list of family codes ("," between them, nothing trimmed) with each code
// replaced, in order, by the families below it that have no sub-families.
// Empty places at the start vanish; later ones stay. A family reached again
// below itself (links that form a cycle) is not expanded a second time, so
// the expansion always ends.
QString ExpandeFamilias(App &app, const QString &lista);

// The condition that selects sales lines (column codigofamilia) of the
// families of `lista` once expanded; `lista` becomes the expansion. The
// text begins with a blank, starts with AND unless `primera`, and holds one
// "?" per code, whose values are appended to `valores` in order: one code
// gives "codigofamilia = ?", several the parenthesised OR of the equalities.
QString DameFiltroSqlFamilias(App &app, QString &lista, bool primera, QVariantList &valores);

// The print group a family's touch text names: the digit 1 to 5 right
// after the text's first "#" ("PAN#2" is group 2); 0 for a text without
// "#", or with anything else after it.
int GrupoImpresionFamilia(App &app, const QString &familia);

} // namespace tpv
