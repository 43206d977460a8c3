#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// One course of a meal (a row of TiposPlatos).
struct TipoPlato {
    QString Codigo;
    QString Descripcion;
    QString Color;  // decimal colour number, red in the low byte
};

// The course applied to new lines and the course types held in memory.
// Reached through app.state<CursoActual>().
struct CursoActual {
    // The course types, slots 1..N (slot 0 empty), loaded by cargagrupoplatos.
    QList<TipoPlato> TiposPlatos{TipoPlato{}};
    // New lines take CodigoPlatoActual as their course instead of their
    // family's default course.
    bool PlatoFijado = false;
    QString CodigoPlatoActual = QStringLiteral("0");
    QString NombrePlatoActual;
    QString ColorPlatoActual;
};

// Colour of a course that is not among the course types (a light yellow).
inline constexpr const char *kColorPlatoDesconocido = "8454143";

// Loads the course types from TiposPlatos (code, name, colour). Throws
// db::DbError when they cannot be read; the previous list then stays.
void cargagrupoplatos(App &app);

// Makes the course with that code the current course (CodigoPlatoActual,
// NombrePlatoActual, ColorPlatoActual); a code not among the course types
// gives "0", an empty name and the colour 8454143. Errors are logged as
// "calculacoloractual".
void calculacoloractual(App &app, const QString &curso);

} // namespace tpv
