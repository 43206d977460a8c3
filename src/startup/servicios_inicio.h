#pragma once

#include <QString>

namespace tpv {

class App;

// Feature switches of the start-up. Each is on from the start-up onwards
// and is switched off only by the subsystem that owns its feature.
// Reached through app.state<InterruptoresInicio>().
struct InterruptoresInicio {
    bool ConRepartoOnline = true;  // online delivery orders
    bool ConReservas = true;       // reservations
    // The schema version this program brings.
    short VersionEsquemaPrograma = 44;
};

// True when the article code exists in MaestroArticulos (Connection1).
// Throws db::DbError.
bool ExisteArticulo(App &app, const QString &codigo);

} // namespace tpv
