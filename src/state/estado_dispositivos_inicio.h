#pragma once

namespace tpv {

// State of the start form's devices. Reached through app.state<DispositivosInicio>().
struct DispositivosInicio {
    // Port number of the start form's serial-port control PuertoCom, used
    // only to prepare the printer ports.
    int PuertoComNumero = 1;
    // E-mailed reports are dropped as files in the e-mail folder.
    bool EnvioEmailCarpeta = false;
};

} // namespace tpv
