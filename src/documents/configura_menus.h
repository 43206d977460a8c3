#pragma once

#include "ui/declaraciones_pantalla.h"

namespace tpv {

// The options key's "Configura Menús": the set-menu composition, its dishes
// picked with the article search; when it closes the print and web server
// program is asked to restart (ReiniciaServidor).
void AbreConfiguraMenus(App &app, QWidget *parent);

} // namespace tpv
