#pragma once

#include "state/estado_curso_actual.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// Colour of a course that is not among the course types (a light yellow).
inline constexpr const char *kColorPlatoDesconocido = "8454143";

// Loads the course types from TiposPlatos (code, name, colour; a course
// without colour is white, "16777215"). When there are none (logged as "No
// hay tipos de platos cargagrupoplatos"), or they cannot be read (logged as
// the error followed by "cargagrupoplatos"), the list holds the one course
// "000" "---" on white.
void cargagrupoplatos(App &app);

// Makes the course with that code the current course (GrupoPlatoActual,
// DescripcionPlatoActual, ColorPlatoActual); a code not among the course types
// gives "0", an empty name and the colour 8454143. Errors are logged as
// "calculacoloractual".
void calculacoloractual(App &app, const QString &curso);

} // namespace tpv
