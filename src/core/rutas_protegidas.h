#pragma once

#include <QString>

namespace tpv {

class App;

// Settings that name a folder or a file the till moves files out of or
// writes into (the cash machine's exchange folders, backup destinations)
// must leave the live data alone: such a path may not be, nor contain, the
// program folder, the folder of an open desktop database, or be one of its
// files. Paths are compared once symbolic links, "." and ".." are resolved;
// a path that does not exist yet is judged by where it would be.

// Why the path may not be used: "es o contiene la carpeta del programa",
// "es o contiene la carpeta de una base de datos" or "es un fichero de base
// de datos"; empty when it may. An empty path is no path: empty.
QString MotivoRutaProtegida(App &app, const QString &ruta);

// The same check for the value of a setting: refused, the day log gets one
// line and the operator the Spanish notice "No se puede usar <ruta> en
// <ajuste>: <motivo>" (shown only when `avisar`). True when it may be used.
bool RutaAjustePermitida(App &app, const QString &ajuste, const QString &ruta, bool avisar = true);

} // namespace tpv
