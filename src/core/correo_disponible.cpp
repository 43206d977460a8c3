/*
 * Decides whether documents can be mailed, from two settings held in memory and one database
 * parameter. The parameter is tested last, so the table is queried only when neither the folder
 * flag nor a PDF printer name has already answered yes.
 */
#include "core/correo_disponible.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_dispositivos_inicio.h"

#include <QString>

namespace tpv {

bool ServidorCorreoConfigurado(App &app)
{
    try {
        const db::Recordset rs =
            SesionPrincipal(app).query(TPV_SQL("SELECT valor FROM parametros WHERE codigo = ?"), {QStringLiteral("MAIL_SERVI")});
        return !rs.isEmpty() && !rs.isNull(QStringLiteral("valor")) && !rs.text(QStringLiteral("valor")).trimmed().isEmpty();
    } catch (const db::DbError &) {
        // Only database errors become false; any other exception reaches the caller.
        return false;
    }
}

bool EnvioDocumentosEmailDisponible(App &app)
{
    return app.state<DispositivosInicio>().EnvioEmailCarpeta
           || !app.state<AjustesImpresoras>().ImpresoraFacturaPdf.trimmed().isEmpty() || ServidorCorreoConfigurado(app);
}

} // namespace tpv
