#pragma once

#include "platform/power_service.h"

#include <memory>

namespace tpv {

class App;

// The service that powers the machine off, restarts it, logs off, ends the
// program and makes the shutdown's pauses. Empty until first used, when the
// system's own is put in; tests install a fake before.
// Reached through app.state<EstadoEnergia>().
struct EstadoEnergia {
    std::shared_ptr<platform::PowerService> Servicio;
};

platform::PowerService &ServicioEnergia(App &app);

} // namespace tpv
