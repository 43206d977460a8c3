#include "core/linea_tipo_o.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "platform/db_error.h"
#include "state/ajustes_terminal.h"

namespace tpv {

void MarcaLineaTipoO(App &app, const QString &mesa, const QString &linea)
{
    bool ok = false;
    const qint64 n = linea.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("«%1» no es un número de línea").arg(linea));
    auto &c = app.state<DataEnvironment>().Connection1();
    if (app.state<AjustesTerminal>().EsSqlServer) {
        c.execute(QStringLiteral("UPDATE mesas SET TipoArticulo = 'O' WHERE nmesa = ? AND nlinea = ?"), {mesa, n});
        return;
    }
    AseguraTablaLineasMesa(app, mesa);
    c.execute(QStringLiteral("UPDATE %1 SET TipoArticulo = 'O' WHERE nlinea = ?").arg(NombreTablaLineasMesa(mesa)),
              {n});
}

} // namespace tpv
