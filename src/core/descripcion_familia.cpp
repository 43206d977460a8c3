#include "core/descripcion_familia.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"

namespace tpv {

namespace {

const db::CommandDef kComandosFamilia[] = {
    {"NombreFamilia", 1, "SELECT Descripcion FROM MaestroFamilia WHERE Codigo = ?", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosFamilia);

} // namespace

QString DameDescripcionFamilia(App &app, const QString &codigo)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("NombreFamilia");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {codigo});
    db::Recordset &rs = de.rs(comando);
    const QString texto = rs.isEmpty() ? QStringLiteral("Familia No Codificada") : rs.text(QStringLiteral("Descripcion"));
    rs.close();
    return texto;
}

} // namespace tpv
