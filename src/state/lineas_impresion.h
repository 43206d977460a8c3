#pragma once

#include "state/linea_ticket.h"

#include <QList>

namespace tpv {

// The lines of the document being printed, from index 1 (index 0 is never a
// line); filled by the document printers before they print.
// Reached through app.state<EstadoLineasImpresion>().
struct EstadoLineasImpresion {
    QList<LineaTicket> LineasImprimir{LineaTicket{}};
    // The lines as the last grouping of equal lines left them: while the
    // print set still holds just these it is grouped already, and grouping
    // it again would cut its texts at a further brace.
    QList<LineaTicket> LineasAgrupadas;
};

} // namespace tpv
