/*
 * Prepares texts for the receipt printer and the customer display, and splits long ones into
 * parts. ConvierteAcentos and TextoVisor both pass their input through TextoImprimible first, then
 * replace characters by the codes of their own device. The functions share no changing state and
 * return new strings.
 */
#include "printing/texto_impresora.h"

#include "printing/esc_pos.h"

#include <algorithm>

namespace tpv {

QString TextoImprimible(const QString &texto)
{
    // A text without control characters is its own printable form.
    const auto imprimible = [](const QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; };
    if (!texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), imprimible))
        return texto;
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Line breaks, tabs and feeds become one space each, so "A\r\nB" gives two spaces between
        // the letters. Other control characters vanish, ESC among them, so a product name cannot
        // carry a printer command.
        if (u >= 0x20 && u != 0x7F)
            out += c;
        else if (u == u'\r' || u == u'\n' || u == u'\t' || u == 0x0B || u == 0x0C)
            out += u' ';
    }
    return out;
}

QString ConvierteAcentos(const QString &entrada)
{
    const QString texto = TextoImprimible(entrada);
    // The signs a Spanish till prints take their byte in the body's table;
    // "¡" is left as it is (see the header). A text without any (most of a
    // receipt's) is returned as it is.
    static const QString kEspanol = QStringLiteral("ÁÉÍÓÚÜÑáéíóúüñÇç¿ºª€");
    // The cheap ASCII test comes first, so the list is searched only for characters from 0x80 up.
    const auto sinCambio = [](const QChar c) { return c.unicode() < 0x80 || !kEspanol.contains(c); };
    if (!texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), sinCambio))
        return texto;
    if (std::all_of(texto.cbegin(), texto.cend(), [](const QChar c) { return c.isSpace(); })
        || (texto.size() == 40 && std::all_of(texto.cbegin(), texto.cend(), [](const QChar c) { return c == u'*'; })))
        return texto;
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        // Each listed sign is encoded alone in the body's table and its byte put back into the
        // string; the rest is copied untouched.
        if (kEspanol.contains(c))
            out += escpos::byteInText(uchar(escpos::encode(QString(c), escpos::kBodyPage).at(0)));
        else
            out += c;
    }
    return out;
}

QStringList PartesTexto(const QString &texto, int primero, int resto)
{
    QStringList partes;
    QString queda = texto.trimmed();
    int ancho = qMax(primero, 1);
    while (queda.size() > ancho) {
        // The search starts at index ancho, one past the last character that fits, so a word
        // ending exactly at the width stays whole. "uno dos tres" with widths 7 and 4 finds the
        // space at 7 and gives "uno dos" and "tres".
        qsizetype corte = queda.lastIndexOf(u' ', ancho);
        // A word longer than the width is cut in the middle. The cut is thus at least 1, and the
        // loop always advances.
        if (corte <= 0)
            corte = ancho;
        partes << queda.left(corte).trimmed();
        queda = queda.mid(corte).trimmed();
        ancho = qMax(resto, 1);
    }
    // An empty or blank text still gives one empty part, so callers can take the first without
    // checking.
    if (!queda.isEmpty() || partes.isEmpty())
        partes << queda;
    return partes;
}

QString TextoVisor(const QString &entrada)
{
    const QString texto = TextoImprimible(entrada);
    if (texto.trimmed().isEmpty() || texto == QString(40, u'*'))
        return texto;
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'Ñ': out += QChar(165); break;
        case u'ñ': out += QChar(164); break;
        // Capital accented vowels share the code of the small ones: "Á" and "á" both give 160.
        // "Ñ", "Ü" and "Ç" have codes of their own, and a sign not listed, such as "€", passes
        // unchanged.
        case u'á': case u'Á': out += QChar(160); break;
        case u'é': case u'É': out += QChar(130); break;
        case u'í': case u'Í': out += QChar(161); break;
        case u'ó': case u'Ó': out += QChar(162); break;
        case u'ú': case u'Ú': out += QChar(163); break;
        case u'º': out += QChar(167); break;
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
