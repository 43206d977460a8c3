#pragma once

#include "sales/linea_ticket.h"

#include <QList>
#include <QString>

namespace tpv {

// The current sale, shared by the sales screen, payment and printing.
// Reached through app.state<EstadoVenta>().
struct EstadoVenta {
    QString MesaActual;             // the open table or slot
    QString CodigoOperadorActual;
    QString NombreOperadorActual;
    QString TipoDocumentoVenta;     // type letter the sale closes as
    // Lines of the open table from index 1; index 0 is never a line.
    QList<LineaTicket> LineasTicket{LineaTicket{}};
    QString LugarMesaActual;        // service place (DefMesas.Lugar) of the open table
    double IvaDefecto = 0;          // VAT rate of new lines, set when the sales screen loads
};

} // namespace tpv
