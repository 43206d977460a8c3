#include "access/boton_operador.h"

#include "core/app.h"

namespace tpv {

void CmdOperador_click(App &app)
{
    // Copied, so an action that installs another one runs to its end.
    const auto accion = app.state<BotonOperador>().Accion;
    if (accion)
        accion(app);
}

} // namespace tpv
