#include "sales/grabacion_prepago.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "state/estado_venta.h"

namespace tpv {

void pASAMOSagRABARiMPRIMIRpREPAGO(App &app, const QString &familia)
{
    EscribeLog(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO recarga no grabada familia ") + familia
                        + QStringLiteral(" cliente ") + app.state<EstadoVenta>().ClienteActual);
    auto &d = app.state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("La recarga no se ha grabado: hágala desde el backoffice");
    MuestraMensaje(app);
}

} // namespace tpv
