#include "core/energia.h"

#include "core/app.h"

namespace tpv {

platform::PowerService &ServicioEnergia(App &app)
{
    auto &estado = app.state<EstadoEnergia>();
    if (!estado.Servicio)
        estado.Servicio = std::make_shared<platform::SystemPowerService>();
    return *estado.Servicio;
}

} // namespace tpv
