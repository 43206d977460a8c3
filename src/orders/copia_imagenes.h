#pragma once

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

// Copies the folder tree into the destination (made when missing),
// replacing files of the same name. Symbolic links are never followed: a
// link in the source is passed over, one in the destination is replaced by
// what is copied, and either end being a link copies nothing. False when the
// source is missing or a file could not be copied.
bool CopiaCarpetaImagenes(const QString &origen, const QString &destino);

} // namespace tpv
