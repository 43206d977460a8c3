/*
 * Fetches a customer's row by code for the printed documents; the balance lookup goes through the
 * same query, so both treat an unknown code alike.
 */
#include "printing/cliente_impreso.h"

#include "core/app.h"
#include "core/totales_documento.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

std::optional<ClienteImpreso> LeeClienteImpreso(App &app, const QString &codigo)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Nombre, Dni, Telefono, Direccion, poblacion, CodigoPostal, provincia, Observaciones, "
                "Descuento, Puntos, SaldoActual FROM Clientes WHERE (CodInterno = ?)"),
        {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    ClienteImpreso c;
    c.Nombre = rs.text(QStringLiteral("Nombre"));
    c.Dni = rs.text(QStringLiteral("Dni"));
    c.Telefono = rs.text(QStringLiteral("Telefono"));
    // The text reads empty both for a null and for an empty column, so the flag is what tells the
    // two apart.
    c.TelefonoNulo = rs.isNull(QStringLiteral("Telefono"));
    c.Direccion = rs.text(QStringLiteral("Direccion"));
    c.Poblacion = rs.text(QStringLiteral("poblacion"));
    c.PoblacionNula = rs.isNull(QStringLiteral("poblacion"));
    c.CodigoPostal = rs.text(QStringLiteral("CodigoPostal"));
    c.CodigoPostalNulo = rs.isNull(QStringLiteral("CodigoPostal"));
    c.Provincia = rs.text(QStringLiteral("provincia"));
    c.Observaciones = rs.text(QStringLiteral("Observaciones"));
    c.Descuento = rs.value(QStringLiteral("Descuento"));
    c.Puntos = rs.value(QStringLiteral("Puntos"));
    c.SaldoActual = rs.value(QStringLiteral("SaldoActual"));
    return c;
}

Centimos DameSaldoActualCliente(App &app, const QString &codigo)
{
    const std::optional<ClienteImpreso> c = LeeClienteImpreso(app, codigo);
    // The row is tested before its balance, as an unknown code gives nullopt. The stored balance
    // is in whole currency units and is returned in cents: 12.5 becomes 1250.
    return c && !c->SaldoActual.isNull() ? ACentimos(c->SaldoActual.toDouble()) : 0;
}

} // namespace tpv
