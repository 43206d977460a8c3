#include "documents/informacion_software.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "documents/acciones_opciones.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "startup/carga_datos_iniciales.h"
#include "state/ajustes_caja.h"

#include <QtGlobal>

namespace tpv {

InformacionSoftware DameInformacionSoftware(App &app)
{
    InformacionSoftware i;
    i.Version = TextoVersionPrograma();
    i.Compilacion = QStringLiteral(__DATE__ " " __TIME__) + QStringLiteral(", Qt ") + QLatin1String(qVersion());
    i.Md5 = DigestoDeEsteArranque(app);
    i.Motor = EsServidorSql(app) ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLCipher");
    try {
        db::Connection &c = SesionPrincipal(app);
        const db::Recordset r = c.engine() == db::Engine::PostgreSQL
                                    ? c.query(TPV_SQL_SERVIDOR("SELECT version()"))
                                    : c.query(TPV_SQL_ESCRITORIO("SELECT sqlite_version()"));
        if (!r.isEmpty())
            i.VersionMotor = r.value(0).toString();
    } catch (const std::exception &) {
        // A closed or failing database: the version stays unknown.
    }
    i.Datos = TextoDondeEstanDatos(app);
    i.Caja = app.state<AjustesCaja>().CajaDefecto;
    return i;
}

} // namespace tpv
