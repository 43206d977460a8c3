/*
 * Finds customers for a picker: the trimmed text is searched as a substring of the name, the Dni
 * and both codes, and the rows found come back in name order.
 */
#include "customers/consultas_clientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/patron_like.h"
#include "platform/statement_registry.h"

#include <cmath>

namespace tpv {

QList<ClienteElegible> BuscaClientes(App &app, const QString &texto)
{
    // The typed text is matched literally: its own % and _ are escaped.
    const QString patron = u'%' + LiteralLike(texto.trimmed()) + u'%';
    db::Connection &c = BasePrincipal(app).session();
    db::Recordset rs = c.query(TPV_SQL("SELECT CodInterno, Codigo, Nombre, Dni, Telefono, Direccion, Descuento, Puntos, SaldoActual "
                                       "FROM Clientes WHERE Nombre LIKE ? ESCAPE '!' OR Dni LIKE ? ESCAPE '!' "
                                       "OR CodInterno LIKE ? ESCAPE '!' OR Codigo LIKE ? ESCAPE '!' ORDER BY Nombre"),
                               {patron, patron, patron, patron});
    QList<ClienteElegible> clientes;
    // At most 200 customers come back. The rows are ordered by name, so a broad search loses the
    // end of the alphabet and the caller gets no sign of it; blank text gives the pattern "%%" and
    // lists the first 200.
    for (rs.moveFirst(); !rs.eof() && clientes.size() < 200; rs.moveNext()) {
        ClienteElegible e;
        e.CodInterno = rs.text(QStringLiteral("CodInterno"));
        e.Codigo = rs.text(QStringLiteral("Codigo"));
        e.Nombre = rs.text(QStringLiteral("Nombre"));
        e.Dni = rs.text(QStringLiteral("Dni"));
        e.Telefono = rs.text(QStringLiteral("Telefono"));
        e.Direccion = rs.text(QStringLiteral("Direccion"));
        e.Descuento = rs.isNull(QStringLiteral("Descuento")) ? 0 : rs.number(QStringLiteral("Descuento"));
        // Under the default rounding mode nearbyint takes a half to the even number: 2.5 gives 2
        // and 3.5 gives 4.
        e.Puntos = rs.isNull(QStringLiteral("Puntos")) ? 0 : qint32(std::nearbyint(rs.number(QStringLiteral("Puntos"))));
        e.SaldoActual = rs.isNull(QStringLiteral("SaldoActual")) ? 0 : ACentimos(rs.number(QStringLiteral("SaldoActual")));
        clientes << e;
    }
    return clientes;
}

} // namespace tpv
