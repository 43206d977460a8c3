// The start-up steps of the companion programs: the update offer and the
// updater's download launch; the order and reservation connectors.
#include "startup/tareas_arranque_pendientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/registro_diario.h"
#include "services/conectores.h"
#include "services/control_procesos.h"
#include "state/interruptores_inicio.h"
#include "core/error_programa.h"
#include "services/actualizador.h"
#include "startup/secuencia_arranque.h"

#include <QFileInfo>

#include <exception>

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

void ArrancaProgramasOpcionales(App &app)
{
    // The connectors serve the tills of the shared server database; an
    // installation without a connector's folder has none to start.
    if (!EsServidorSql(app))
        return;
    const auto &interruptores = app.state<InterruptoresInicio>();
    try {
        BorraPedidosOnlineAntiguos(app);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Borrando pedidos antiguos ") + QString::fromUtf8(e.what()));
    }
    if (interruptores.ConReservas && QFileInfo(app.folder().file(QStringLiteral("CoverManager"))).isDir()) {
        TerminaProcesoExacto(app, QStringLiteral("palvo.covermanager.exe"));
        ArrancaConectorCoverManager(app);
    }
    if (interruptores.ConRepartoOnline && QFileInfo(app.folder().file(QStringLiteral("ConectorDadiva"))).isDir()) {
        TerminaProcesoExacto(app, QStringLiteral("ConectorDadiva.exe"));
        ArrancaConectorDadiva(app);
    }
    if (app.state<InterruptoresInicio>().ConRepartoOnline && ExisteConectorWooCommerce(app)) {
        TerminaProcesoExacto(app, QStringLiteral("ConectorWooCommerce.exe"));
        ArrancaConectorWooCommerce(app);
    }
}

} // namespace tpv
