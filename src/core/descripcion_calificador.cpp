/*
 * Registers the query for a qualifier's text and runs it by name, one look-up per call.
 */
#include "core/descripcion_calificador.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"

namespace tpv {

namespace {

const db::CommandDef kComandosCalificador[] = {
    {"BuscaCalificador", 1, "SELECT Descripcion FROM Calificadores WHERE Codigo = ?", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosCalificador);

} // namespace

QString DameDescripcionCalificador(App &app, int codigo)
{
    // Code 0 returns before the query, so it gives empty text, not the " ..." of an unknown code,
    // even when the database fails.
    if (codigo == 0)
        return {};
    const auto v = app.state<DataEnvironment>().firstValue(QStringLiteral("BuscaCalificador"), {QString::number(codigo)},
                                                           QStringLiteral("Descripcion"));
    return v ? v->toString() : QStringLiteral(" ...");
}

} // namespace tpv
