/*
 * Reads customers from the main database and turns each row into the text cells of a grid. The two
 * public functions differ only in their WHERE clause: both add a fixed ORDER BY from clausulaOrden
 * and pass the result through filasClientes, which builds the cells with filaCliente. Search text
 * reaches the statement as bound values, while the pieces inserted into the SQL are constants from
 * this code.
 */
#include "customers/lista_clientes.h"

#include "core/base_principal.h"
#include "core/patron_like.h"
#include "core/formato.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// The default replaces a null only; an empty text in the column stays empty.
QString celda(const db::Recordset &rs, const char *columna, const QString &defecto = QString())
{
    const QString c = QLatin1String(columna);
    return rs.isNull(c) ? defecto : rs.text(c);
}

// A null number is shown as "0", so the numeric columns never have a blank cell.
QString numero(const db::Recordset &rs, const char *columna)
{
    const QString c = QLatin1String(columna);
    return rs.isNull(c) ? QStringLiteral("0") : TextoNumero(rs.number(c));
}

} // namespace

namespace {

// The grid cells of one customer row.
QStringList filaCliente(const db::Recordset &rs)
{
    // The order is a contract with the grid, which finds cells by position; a new cell in the
    // middle would shift those after it. Address and town share one cell, so "Mayor 3" and
    // "Toledo" become "Mayor 3.Toledo". A null surcharge reads as "NO".
    return QStringList{celda(rs, "Dni"),
                       celda(rs, "Nombre"),
                       celda(rs, "Direccion") + u'.' + celda(rs, "Poblacion"),
                       celda(rs, "Telefono", QStringLiteral(" ")),
                       numero(rs, "Descuento"),
                       celda(rs, "Codigo"),
                       celda(rs, "CodInterno"),
                       numero(rs, "Puntos"),
                       celda(rs, "Observaciones", QStringLiteral("Sin Observaciones")),
                       numero(rs, "SaldoActual"),
                       !rs.isNull(QStringLiteral("RecargoEquivalencia")) && rs.yes(QStringLiteral("RecargoEquivalencia"))
                           ? QStringLiteral("SI")
                           : QStringLiteral("NO")};
}

QList<QStringList> filasClientes(db::Recordset rs)
{
    QList<QStringList> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        filas << filaCliente(rs);
    return filas;
}

// The sort number only selects one of these constants, so it can't put other text into the
// statement. The leading space separates the clause from the condition before it.
QString clausulaOrden(int orden)
{
    switch (orden) {
    case 0: return QStringLiteral(" ORDER BY Nombre");
    case 1: return QStringLiteral(" ORDER BY Telefono");
    case 2: return QStringLiteral(" ORDER BY Poblacion");
    case 3: return QStringLiteral(" ORDER BY Codigo");
    case 4: return QStringLiteral(" ORDER BY Dni");
    default: return QString();
    }
}

} // namespace

QList<QStringList> ListaClientesCompleta(App &app, int orden)
{
    db::Connection &c = SesionPrincipal(app);
    return filasClientes(c.query(TPV_SQL_PLANTILLA("SELECT * FROM Clientes WHERE CodInterno <> '9999-999'%1", " ORDER BY Nombre")
                                     .arg(clausulaOrden(orden))));
}

QList<QStringList> ListaClientesElegibles(App &app, const QString &texto, int orden)
{
    db::Connection &c = SesionPrincipal(app);
    // With no search text both stay empty, which keeps the count of markers and of bound values
    // equal at zero.
    QString filtro;
    QVariantList valores;
    if (!texto.isEmpty()) {
        // The text is bound, never written into the statement; LIKE's own
        // wildcards in it are matched as they stand.
        const QString patron = u'%' + LiteralLike(texto) + u'%';
        // The parentheses keep the OR list together; without them a match on a later column would
        // let the excluded customers back in. The card code is compared whole, the other columns
        // by containment.
        filtro = QStringLiteral(" AND (Telefono LIKE ? ESCAPE '!' OR Nombre LIKE ? ESCAPE '!' OR Codigo = ? "
                                "OR NombreComercial LIKE ? ESCAPE '!' OR Direccion LIKE ? ESCAPE '!' "
                                "OR Poblacion LIKE ? ESCAPE '!' OR Dni LIKE ? ESCAPE '!')");
        // One value per marker, in the order of the clause: the third is the plain text for
        // Codigo, the other six are the pattern. Adding or moving a column means changing both
        // lists.
        valores = {patron, patron, texto, patron, patron, patron, patron};
    }
    // Every customer but the sundry one and the temporary ones; a customer
    // with no fax at all is listed too, never hidden by the comparison.
    return filasClientes(
        c.query(TPV_SQL_PLANTILLA("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' AND COALESCE(Fax, '') <> 'TEMPORAL'%1%2",
                                  " AND (Nombre LIKE 'a' OR Codigo = 'a')| ORDER BY Nombre")
                    .arg(filtro, clausulaOrden(orden)),
                valores));
}

} // namespace tpv
