#include "startup/servicios_inicio.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

bool ExisteArticulo(App &app, const QString &codigo)
{
    return !app.state<DataEnvironment>()
                .Connection1()
                .execute(TPV_SQL("SELECT Codigo FROM MaestroArticulos WHERE Codigo = ?"), {codigo})
                .isEmpty();
}

} // namespace tpv
