#pragma once

namespace tpv {

// Feature switches of the start-up. Each is on from the start-up onwards
// and is switched off only by the subsystem that owns its feature.
// Reached through app.state<InterruptoresInicio>().
struct InterruptoresInicio {
    bool ConRepartoOnline = true;  // online delivery orders
    bool ConReservas = true;       // reservations
    // A web menu is in use, read-only or taking orders (local settings
    // CON_CARTA_VIRTUAL, CON_CARTA_VIRTUAL_COMPLETA).
    bool ConCartaVirtual = false;
    bool ConCartaVirtualCompleta = false;
    // Staff attendance (clocking in and out) is in use (local setting
    // CON_CONTROL_PRESENCIA). Off: nobody clocks in, so the start-up takes
    // nobody out of service and the blind Z books no exits.
    bool ConControlPresencia = false;
    // QR payments are taken: the sales screen's load starts the QR payment
    // intake (local setting CON_IMPRIME_QR). On when the till's settings do
    // not name it, so a till that took QR payments before the switch keeps
    // taking them.
    bool ConImprimeQr = true;
    // The schema version this program brings.
    short VersionEsquemaPrograma = 45;
    // The main database was found at that version or brought to it by this
    // start's upgrade: only then may the version be stored.
    bool EsquemaAlDia = false;
};

} // namespace tpv
