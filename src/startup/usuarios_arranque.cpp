#include "startup/usuarios_arranque.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/carga_grupos_usuarios.h"
#include "platform/recordset.h"

namespace tpv {

std::optional<QString> GrupoUsuarioArranque(App &app, const QString &usuario)
{
    db::Recordset &rs = app.state<EstadoGruposUsuarios>().RsUsuariosGrupos;
    if (!rs.isOpen())
        return std::nullopt;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.text(QStringLiteral("Usuario")) == usuario)
            return rs.text(QStringLiteral("Grupo"));
    }
    return std::nullopt;
}

void RecargaUsuariosArranque(App &app)
{
    auto &st = app.state<EstadoGruposUsuarios>();
    try {
        st.RsUsuariosGrupos = BasePrincipal(app).execute(QString::fromLatin1(kSqlUsuariosGrupos));
    } catch (const std::exception &) {
        st.RsUsuariosGrupos = db::Recordset();  // nobody can be found there
    }
}

} // namespace tpv
