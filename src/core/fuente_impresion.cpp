#include "core/fuente_impresion.h"

#include <QStringList>

#include <mutex>

namespace tpv {

namespace {

void sustitucionesMetricas()
{
    static std::once_flag una;
    std::call_once(una, [] {
        const QString sans = QStringLiteral("Liberation Sans");
        const QString serif = QStringLiteral("Liberation Serif");
        const QString mono = QStringLiteral("Liberation Mono");
        const struct {
            const char *familia;
            const QString &libre;
        } tabla[] = {
            {"Arial", sans},        {"Helvetica", sans}, {"Times New Roman", serif},
            {"Times", serif},       {"Courier New", mono}, {"Courier", mono},
        };
        for (const auto &s : tabla) {
            const QString familia = QString::fromLatin1(s.familia);
            // Qt matches family names without regard to case ("ARIAL" too).
            if (!QFont::substitutes(familia).contains(s.libre))
                QFont::insertSubstitution(familia, s.libre);
        }
    });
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
