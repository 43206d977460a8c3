#include "sales/grabacion_prepago.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "state/estado_venta.h"

namespace tpv {

void pASAMOSagRABARiMPRIMIRpREPAGO(App &app, const QString &familia)
{
    EscribeLog(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO recarga no grabada familia ") + familia
                        + QStringLiteral(" cliente ") + app.state<EstadoVenta>().ClienteActual);
    Aviso(app, QStringLiteral("La recarga no se ha grabado: hágala desde el backoffice"));
}

} // namespace tpv
