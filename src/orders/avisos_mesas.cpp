#include "orders/avisos_mesas.h"

#include "core/app.h"
#include "core/base_principal.h"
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

QList<MesaPorAvisar> DameMesasPorAvisar(App &app)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT nMesa, Hora, HoraFin FROM DefMesas WHERE MesaAbierta = ? AND Avisado = ? ORDER BY HoraFin"),
        {true, false});
    QList<MesaPorAvisar> mesas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        mesas.append({rs.text(QStringLiteral("nMesa")), rs.text(QStringLiteral("Hora")),
                      rs.text(QStringLiteral("HoraFin"))});
    return mesas;
}

void MarcaMesaAvisada(App &app, const QString &mesa)
{
    app.state<DataEnvironment>().run(QStringLiteral("Avisado"), {true, mesa});
}

} // namespace tpv
