#pragma once

namespace tpv {

// The transfer settings the opening screens read.
// Reached through app.state<EstadoTransferencias>(). The shutdown hours
// window lives in HorasApagado (core/fechas.h).
struct EstadoTransferencias {
    // A closing ends in a transfer within the shutdown hours (TRASF_CIERRE_CAJA).
    bool TrasfCierreCaja = false;
};

} // namespace tpv
