#pragma once

#include <QString>

namespace tpv {

// The customer of the sale being closed, beside EstadoVenta::ClienteActual.
// Reached through app.state<EstadoClienteVenta>().
struct EstadoClienteVenta {
    // Name of the sale's customer; "" none.
    QString NombreClienteVenta;
};

} // namespace tpv
