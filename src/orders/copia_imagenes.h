#pragma once

#include "core/ficheros_carpeta.h"

#include <QString>

namespace tpv {

class App;

// The copy pass of the article pictures for the web menu: the master
// folder "imagenes_palvo" of the program folder goes to
// the web menu's picture folder (when its web folder exists) and, on the
// computer that holds the data, to "Imagenes_servidor"; with `fuerza` a till
// that does not hold the data first refreshes its master folder from the
// data server's (as mounted on this machine: an absolute path). Files of
// the same name are replaced; nothing is deleted.
// A source that is missing or cannot be copied is logged ("no se puede
// copiar " and its path) and the pass goes on. Never throws.
void CopiaImagenesPalvo(App &app, bool fuerza);

// Whether the program folder holds the data server's picture folder
// "Imagenes_servidor" (a folder, not a file of that name).
bool ExisteCarpetaImagenesServidor(App &app);

} // namespace tpv
