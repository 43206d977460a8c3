#include "core/descripcion_caja.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"

namespace tpv {

namespace {

const db::CommandDef kComandosDescripcionCaja[] = {
    {"DescripcionCaja", 1, "SELECT ncaja, DescripcionCaja FROM Cajas WHERE ncaja = ?", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosDescripcionCaja);

} // namespace

QString DameDescripcionCaja(App &app, const QString &caja)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("DescripcionCaja");
    de.run(comando, {caja});
    db::Recordset &rs = de.rs(comando);
    const QString descripcion = rs.isEmpty() ? QString() : rs.text(QStringLiteral("DescripcionCaja"));
    rs.close();
    return descripcion;
}

} // namespace tpv
