#pragma once

#include "state/linea_ticket.h"

#include <QList>

namespace tpv {

// The lines of a partial payment, used from index 1 (index 0 is never a
// line); filled by the partial-payment screen and by CopiaLineasCobroParcial.
// Reached through app.state<EstadoCobroParcial>().
struct EstadoCobroParcial {
    QList<LineaTicket> LineasCobroParcial{LineaTicket{}};
};

} // namespace tpv
