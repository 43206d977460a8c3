#include "core/descripcion_familia.h"

#include <optional>

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "platform/command_catalog.h"

namespace tpv {

namespace {

const db::CommandDef kComandosFamilia[] = {
    {"NombreFamilia", 1, "SELECT Descripcion FROM MaestroFamilia WHERE Codigo = ?", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosFamilia);

} // namespace

namespace {

std::optional<QString> leeNombreFamilia(App &app, const QString &codigo)
{
    const auto v = app.state<DataEnvironment>().firstValue(QStringLiteral("NombreFamilia"), {codigo},
                                                           QStringLiteral("Descripcion"));
    if (v && !v->isNull())
        return v->toString();
    return std::nullopt;
}

} // namespace

QString NombreFamiliaCodigo(App &app, const QString &codigo)
{
    return leeNombreFamilia(app, codigo).value_or(QString());
}

QString DameDescripcionFamilia(App &app, const QString &codigo)
{
    // A name that cannot be read is told as an unknown family: the slips
    // and screens that show it go on. A lost link is the caller's to retry.
    try {
        if (const auto nombre = leeNombreFamilia(app, codigo))
            return *nombre;
    } catch (const std::exception &e) {
        if (EsEnlacePerdido(e))
            throw;
    }
    return QStringLiteral("Familia No Codificada");
}

} // namespace tpv
