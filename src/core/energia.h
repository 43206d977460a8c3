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
    // Set once the end of the program or a power-off has been asked for and
    // accepted: screens that would come back to the session stop instead.
    bool Terminando = false;
};

platform::PowerService &ServicioEnergia(App &app);

// True when this installation asks for the machine to be powered off at the
// end of the day (installation setting ApagarEquipo "SI"). Off, the end of
// the day ends the program and leaves the machine on, and nothing counts
// down to a power-off.
bool ApagadoAlCerrar(App &app);

} // namespace tpv
