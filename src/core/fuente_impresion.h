#pragma once

#include <QFont>
#include <QString>

namespace tpv {

// The one place that chooses the font a printout draws and measures with.
// Layouts name Windows families ("Arial", "Times New Roman", "Courier New");
// each of them is drawn with its metric-compatible free family (Liberation,
// installed with the program), so widths and right-aligned amounts do not
// depend on which family the machine's fontconfig answers for the name. Any
// other name is taken as given; an empty name is the house family, "Arial".
// FamiliaImpresion returns the name to put in a QFont (the name asked for:
// the choice is a font substitution, so the font still reports that name).
QString FamiliaImpresion(const QString &familia = QString());
// A font of that family, at `puntos` points when above 0, bold or not.
QFont FuenteImpresion(const QString &familia = QString(), double puntos = 0, bool negrita = false);

}  // namespace tpv
