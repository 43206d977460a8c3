#include "orders/avisos_mesas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

const db::CommandDef kComandosAvisos[] = {
    {"Avisado", 1, "UPDATE DefMesas SET Avisado = ? WHERE (nMesa = ?)", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosAvisos);

} // namespace

db::Recordset DameMesasPorAvisar(App &app)
{
    return app.state<DataEnvironment>().Connection1().execute(
        TPV_SQL("SELECT nMesa, Hora, HoraFin FROM DefMesas WHERE MesaAbierta = ? AND Avisado = ? ORDER BY HoraFin"),
        {true, false});
}

void MarcaMesaAvisada(App &app, const QString &mesa)
{
    app.state<DataEnvironment>().run(QStringLiteral("Avisado"), {true, mesa});
}

} // namespace tpv
