/*
 * Marks one stored line with type O. The line number is checked first, so a text that is no number
 * throws before the database is touched. The server updates the shared mesas table by table and
 * line; the desktop makes sure of the table's own line table and updates it by line alone.
 */
#include "core/linea_tipo_o.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "platform/db_error.h"
#include "state/ajustes_conexion.h"
#include "platform/statement_registry.h"

namespace tpv {

void MarcaLineaTipoO(App &app, const QString &mesa, const QString &linea)
{
    bool ok = false;
    const qint64 n = linea.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("«%1» no es un número de línea").arg(linea));
    auto &c = BasePrincipal(app);
    if (app.state<AjustesConexion>().EsSqlServer) {
        c.execute(TPV_SQL("UPDATE mesas SET TipoArticulo = 'O' WHERE nmesa = ? AND nlinea = ?"), {mesa, n});
        return;
    }
    AseguraTablaLineasMesa(app, mesa);
    c.execute(TPV_SQL_ESCRITORIO_PLANTILLA("UPDATE %1 SET TipoArticulo = 'O' WHERE nlinea = ?", "\"1\"").arg(NombreTablaLineasMesa(mesa)),
              {n});
}

} // namespace tpv
