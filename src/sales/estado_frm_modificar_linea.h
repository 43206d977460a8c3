#pragma once

#include <QString>

namespace tpv {

// The public members of the line editor FrmModificarLinea that outlive one
// showing. Reached through app.state<EstadoFrmModificarLinea>().
struct EstadoFrmModificarLinea {
    // Code of the line being edited; the code lookups empty it before they
    // look a new code up.
    QString Codigo;
    // The product its qualifier and observation actions refer to;
    // BorraCalificadores empties it.
    QString Producto;
};

} // namespace tpv
