#include "orders/aparcados.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cocina.h"

namespace tpv {

namespace {

const db::CommandDef kComandosAparcados[] = {
    {"CuentaAparcados", 1, "SELECT COUNT(DISTINCT Aparcado) AS Cuantos FROM Aparcados", nullptr, true},
    {"CuentaAparcadosCaja", 1, "SELECT COUNT(DISTINCT Aparcado) AS Cuantos FROM Aparcados WHERE Caja = ?", nullptr,
     true},
};
TPV_REGISTER_COMMANDS(kComandosAparcados);

} // namespace

int HayAlgoEnParking(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const bool porCaja = app.state<ParametrosCocina>().ParkingPorCaja;
    const QString comando = porCaja ? QStringLiteral("CuentaAparcadosCaja") : QStringLiteral("CuentaAparcados");
    de.run(comando, porCaja ? QVariantList{app.state<AjustesCaja>().CajaDefecto} : QVariantList{});
    db::Recordset &rs = de.rs(comando);
    const int cuantos = rs.isEmpty() ? 0 : int(rs.integer(QStringLiteral("Cuantos")));
    rs.close();
    return cuantos;
}

} // namespace tpv
