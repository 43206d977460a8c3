#include "payment/version_actualiza.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "state/interruptores_inicio.h"
#include "platform/statement_registry.h"

namespace tpv {

void GrabaVersionActualiza(App &app, int version)
{
    // A start that stopped before its upgrade leaves the version as it
    // was, so the next start upgrades.
    if (!app.state<InterruptoresInicio>().EsquemaAlDia)
        return;
    try {
        // Written only when it rises: an unchanged row costs no commit on
        // disk, and a database a newer program upgraded keeps its number.
        db::Connection &c = BasePrincipal(app).session();
        const db::Recordset rs = c.query(TPV_SQL("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'"));
        if (rs.isEmpty())
            return;
        bool ok = false;
        const double guardada = rs.isNull(QStringLiteral("Valor")) ? 0 : rs.text(QStringLiteral("Valor")).trimmed().toDouble(&ok);
        if (ok && guardada >= version)
            return;
        c.execute(TPV_SQL("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"), {QString::number(version)});
    } catch (const std::exception &) {
        // the start-up goes on; the next start writes it again
    }
}

} // namespace tpv
