#include "services/enlace_camaras.h"

#include "core/app.h"
#include "core/sistema.h"
#include "state/parametros_cobro.h"

namespace tpv {

void CierraEnlaceCamaras(App &app)
{
    const short tipo = app.state<ParametrosCobro>().CamaraSegurTipo;
    if (tipo == 2 || tipo == 4)
        return;
    TerminaProceso(app, QStringLiteral("ControlCamaras.exe"));
    if (tipo == 3)
        TerminaProceso(app, QStringLiteral("ControlCamarasFunciones.exe"));
}

} // namespace tpv
