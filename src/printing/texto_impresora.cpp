#include "printing/texto_impresora.h"

namespace tpv {

QString ConvierteAcentos(const QString &texto)
{
    if (texto.trimmed().isEmpty() || texto == QString(40, u'*'))
        return texto;
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'Ñ': out += QChar(165); break;
        case u'ñ': out += QChar(164); break;
        case u'á': case u'Á': out += QChar(160); break;
        case u'é': case u'É': out += QChar(130); break;
        case u'í': case u'Í': out += QChar(161); break;
        case u'ó': case u'Ó': out += QChar(162); break;
        case u'ú': case u'Ú': out += QChar(163); break;
        case u'º': out += QChar(248); break;
        // Signs the PC437 table has, which would otherwise print as other glyphs.
        case u'ü': out += QChar(129); break;
        case u'Ü': out += QChar(154); break;
        case u'ç': out += QChar(135); break;
        case u'Ç': out += QChar(128); break;
        case u'¿': out += QChar(168); break;
        case u'ª': out += QChar(166); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace tpv
