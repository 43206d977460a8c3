#pragma once

#include <QString>

namespace tpv {

class App;

// The collection of the marked orders through the automatic cash machine,
// which the payment subsystem above the orders does: a service
// (core/servicios.h) registered at start-up.
class CobroCajonPedidos
{
public:
    virtual ~CobroCajonPedidos() = default;
    // Collects `importe` under the description; false when the payment
    // could not be sent. The outcome is left in EstadoCajon::EstadoCobroPedidos.
    virtual bool CobraPedidos(App &, const QString &importe, const QString &descripcion) = 0;
};

} // namespace tpv
