#pragma once

namespace tpv {

// Values of the graphic table plan that other screens set before showing it.
// Reached through app.state<EstadoPlanoGrafico>().
struct EstadoPlanoGrafico {
    bool ActivoREservasInicio = false;  // start with the reservations view
};

} // namespace tpv
