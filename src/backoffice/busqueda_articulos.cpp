#include "backoffice/busqueda_articulos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

db::Recordset BuscaArticulos(App &app, const QString &texto)
{
    static_assert(kMaximoArticulosBuscados == 200, "the statements below list 200 rows");
    auto &c = BasePrincipal(app);
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return c.execute(TPV_SQL("SELECT Codigo, Descripcion, CodigoFamilia, PVP1 FROM MaestroArticulos "
                                 "ORDER BY Descripcion, Codigo LIMIT 200"));
    const QString contiene = u'%' + t + u'%';
    return c.execute(TPV_SQL("SELECT Codigo, Descripcion, CodigoFamilia, PVP1 FROM MaestroArticulos "
                             "WHERE Codigo LIKE ? OR Descripcion LIKE ? OR DescripcionTactil LIKE ? "
                             "OR CodigoBarras = ? OR CodigoBarras2 = ? OR CodigoBarras3 = ? OR CodigoBarras4 = ? "
                             "OR CodigoBarras5 = ? OR CodigoBarras6 = ? OR CodigoFamilia = ? "
                             "OR CodigoFamilia IN (SELECT Codigo FROM MaestroFamilia WHERE Descripcion LIKE ?) "
                             "ORDER BY Descripcion, Codigo LIMIT 200"),
                     {contiene, contiene, contiene, t, t, t, t, t, t, t, contiene});
}

QList<ArticuloBuscado> ArticulosBuscados(App &app, const QString &texto)
{
    db::Recordset rs = BuscaArticulos(app, texto);
    QList<ArticuloBuscado> articulos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        articulos.append({rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Descripcion")),
                          rs.number(QStringLiteral("PVP1"))});
    return articulos;
}

} // namespace tpv
