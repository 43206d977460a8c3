/*
 * Copies the stored lines of one table into ticket lines for the partial-payment picker. The rows
 * come from DameLineasMesa and are converted in the order it returns them; nothing here sorts,
 * filters or writes back.
 */
#include "payment/lineas_cobro_parcial.h"

#include "core/app.h"
#include "core/lineas_mesa.h"

namespace tpv {

QList<LineaTicket> LineasMesaCobroParcial(App &app, const QString &mesa)
{
    QList<LineaTicket> lineas;
    db::Recordset rs = DameLineasMesa(app, mesa);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaTicket l;
        // Nlinea and TipoArticulo are the texts cleaned of outer blanks; Descripcion, Codigo,
        // CodigoFamilia and Operador keep whatever the row holds, blanks included.
        l.Nlinea = rs.text(QStringLiteral("nlinea")).trimmed();
        l.Descripcion = rs.text(QStringLiteral("Descripcion"));
        l.Cantidad = rs.number(QStringLiteral("Cantidad"));
        l.Precio = rs.number(QStringLiteral("Precio"));
        l.Punitario = rs.number(QStringLiteral("Punitario"));
        l.Codigo = rs.text(QStringLiteral("Codigo"));
        l.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
        l.Operador = rs.text(QStringLiteral("Operador"));
        // A stored " a " arrives as "A", so readers can compare it against capitals.
        l.TipoArticulo = rs.text(QStringLiteral("TipoArticulo")).trimmed().toUpper();
        l.IvaArticulo = rs.number(QStringLiteral("IvaArticulo"));
        l.Puntos = qint32(rs.number(QStringLiteral("Puntos")));
        // A shop's qualifier goes with the line to its document.
        l.Calificador5 = short(rs.integer(QStringLiteral("Calificador5")));
        lineas << l;
    }
    return lineas;
}

} // namespace tpv
