#pragma once

#include <QString>
#include <QVector>

namespace tpv {

class App;
namespace db {
class Recordset;
}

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
};

// The query whose rows CargaGruposUsuarios takes (named command "Usuarios").
extern const char *const kSqlUsuariosGrupos;

// Rebuilds ListaGruposUsuarios from the rows (Usuario, Grupo); the
// recordset handed over is left where it stands.
void CargaGruposUsuarios(App &app, const db::Recordset &rs);

// True when the stored user text holds the code: the whole text when it has
// no comma; otherwise every non-empty item of the comma list. Exact compare.
bool EstaEnLista(const QString &usuario, const QString &codigo);

// The group of a user code, or of an operator's card code; "" for "0",
// "" or an unknown code.
QString DameGrupoOperador(App &app, const QString &codigo);
bool EsUsuarioAdministrador(App &app, const QString &codigo);
bool EsUsuarioPrivilegiado(App &app, const QString &codigo);  // AVANZADOS, ADMINISTRADORES, FRANQUICIADOS
bool EsUsuarioDeGrupo(App &app, const QString &codigo);       // the above and OPERADORES
bool EsUsuarioAvanzado(App &app, const QString &codigo);
// 2 SUPERUSUARIO/ADMINISTRADORES, 3 FRANQUICIADOS, 1 AVANZADOS, 0 any
// other group, 10 not a known user.
quint8 DameNivelAcceso(App &app, const QString &codigo);
// The code of the first operator whose permission group is the given one.
QString BuscaOperadorEnListaHuellas(App &app, const QString &grupo);
// The value of an operation key; "" when the key is not loaded.
QString DameValorClave(App &app, const QString &clave);
// True when the typed code opens the operation key.
bool EsClaveCorrecta(App &app, const QString &clave, const QString &codigo);

// Asks for a code on the session keypad with the prompt and reads the
// users from the database: true only for a whole user text of the groups
// AVANZADOS or ADMINISTRADORES. A cancelled keypad or an empty code is
// refused. The code typed is not kept. Throws db::DbError.
bool PideClaveAdministrador(App &app, const QString &texto);

} // namespace tpv
