#include "closing/datos_caja.h"

#include "core/base_principal.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

QList<CajaListada> ListaCajasMovimiento(App &app)
{
    db::Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
    QList<CajaListada> cajas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        cajas.append({rs.text(QStringLiteral("ncaja")), rs.text(QStringLiteral("DescripcionCaja"))});
    return cajas;
}

} // namespace tpv
