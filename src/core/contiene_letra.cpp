/*
 * Compares each character with the whole letter string, so an empty or two-character letter never
 * matches.
 */
#include "core/contiene_letra.h"

namespace tpv {

bool ContieneLetra(const QString &letra, const QString &texto)
{
    for (const QChar c : texto)
        if (letra == QString(c))
            return true;
    return false;
}

} // namespace tpv
