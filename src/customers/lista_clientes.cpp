#include "customers/lista_clientes.h"

#include "core/base_principal.h"
#include "core/formato.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

QString celda(const db::Recordset &rs, const char *columna, const QString &defecto = QString())
{
    const QString c = QLatin1String(columna);
    return rs.isNull(c) ? defecto : rs.text(c);
}

QString numero(const db::Recordset &rs, const char *columna)
{
    const QString c = QLatin1String(columna);
    return rs.isNull(c) ? QStringLiteral("0") : TextoNumero(rs.number(c));
}

} // namespace

QList<QStringList> ListaClientesCompleta(App &app, int orden)
{
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs = [&] {
        switch (orden) {
        case 0: return c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' ORDER BY Nombre"));
        case 1: return c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' ORDER BY Telefono"));
        case 2: return c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' ORDER BY Poblacion"));
        case 3: return c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' ORDER BY Codigo"));
        case 4: return c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' ORDER BY Dni"));
        default: return c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999'"));
        }
    }();
    QList<QStringList> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        filas << QStringList{celda(rs, "Dni"),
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
    return filas;
}

} // namespace tpv
