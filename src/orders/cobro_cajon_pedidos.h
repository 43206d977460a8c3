#pragma once

#include <QString>

#include <functional>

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
    // could not be sent. `enviado` is told once the payment is with the
    // machine, before the wait for its answer. The outcome is left in
    // EstadoCajon::EstadoCobroPedidos.
    virtual bool CobraPedidos(App &, const QString &importe, const QString &descripcion,
                              const std::function<void()> &enviado) = 0;
};

} // namespace tpv
