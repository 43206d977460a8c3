/*
 * Hands out one shared power service, created on first use, and reads the power-off setting.
 */
#include "core/energia.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"

namespace tpv {

platform::PowerService &ServicioEnergia(App &app)
{
    auto &estado = app.state<EstadoEnergia>();
    if (!estado.Servicio)
        estado.Servicio = std::make_shared<platform::SystemPowerService>();
    return *estado.Servicio;
}

bool ApagadoAlCerrar(App &app)
{
    // Spaces and case are ignored, so " si " counts as yes; an empty value is no.
    return kAjusteApagarEquipo.lee(app).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

} // namespace tpv
