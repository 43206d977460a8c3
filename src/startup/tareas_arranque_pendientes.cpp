#include "startup/tareas_arranque_pendientes.h"

#include "core/base_principal.h"
#include "state/parametros_cierre.h"
#include "startup/servicios_arranque.h"
#include "state/interruptores_inicio.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/schema.h"

namespace tpv {

void EscribeAyudaPdf(App &) {}             // filled by the daily-tasks work
void ArchivaLogsAnteriores(App &) {}       // filled by the log-archiving work
void ArrancaEnlaceCamarasInicio(App &) {}  // filled by the companion-programs work
void TareasDiarias(App &) {}               // filled by the daily-tasks work
void OfreceActualizacion(App &) {}         // filled by the daily-tasks work
void ActualizaEsquemaTardio(App &) {}      // filled by the schema-upgrade work
void PreparaControlPresencia(App &) {}     // filled by the attendance work
void ArrancaProgramasOpcionales(App &) {}  // filled by the companion-programs work
void PreparaTablasTienda(App &) {}         // filled by the shop-mode work
void CargaCalificadores(App &) {}          // filled by the qualifiers work

void ActualizaEsquemaArranque(App &app)
{
    if (app.state<ParametrosCierre>().VersionBaseDatos >= app.state<InterruptoresInicio>().VersionEsquemaPrograma)
        return;
    MuestraEstadoArranque(app, QStringLiteral("Actualizando base de datos ..."));
    // The schema steps of the upgrade work are added here; the declared
    // schema already brings every missing table and column.
    db::applySchema(BasePrincipal(app).session());
}

} // namespace tpv
