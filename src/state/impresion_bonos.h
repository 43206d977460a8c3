#pragma once

#include <QString>

namespace tpv {

class App;

// How a voucher's receipt is printed: the card code of the voucher, whether
// the receipt is for a top-up, and the units loaded. A service
// (core/servicios.h) the printing layer implements, registered at start-up.
class ImpresionBonos
{
public:
    virtual ~ImpresionBonos() = default;
    virtual void Imprime(App &, const QString &codigoTarjeta, bool recarga, const QString &importe) = 0;
};

} // namespace tpv
