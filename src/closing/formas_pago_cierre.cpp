#include "closing/formas_pago_cierre.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

bool CuentaEnVentas(bool tipoNulo, const QString &tipoImpresion)
{
    // Compared here, never in SQL: the column compares without case on
    // both engines, and "n" must not read as "N".
    return !tipoNulo && tipoImpresion != u"N";
}

QList<FormaPagoCierre> FormasPagoCierre(App &app)
{
    QList<FormaPagoCierre> formas;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago ORDER BY orden,descripcion"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        formas.append({rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("descripcion")),
                       CuentaEnVentas(rs.isNull(QStringLiteral("TipoImpresion")), rs.text(QStringLiteral("TipoImpresion")))});
    return formas;
}

QList<FormaPagoCierre> FormasPagoContadas(App &app)
{
    QList<FormaPagoCierre> contadas;
    for (const FormaPagoCierre &f : FormasPagoCierre(app))
        if (f.CuentaVentas)
            contadas.append(f);
    return contadas;
}

} // namespace tpv
