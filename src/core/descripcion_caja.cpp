/*
 * Registers a one-parameter query on Cajas and reads a till's description through it.
 */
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
    // The first name must match the registered command, the last a column of its SELECT.
    const auto v = app.state<DataEnvironment>().firstValue(QStringLiteral("DescripcionCaja"), {caja},
                                                           QStringLiteral("DescripcionCaja"));
    return v ? v->toString() : QString();
}

} // namespace tpv
