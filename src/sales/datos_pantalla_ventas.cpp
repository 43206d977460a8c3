#include "sales/datos_pantalla_ventas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/reservas_dia.h"
#include "platform/recordset.h"

namespace tpv {

namespace {

// Runs the command afresh (a recordset left open by an earlier run is closed
// first) and hands its recordset to `lee`, closing it afterwards.
template <typename F>
auto leeComando(App &app, const QString &comando, const QVariantList &parametros, F &&lee)
{
    auto &de = app.state<DataEnvironment>();
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, parametros);
    db::Recordset &rs = de.rs(comando);
    auto valor = lee(rs);
    rs.close();
    return valor;
}

} // namespace

ReservasPendientes CuentaReservasPendientes(App &app, const QDateTime &ahora)
{
    ReservasPendientes r;
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm"));
    r.Hoy = DameReservasSinAvisar(app, ahora.date(), hora).recordCount();
    auto &de = app.state<DataEnvironment>();
    if (de.rs(QStringLiteral("MirarReservasPHora")).isOpen())
        de.rs(QStringLiteral("MirarReservasPHora")).close();
    const QString unaHora = ahora.time().addSecs(3600).toString(QStringLiteral("HH:mm"));
    r.ProximaHora = DameReservasSinAvisarEntreHoras(app, ahora.date(), unaHora, hora).recordCount();
    return r;
}

QVariant FechaUltimaVenta(App &app)
{
    return leeComando(app, QStringLiteral("UltimaVenta"), {}, [](db::Recordset &rs) {
        return rs.isEmpty() ? QVariant() : rs.value(QStringLiteral("Fecha"));
    });
}

std::optional<OperadorPantalla> LeeOperadorPantalla(App &app, const QString &codigo)
{
    return leeComando(app, QStringLiteral("Camarero"), {codigo}, [](db::Recordset &rs) -> std::optional<OperadorPantalla> {
        if (rs.isEmpty())
            return std::nullopt;
        return OperadorPantalla{rs.text(QStringLiteral("Nombre")), rs.text(QStringLiteral("Foto"))};
    });
}

std::optional<QString> DescripcionServicioHotel(App &app, const QString &codigo)
{
    return leeComando(app, QStringLiteral("NombreServicio"), {codigo}, [](db::Recordset &rs) -> std::optional<QString> {
        if (rs.isEmpty())
            return std::nullopt;
        return rs.text(QStringLiteral("DESCRIPCION"));
    });
}

QString CodigoPrimerOperador(App &app)
{
    return leeComando(app, QStringLiteral("PrimerOperador"), {}, [](db::Recordset &rs) {
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Codigo"));
    });
}

} // namespace tpv
