#pragma once

#include "state/linea_ticket.h"

#include <QList>

namespace tpv {

// The lines of the document being printed, from index 1 (index 0 is never a
// line); filled by the document printers before they print.
// Reached through app.state<EstadoLineasImpresion>().
struct EstadoLineasImpresion {
    QList<LineaTicket> LineasImprimir{LineaTicket{}};
};

} // namespace tpv
