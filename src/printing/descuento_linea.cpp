/*
 * Splits the description of a discount line into its percentage and the text after it, using the
 * ".DTO." prefix and the first "%".
 */
#include "printing/descuento_linea.h"

#include "platform/vb_format.h"

namespace tpv {

namespace {

bool esLineaDescuento(const QString &texto) { return texto.left(5).toUpper() == QLatin1String(".DTO."); }

} // namespace

QString DameTextoTrasDescuento(const QString &texto)
{
    if (!esLineaDescuento(texto))
        return texto;
    const qsizetype p = texto.indexOf(u'%');
    return (p < 0 ? texto : texto.mid(p + 1)).trimmed();
}

double DamePorcentajeDescuento(const QString &texto)
{
    if (!esLineaDescuento(texto))
        return 0;
    const qsizetype p = texto.indexOf(u'%');
    if (p < 0)
        return 0;
    // ".DTO. 10% ARTICLE" is cut to ".DTO. 10", then to " 10", and gives 10.
    return fmt::parseNumber(texto.left(p).mid(5).trimmed()).value_or(0);
}

} // namespace tpv
