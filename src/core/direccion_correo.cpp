/*
 * Decides whether typed text is one usable e-mail address and cuts semicolon lists into such
 * addresses; check and result share the same trimming, so the text that passed is the text handed
 * back.
 */
#include "core/direccion_correo.h"

namespace tpv {

namespace {

// The control range already covers tab, CR and LF; isSpace adds the Unicode blanks, such as the
// no-break space.
bool caracterProhibido(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSpace() || c == u',' || c == u';' || c == u'#'
           || c == u'<' || c == u'>' || c == u'"' || c == u'(' || c == u')' || c == u'[' || c == u']'
           || c == u'\\';
}

// Blanks around an address go; a line break anywhere stays, to be refused.
QString sinBlancos(const QString &t)
{
    // The kept text is the half-open range from i to j; for nothing but blanks both meet and the
    // result is empty.
    qsizetype i = 0, j = t.size();
    while (i < j && (t.at(i) == u' ' || t.at(i) == u'\t'))
        ++i;
    while (j > i && (t.at(j - 1) == u' ' || t.at(j - 1) == u'\t'))
        --j;
    return t.mid(i, j - i);
}

} // namespace

QString SinBlancosCorreo(const QString &direccion) { return sinBlancos(direccion); }

QString ErrorDireccionCorreo(const QString &direccion)
{
    const QString d = sinBlancos(direccion);
    // Shown with its line breaks made visible: a refused address must not
    // break the notice either.
    QString vista = d.left(80);
    vista.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    const QString mala = QStringLiteral("La dirección email no es válida: ") + vista;
    if (d.isEmpty())
        return QStringLiteral("Falta la dirección de email");
    if (d.size() > 254)
        return mala;
    for (const QChar c : d)
        if (caracterProhibido(c))
            return mala + QStringLiteral(" (no puede llevar espacios, saltos de línea, comas ni signos < >)");
    // indexOf gives -1 without an "@" and 0 with no name before it, so one test refuses both.
    const qsizetype arroba = d.indexOf(u'@');
    if (arroba <= 0 || d.indexOf(u'@', arroba + 1) >= 0)
        return mala;
    const QString dominio = d.mid(arroba + 1);
    if (!dominio.contains(u'.') || dominio.startsWith(u'.') || dominio.endsWith(u'.') || dominio.contains(QStringLiteral(".."))
        || dominio.startsWith(u'-'))
        return mala;
    return {};
}

QStringList LeeDireccionesCorreo(const QString &texto, QString *error)
{
    QStringList out;
    // Splitting comes before checking because ErrorDireccionCorreo refuses ";" itself.
    for (const QString &pieza : texto.split(u';')) {
        if (sinBlancos(pieza).isEmpty())
            continue;
        const QString motivo = ErrorDireccionCorreo(pieza);
        if (!motivo.isEmpty()) {
            if (error)
                *error = motivo;
            // All or nothing: addresses already accepted are dropped too, so a caller never gets
            // half a list.
            return {};
        }
        out << sinBlancos(pieza);
    }
    if (error)
        error->clear();
    return out;
}

} // namespace tpv
