#include "core/patron_like.h"

namespace tpv {

QString LiteralLike(const QString &texto)
{
    QString patron;
    patron.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'!' || c == u'%' || c == u'_')
            patron += u'!';
        patron += c;
    }
    return patron;
}

} // namespace tpv
