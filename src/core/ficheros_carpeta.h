#pragma once

#include <QString>

namespace tpv {

class App;

// Small file utilities of the start-up.

// The folder holds at least one file directly (subfolders do not count). A
// folder that does not exist or cannot be read gives false.
bool HayFicherosEnCarpeta(const QString &carpeta);
// The same answer, letting pending screen events run after each file
// counted, for folders that may be long.
bool CarpetaTieneFicheros(const QString &carpeta);

// Copies the folder tree into the destination (made when missing),
// replacing files of the same name. Symbolic links are never followed: a
// link in the source is passed over, one in the destination is replaced by
// what is copied, and either end being a link copies nothing. False when the
// source is missing or a file could not be copied.
bool CopiaCarpetaImagenes(const QString &origen, const QString &destino);

// Copies a picture folder with everything in it (CopiaCarpetaImagenes); a
// source that is missing or a copy that fails is logged "no se puede
// copiar " + the source. Always gives an empty text; never throws.
QString CopiaImagenes(App &app, const QString &origen, const QString &destino);

// A line of a configuration file that holds "db_name" becomes the element
// that names the open database (NombreBase); any other line is given back
// unchanged. The name is escaped for XML.
QString CambiaLineaNombreBase(App &app, const QString &linea);

} // namespace tpv
