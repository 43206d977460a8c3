#pragma once

#include <QString>

#include <functional>

namespace tpv {

// The exit dialog's choice, read by its caller when the dialog was
// accepted: "APAGAR" (show FrmApagar) or "WINDOWS" (leave the program).
// Reached through app.state<EstadoSalida>().
struct EstadoSalida {
    QString TipoSalida;
    // Set while the sales screen is loaded: its power-off question, asked
    // when the operator leaves the closed-session screen by its exit key.
    // True when the program is ending; false when the operator stays.
    std::function<bool()> PreguntaApagarOSalir;
};

} // namespace tpv
