#pragma once

#include <QString>

namespace tpv {

// Values of the graphic table plan that other screens set before showing it.
// Reached through app.state<EstadoPlanoGrafico>().
struct EstadoPlanoGrafico {
    bool ActivoREservasInicio = false;  // start with the reservations view
    // The tables with web-menu notices, "#table#place" each, as the sales
    // screen's notices key carries them; the plan marks them.
    QString TagAvisosMesas;
};

} // namespace tpv
