/*
 * Shrinks the main database, and restores a named database from a backup by the route its engine
 * needs, as told by the connection settings.
 */
#include "startup/mantenimiento_base.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "platform/database_backup.h"
#include "state/ajustes_conexion.h"
#include "ui/mensajes_pantalla.h"

#include <QMessageBox>

namespace tpv {

void CompactaBaseSqlPrincipal(App &app, const QString &nombre)
{
    Q_UNUSED(nombre);  // the connection already names its database
    // VACUUM is refused inside a transaction on both engines, so this session must have none open.
    SesionPrincipal(app).executeScript(QStringLiteral("VACUUM"));
}

bool RestauraBaseDatos(App &app, const QString &fichero, const QString &base)
{
    try {
        if (app.state<AjustesConexion>().EsSqlServer) {
            db::ConnectionString cs = db::ConnectionString::parse(BasePrincipal(app).connectionString());
            // The three spellings get the same name, so the restore goes to `base` whichever one
            // the connection string is read by.
            for (const char *clave : {"dbname", "database", "initial catalog"})
                cs.setValue(QLatin1String(clave), base);
            db::restorePostgresDatabase(cs, fichero);
        } else {
            db::backupSqliteFile(fichero, app.state<AjustesConexion>().ClaveBasesDatos, base);
        }
        return true;
    } catch (const std::exception &e) {
        CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error al restaurar datos"), TextoError(e));
        return false;
    }
}

} // namespace tpv
