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
    const auto v = app.state<DataEnvironment>().firstValue(QStringLiteral("NombreFamilia"), {codigo},
                                                           QStringLiteral("Descripcion"));
    return v ? v->toString() : QStringLiteral("Familia No Codificada");
}

} // namespace tpv
