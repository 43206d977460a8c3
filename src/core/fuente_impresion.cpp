#include "core/fuente_impresion.h"

#include <QStringList>

namespace tpv {

namespace {

// The free family of each Windows family the layouts name. Checked on every
// call, not once: the substitution table lives with the font database, which
// a new application object may start afresh.
void sustitucionesMetricas()
{
    static const char *const tabla[][2] = {
        {"Arial", "Liberation Sans"},        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},  {"Courier", "Liberation Mono"},
    };
    for (const auto &par : tabla) {
        const QString familia = QString::fromLatin1(par[0]);
        const QString libre = QString::fromLatin1(par[1]);
        // Qt keeps and matches family names without regard to case ("ARIAL" too).
        if (!QFont::substitutes(familia).contains(libre, Qt::CaseInsensitive))
            QFont::insertSubstitution(familia, libre);
    }
}

}  // namespace

QString FamiliaImpresion(const QString &familia)
{
    sustitucionesMetricas();
    const QString nombre = familia.trimmed();
    return nombre.isEmpty() ? QStringLiteral("Arial") : nombre;
}

QFont FuenteImpresion(const QString &familia, double puntos, bool negrita)
{
    QFont f(FamiliaImpresion(familia));
    if (puntos > 0)
        f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

}  // namespace tpv
