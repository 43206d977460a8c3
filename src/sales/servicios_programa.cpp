#include "sales/servicios_programa.h"

#include "sales/frm_ventas_tactil_super.h"

namespace tpv {

void RegistraServiciosPrograma(App &app)
{
    RegistraServiciosVentas(app);
}

} // namespace tpv
