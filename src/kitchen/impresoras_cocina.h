#pragma once

#include "state/despacho_cocina.h"

#include <QString>

namespace tpv {

class App;

// The description of a course code from the course types held in memory
// (CursoActual::TiposPlatos, loaded by cargagrupoplatos); "" when there is
// no such code.
QString DameDescripcionTipoPlato(App &app, const QString &codigo);

// The printer of the kitchen printer entry whose code, in upper case, equals
// the given place code in upper case (every entry is examined; the last such
// entry wins); "" when none.
QString DameImpresoraLugar(App &app, const QString &lugar);

} // namespace tpv
