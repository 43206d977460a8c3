/*
 * Stores a new first price (PVP1) for one article code through the main database session.
 */
#include "sales/frm_gasolina.h"

#include "core/base_principal.h"
#include "platform/statement_registry.h"

namespace tpv {

void CambiaPvpGasolina(App &app, const QString &codigo, double precio)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE MaestroArticulos SET PVP1 = ? WHERE Codigo = ?"), {precio, codigo});
}

} // namespace tpv
