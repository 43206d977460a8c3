#include "core/carga_grupos_usuarios.h"

#include "core/app.h"
#include "platform/command_catalog.h"
#include "platform/recordset.h"

#include <QStringList>

namespace tpv {

namespace {
// One text, so that the test that prepares the named command covers it.
constexpr char kTextoUsuariosGrupos[] =
    "SELECT Usuarios.Descripcion AS Usuario, Grupos.Descripcion AS Grupo FROM Grupos, Usuarios "
    "WHERE Grupos.Descripcion = Usuarios.Grupo";
} // namespace

const char *const kSqlUsuariosGrupos = kTextoUsuariosGrupos;

namespace {

const db::CommandDef kComandosGruposUsuarios[] = {
    {"Usuarios", 1, kTextoUsuariosGrupos,
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosGruposUsuarios);

} // namespace

void CargaGruposUsuarios(App &app, const db::Recordset &rs)
{
    db::Recordset filas = rs;  // own cursor: the caller's stays where it is
    QVector<DatosGrupoUsuario> lista(1);
    lista.reserve(filas.recordCount() + 1);
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        DatosGrupoUsuario dato;
        dato.Usuario = filas.text(QStringLiteral("Usuario"));
        dato.Grupo = filas.text(QStringLiteral("Grupo"));
        lista.append(dato);
    }
    app.state<EstadoGruposUsuarios>().ListaGruposUsuarios = std::move(lista);
}

bool EstaEnLista(const QString &usuario, const QString &codigo)
{
    if (!usuario.contains(u','))
        return usuario == codigo;
    const QStringList items = usuario.split(u',');
    for (int i = 0; i < items.size(); ++i) {
        // The text after the last comma counts only when something is there:
        // the empty item after a closing comma is never a code.
        if (i == items.size() - 1 && items[i].isEmpty())
            break;
        if (items[i] == codigo)
            return true;
    }
    return false;
}

} // namespace tpv
