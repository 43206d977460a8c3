#pragma once

#include "state/centimos.h"

#include <QString>

namespace tpv {

// The customer attached to the sale being paid, as the customer picker
// leaves it (the internal code and the card code are EstadoVenta's
// ClienteActual and CodInternoCliente), and the loyalty points the payment
// screen books for the sale closing to store with the document (the
// points are the sale's PuntosVenta).
// Reached through app.state<EstadoClienteVenta>().
struct EstadoClienteVenta {
    QString CodigoClienteVenta = QStringLiteral("0");  // tax identifier (Dni); "0" none
    QString NombreClienteVenta;                        // name of the sale's customer; "" none
    double DescuentoCliente = 0;   // the customer's discount in percent
    qint32 PuntosCliente = 0;      // the customer's points before this sale
    Centimos SaldoCliente = 0;     // prepaid balance
    QString TelefonoCliente;
    QString DireccionCliente;      // address; "-" none

    // Points to add to a customer when the sale is stored.
    bool ApuntaPuntos = false;
    QString ClientePuntos;         // internal code (CodInterno)
    QString TarjetaPuntos;         // card code (Codigo); "" or "0" none
    // The movement row names no card ("sintarjeta") even when the points go
    // by one: the two-method payment books them so.
    bool MovimientoSinTarjeta = false;
};

} // namespace tpv
