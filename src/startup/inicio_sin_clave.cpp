#include "startup/inicio_sin_clave.h"

#include "core/base_principal.h"
#include "state/parametros_cierre.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"


namespace tpv {

void LeeInicioSinClave(App &app)
{
    QString valor = QStringLiteral("N");
    try {
        const db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT Valor FROM Parametros WHERE Codigo = ?"), {QStringLiteral("INICIO_SIN")});
        if (!rs.isEmpty() && !rs.isNull(QStringLiteral("Valor")))
            valor = rs.text(QStringLiteral("Valor")).trimmed();
    } catch (const std::exception &) {
        valor = QStringLiteral("N");
    }
    app.state<ParametrosCierre>().InicioSinClave = valor;
}

} // namespace tpv
