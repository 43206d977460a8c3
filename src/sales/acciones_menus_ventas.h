#pragma once

namespace tpv {

class App;

// Registers the set-menu screens' steps (AccionesMenus): the article search
// and the menu card print of the composition screen; for the dishes review
// the course picker (FRmCambioPlatos) and the qualifiers dialog in its
// no-store mode, which leave the course assignment of the sales screen and
// the pending qualifiers as they were.
void RegistraAccionesMenus(App &app);

} // namespace tpv
