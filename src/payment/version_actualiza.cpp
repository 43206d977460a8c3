#include "payment/version_actualiza.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

void GrabaVersionActualiza(App &app, int version)
{
    try {
        BasePrincipal(app).execute(
            TPV_SQL("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"), {QString::number(version)});
    } catch (const std::exception &) {
        // the start-up goes on; the next start writes it again
    }
}

} // namespace tpv
