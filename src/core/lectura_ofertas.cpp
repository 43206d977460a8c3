/*
 * Copies the current row of an offers query into an Oferta, field by field and by column name, so
 * the order of the columns in the query does not matter. The row position is not moved; the caller
 * steps through the rows and calls it for each.
 */
#include "core/lectura_ofertas.h"

#include "platform/recordset.h"

namespace tpv {

Oferta LeeOferta(const db::Recordset &rs)
{
    Oferta o;
    o.Articulo = rs.text(QStringLiteral("Articulo"));
    o.Descripcion = rs.text(QStringLiteral("Descripcion"));
    o.Dias = rs.text(QStringLiteral("Dias"));
    o.DiasFijos = rs.text(QStringLiteral("DiasFijos"));
    o.DTo = rs.number(QStringLiteral("DTo"));
    o.dtofamilia = rs.yes(QStringLiteral("dtofamilia"));
    o.Familia = rs.text(QStringLiteral("Familia"));
    o.HoraFin = rs.text(QStringLiteral("HoraFin"));
    o.HoraInicio = rs.text(QStringLiteral("HoraInicio"));
    o.Norden = rs.text(QStringLiteral("Norden"));
    o.Tipo = rs.text(QStringLiteral("Tipo"));
    o.SinLimiteHora = rs.yes(QStringLiteral("SinLimiteHora"));
    o.SoloClientes = rs.yes(QStringLiteral("SoloClientes"));
    return o;
}

} // namespace tpv
