#pragma once

#include <QString>

namespace tpv {

// The exit dialog's choice, read by its caller when the dialog was
// accepted: "APAGAR" (show FrmApagar) or "WINDOWS" (leave the program).
// Reached through app.state<EstadoSalida>().
struct EstadoSalida {
    QString TipoSalida;
};

} // namespace tpv
