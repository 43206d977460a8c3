// The start-up steps of the companion programs: the update offer and the
// updater's download launch.
#include "startup/tareas_arranque_pendientes.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "services/actualizador.h"
#include "startup/secuencia_arranque.h"

#include <QFileInfo>

namespace tpv {

void OfreceActualizacion(App &app)
{
    if (HayActualizacionEsperando(app) && QFileInfo(ProgramaActualizador(app)).isFile()) {
        FRmActualizaDescargaMsg pregunta(app);
        pregunta.mensajetiempo = QStringLiteral("Hay una nueva versión , ¿desea descargarla?");
        app.dialogs().show(pregunta);
        // Only a version that checks is installed, after the closing steps;
        // the program then ends so the updater can replace its files.
        if (pregunta.Solucion && LanzaActualizacion(app)) {
            app.state<EstadoSecuenciaArranque>().CodigoSalida = 0;
            throw FinPrograma();
        }
    }
    LanzaDescargaActualizacion(app);
}

} // namespace tpv
