#pragma once

#include <QString>

namespace tpv {

// The electronic receipt of the sale in progress.
// Reached through app.state<EstadoRecever>().
struct EstadoRecever {
    // The receipt identifier typed for the sale ("" or "0": none). Used for
    // a settled document without customer; a customer's own identifier
    // (or its lack) always wins. Never stored in the document.
    QString ClienteRecever;
};

} // namespace tpv
