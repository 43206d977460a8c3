#pragma once

#include <QString>
#include <optional>

namespace tpv {

class App;

// Names of the shutdown's copies. The backup steps themselves are
// operations of the shutdown screen FrmApagar (access/frm_apagar.h); they
// live in copias_seguridad.cpp.
//
// Each day of the week has its own names, so every copy replaces the one
// made seven days earlier: the weekday tag is the first four letters of
// today's Spanish day name ("lune", "mart", "miér", "juev", "vier", "sába",
// "domi"). The folder that stood for the root of the program's drive is
// RaizUnidad (core/rutas_ficheros.h).

QString DameEtiquetaDia(App &app);
// Program folder + "/backup/" + tag + "_" + NombreBase + ".exe": the server
// database's backup of the day.
QString RutaCopiaBaseDatos(App &app);
// RaizUnidad + "shadow".
QString CarpetaShadow(App &app);
// RaizUnidad + "shadow/" + tag.
QString CarpetaShadowDia(App &app);
// RaizUnidad + "shadow/" + tag + "_" + NombreBase: a leftover of older
// copies, deleted by the shadow copies.
QString FicheroShadowSobrante(App &app);

// 1-based position of the last '\' or '/' of the path; 0 when none.
int PosicionUltimaBarra(const QString &ruta);

// The local folder a stored copy-list path names ('\' as '/'): a relative
// path is taken from the program folder, a path on drive "C:" from
// RaizUnidad; another drive cannot be reached (nothing). A path that climbs
// with ".." is refused with db::DbError, so a stored value never reaches
// outside the folders it names. Ends with '/' unless empty.
std::optional<QString> CarpetaListaCopias(App &app, const QString &ruta);

} // namespace tpv
