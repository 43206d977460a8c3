#pragma once

#include <QString>
#include <functional>

namespace tpv {

class App;

// How a voucher's receipt is printed: the printing layer installs it at
// start-up. The card code of the voucher, whether the receipt is for a
// top-up, and the units loaded. Reached through app.state<ImpresionBonos>().
struct ImpresionBonos {
    std::function<void(App &, const QString &codigoTarjeta, bool recarga, const QString &importe)> Imprime;
};

} // namespace tpv
