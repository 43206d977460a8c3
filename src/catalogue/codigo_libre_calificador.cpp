/*
 * Collects the codes of all the groups into a set, then returns the first number from 1 upwards
 * that is missing from it.
 */
#include "catalogue/codigo_libre_calificador.h"

#include "core/error_programa.h"
#include "catalogue/grupos_modificadores.h"

#include <QSet>

namespace tpv {

QString DameCodigoLibreCalificador(const QList<GrupoModificadores> &grupos)
{
    QSet<int> usados;
    for (const GrupoModificadores &g : grupos) {
        for (const CalificadorDeGrupo &q : g.Calificadores) {
            bool ok = false;
            const int n = q.Codigo.trimmed().toInt(&ok);
            if (!ok)
                throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("Tipos no coinciden"));
            usados.insert(n);
        }
    }
    // With 1, 2 and 4 in use the result is "3"; codes outside this range are collected but block
    // nothing.
    for (int n = 1; n <= 999; ++n)
        if (!usados.contains(n))
            return QString::number(n);
    return QString();
}

} // namespace tpv
