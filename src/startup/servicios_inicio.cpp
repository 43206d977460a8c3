/*
 * Tells whether an article code is on file by asking MaestroArticulos for it and testing that a
 * row came back.
 */
#include "startup/servicios_inicio.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

bool ExisteArticulo(App &app, const QString &codigo)
{
    return !BasePrincipal(app)
                .execute(TPV_SQL("SELECT Codigo FROM MaestroArticulos WHERE Codigo = ?"), {codigo})
                .isEmpty();
}

} // namespace tpv
