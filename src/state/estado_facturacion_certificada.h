#pragma once

namespace tpv {

// Program-wide state of certified invoicing (TicketBAI), set by its start-up.
// Reached through app.state<EstadoFacturacionCertificada>().
struct EstadoFacturacionCertificada {
    // Certified invoicing is active for this start.
    bool FacturacionCertificada = false;
    // The feature switch of certified invoicing.
    bool ConFacturacionCertificada = false;
};

} // namespace tpv
