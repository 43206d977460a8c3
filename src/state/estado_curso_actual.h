#pragma once

#include <QList>
#include <QString>

namespace tpv {

// One course of a meal (a row of TiposPlatos).
struct TipoPlato {
    QString Codigo;
    QString Descripcion;
    QString Color;  // decimal colour number, red in the low byte
};

// The course applied to new lines and the course types held in memory.
// Reached through app.state<CursoActual>().
struct CursoActual {
    // The course types in code order, slots 1..N (slot 0 empty), loaded by
    // cargagrupoplatos.
    QList<TipoPlato> ListaTiposPlatos{TipoPlato{}};
    // New lines take GrupoPlatoActual as their course instead of their
    // family's default course (switched on by the course-group key).
    bool AsignaGrupoPlatos = false;
    QString GrupoPlatoActual = QStringLiteral("0");
    QString DescripcionPlatoActual;
    QString ColorPlatoActual;
};

} // namespace tpv
