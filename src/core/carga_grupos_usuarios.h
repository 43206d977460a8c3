#pragma once

#include "platform/recordset.h"

#include <QString>
#include <QVector>

namespace tpv {

class App;
// One row of the users-and-groups query. The first two fields are kept for
// the stored layout and not used.
struct DatosGrupoUsuario {
    QString Campo1;
    QString Campo2;
    QString Usuario;  // one code, or several separated by commas
    QString Grupo;
};

// The users-and-groups cache; slot 0 unused, rows from slot 1.
// Reached through app.state<EstadoGruposUsuarios>().
struct EstadoGruposUsuarios {
    QVector<DatosGrupoUsuario> ListaGruposUsuarios;
    // The rows the cache was built from, left open for the login dialogs;
    // read again by the start-up and by every reconnection.
    db::Recordset RsUsuariosGrupos;
};

// The query whose rows CargaGruposUsuarios takes (named command "Usuarios").
extern const char *const kSqlUsuariosGrupos;

// Rebuilds ListaGruposUsuarios from the rows (Usuario, Grupo); the
// recordset handed over is left where it stands.
void CargaGruposUsuarios(App &app, const db::Recordset &rs);

// True when the stored user text holds the code: the whole text when it has
// no comma; otherwise every non-empty item of the comma list. Exact compare.
bool EstaEnLista(const QString &usuario, const QString &codigo);

} // namespace tpv
