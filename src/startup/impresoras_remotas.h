#pragma once

namespace tpv {

class App;

// Reloads ListaImpresorasRemotas from ImpresorasCocina of the local settings
// file (Connection2): the rows of the profile CocinaPerfil (every row when
// no profile is set), in row order; a null printer takes the place code.
// Database errors reach the caller.
void CargaImpresorasRemotas(App &app);

} // namespace tpv
