#include "access/boton_operador.h"

#include "core/app.h"
#include "core/servicios.h"

namespace tpv {

void CmdOperador_click(App &app)
{
    Servicio<BotonOperador>(app).Accion(app);
}

} // namespace tpv
