#pragma once

#include <QString>

namespace tpv {

// The transfer settings the opening screens read.
// Reached through app.state<EstadoTransferencias>(). The shutdown hours
// window lives in HorasApagado (core/fechas.h).
struct EstadoTransferencias {
    // A closing ends in a transfer within the shutdown hours (TRASF_CIERRE_CAJA).
    bool TrasfCierreCaja = false;
    // The shutdown hours as stored (TRASF_APAGADO_HORAS), "20:00-5:00" unset.
    QString HorasApagadoTransferencia = QStringLiteral("20:00-5:00");
    // The transfers program is started by itself on the days of
    // DiasTransferencia (TRASF_AUTO, TRASF_DIA_EMITIR: letters L M X J V S D).
    bool TransferenciaAutomatica = false;
    QString DiasTransferencia;
};

} // namespace tpv
