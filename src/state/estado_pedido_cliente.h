#pragma once

#include <QString>

namespace tpv {

// What the customer-orders key and the delivery customer dialog share.
// The receipt option is EstadoPantallaVentas::ImprimirReciboCliente, the
// ask-time option EstadoEnvioCocina::EnvioHoraPedir and the order's time
// EstadoVenta::HoraPreparacionPedido.
// Reached through app.state<EstadoPedidoCliente>().
struct EstadoPedidoCliente {
    // The operator pickers offer only the delivery drivers while set.
    bool SoloRepartidores = false;
    // "Imprimir" of the customer dialog: a delivery-note number for this
    // order; off each time the dialog opens.
    bool ImprimirAlbaranPedido = false;
    // The customer's remarks, as the dialog shows and edits them.
    QString ObservacionesCliente;
};

} // namespace tpv
