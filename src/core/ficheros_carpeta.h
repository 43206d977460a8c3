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
// source is missing or a file could not be copied; `error`, when given, then
// takes the first failure's description.
bool CopiaCarpetaImagenes(const QString &origen, const QString &destino, QString *error = nullptr);

// A line of a configuration file that holds "db_name" becomes the element
// that names the open database (NombreBase); any other line is given back
// unchanged. The name is escaped for XML.
QString CambiaLineaNombreBase(App &app, const QString &linea);

// Puts the open database's name (NombreBase) into an XML configuration file:
// in the settings node (the second child of the document's second node, the
// XML declaration counting as the first), the first child whose XML holds
// "db_name" gets its second attribute set to the name; the file is then saved
// in place (also when no child matched). A file that cannot be read or
// parsed, a document without those nodes, a matching child with fewer than
// two attributes or a failed save logs "Error al editar el xml " + the path
// and the reason, and leaves the file as it was.
void EscribeNombreBaseEnXml(App &app, const QString &ruta);

} // namespace tpv
