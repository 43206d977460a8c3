#pragma once

#include <QString>

namespace tpv {

// The online-orders notice of the sales screen (FpPedidosOnline): the ids of
// the orders waiting for the operator, each preceded by "#". The key is
// shown while VisibleAvisos of EstadoPantallaVentas is true.
// Reached through app.state<AvisosPedidosOnline>().
struct AvisosPedidosOnline {
    QString Tag;
};

} // namespace tpv
