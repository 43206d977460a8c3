#pragma once

#include <QString>

namespace tpv {

// Where the next settled document goes by e-mail as a PDF.
// Reached through app.state<EmailDocumento>().
struct EmailDocumento {
    // The addresses, several joined by "#"; empty: no mail. Set by the
    // e-mail keys and emptied once the document has gone to the outbox.
    QString EmailCliente;
};

} // namespace tpv
