#pragma once

#include "catalogue/frm_muestra_menus.h"

namespace tpv {

class App;

// The questions of the set-menu dishes review: the course picker
// (FRmCambioPlatos) and the qualifiers dialog in its no-store mode. The
// course assignment of the sales screen and the pending qualifiers are
// left as they were.
PreguntasRevisionMenus PreguntasRevisionPlatos(App &app);

} // namespace tpv
