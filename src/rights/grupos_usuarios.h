#pragma once

#include "core/carga_grupos_usuarios.h"

#include <QString>
#include <QVector>

namespace tpv {

class App;
namespace db {
class Recordset;
}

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

} // namespace tpv
