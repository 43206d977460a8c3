/*
 * Reduces database reads to plain values for the sales screen: the two reservation functions
 * return the record count of a reservation read, the others take one row or field from a named
 * command of DataEnvironment. Nothing is caught here, and a result without rows becomes a null, an
 * empty optional or an empty string rather than an error.
 */
#include "sales/datos_pantalla_ventas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/reservas_dia.h"
#include "platform/recordset.h"

namespace tpv {

int CuentaReservasHoy(App &app, const QDateTime &ahora)
{
    return DameReservasSinAvisar(app, ahora.date(), ahora.time().toString(QStringLiteral("HH:mm"))).recordCount();
}

int CuentaReservasProximaHora(App &app, const QDateTime &ahora)
{
    const QString hora = ahora.time().toString(QStringLiteral("HH:mm"));
    // DataEnvironment holds this recordset by name between calls, so one still open from an
    // earlier read is closed before the next read.
    auto &de = app.state<DataEnvironment>();
    if (de.rs(QStringLiteral("MirarReservasPHora")).isOpen())
        de.rs(QStringLiteral("MirarReservasPHora")).close();
    // At 14:20 the read gets "15:20" first and "14:20" second: the later bound goes before the
    // earlier one.
    const QString unaHora = ahora.time().addSecs(3600).toString(QStringLiteral("HH:mm"));
    return DameReservasSinAvisarEntreHoras(app, ahora.date(), unaHora, hora).recordCount();
}

QVariant FechaUltimaVenta(App &app)
{
    return app.state<DataEnvironment>()
        .firstValue(QStringLiteral("UltimaVenta"), {}, QStringLiteral("Fecha"))
        .value_or(QVariant());
}

std::optional<OperadorPantalla> LeeOperadorPantalla(App &app, const QString &codigo)
{
    auto &de = app.state<DataEnvironment>();
    return de.readOnce(QStringLiteral("Camarero"), {codigo}, [](db::Recordset &rs) -> std::optional<OperadorPantalla> {
        if (rs.isEmpty())
            return std::nullopt;
        return OperadorPantalla{rs.text(QStringLiteral("Nombre")), rs.text(QStringLiteral("Foto"))};
    });
}

std::optional<QString> DescripcionServicioHotel(App &app, const QString &codigo)
{
    auto &de = app.state<DataEnvironment>();
    return de.readOnce(QStringLiteral("NombreServicio"), {codigo}, [](db::Recordset &rs) -> std::optional<QString> {
        if (rs.isEmpty())
            return std::nullopt;
        return rs.text(QStringLiteral("DESCRIPCION"));
    });
}

QString CodigoPrimerOperador(App &app)
{
    return app.state<DataEnvironment>().readOnce(QStringLiteral("PrimerOperador"), {}, [](db::Recordset &rs) {
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Codigo"));
    });
}

} // namespace tpv
