#pragma once

#include <QString>

#include <optional>

namespace tpv {

class App;

// The group of a user code among the users and groups read at start-up (or
// again on the switch to the offline database); none when the code is not
// there or nothing was read.
std::optional<QString> GrupoUsuarioArranque(App &app, const QString &usuario);

// Reads the users and groups again from the main connection; a failed read
// leaves nobody to be found.
void RecargaUsuariosArranque(App &app);

} // namespace tpv
