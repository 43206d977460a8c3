#include "payment/version_actualiza.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

void GrabaVersionActualiza(App &app, int version)
{
    try {
        // Written only when it differs: an unchanged row costs no commit on disk.
        const QString valor = QString::number(version);
        BasePrincipal(app).execute(TPV_SQL("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA' "
                                           "AND (Valor IS NULL OR Valor <> ?)"),
                                   {valor, valor});
    } catch (const std::exception &) {
        // the start-up goes on; the next start writes it again
    }
}

} // namespace tpv
