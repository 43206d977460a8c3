#pragma once

#include "platform/recordset.h"

#include <QString>
#include <functional>

namespace tpv {

class App;

// Data-layer services the start-up calls that live with their own
// subsystem (user groups and access levels, the gift-ticket print
// modifier). The start-up reaches them through these links, set by the
// program when it starts. An unset link is safe: nobody is accepted as
// administrator, nothing is loaded or created.
// Reached through app.state<EnlacesInicio>().
struct EnlacesInicio {
    // Shows the session keypad with the prompt; true when the code typed is
    // a user of the groups AVANZADOS or ADMINISTRADORES.
    std::function<bool(App &, const QString &)> PideClaveAdministrador;
    // Loads the user-groups cache from the rows (Usuario, Grupo).
    std::function<void(App &, const db::Recordset &)> CargaGruposUsuarios;
    // In shop mode, makes sure print modifier 99 "Ticket regalo" exists.
    std::function<void(App &)> CreaModificadorTicketRegalo;
};

} // namespace tpv
