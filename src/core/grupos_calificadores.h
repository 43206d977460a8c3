#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;
namespace db {
class Recordset;
}

// One qualifier of a group as the modifier screens offer it.
struct DatosCalificador {
    QString Codigo;        // as stored
    QString Descripcion;   // trimmed
    short Reservado = 0;   // left 0 by the load
    bool Autoborrado = false;
};

// One qualifier group (CalificadorGrupo) with the qualifiers it offers;
// slot 0 of ListaCalificadores is never filled.
struct GrupoCalificadores {
    short ID = 0;
    QString Descripcion;   // trimmed
    bool Obligado = false;
    bool VerTodos = false; // offers every qualifier of the system
    QList<DatosCalificador> ListaCalificadores{DatosCalificador{}};
};

// The groups loaded at start-up, slot 0 never filled. Reached through
// app.state<EstadoCalificadores>().
struct EstadoCalificadores {
    QList<GrupoCalificadores> ListaGruposModificadores{GrupoCalificadores{}};
};

// Rebuilds ListaGruposModificadores: the groups by orden, then descripcion;
// a group's own qualifiers by Orden, then Descripcion, or, for a group with
// VerTodos, every qualifier by Descripcion. A null column leaves its field
// empty; a group whose qualifiers cannot be read keeps only slot 0. When
// the groups themselves cannot be read the previous list stays. Never
// throws.
void CargaCalificadores(App &app);

// Codigo and Descripcion of the qualifiers whose code, as a number, lies
// between the numbers at the start of the two bounds (0 when none), both
// included, by Descripcion. A database failure reaches the caller.
db::Recordset DameCalificadoresEntre(App &app, const QString &desde, const QString &hasta);

} // namespace tpv
