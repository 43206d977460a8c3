/*
 * Reads the customer and table data that a payment needs and puts a card customer into the open
 * sale or takes it out. Both customer searches go through leeClienteCobro, so they fill
 * ClienteCobro alike and differ only in the column they match. The result is then handed to
 * PonClienteTarjeta, which spreads it over two shared states, EstadoVenta and EstadoClienteVenta;
 * both must change together.
 */
#include "payment/consultas_cobro.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"

#include <cmath>

namespace tpv {

namespace {

// Takes the first row only. Without a row the default struct goes back, with Existe false. Each
// column read here must be in the SELECT of both callers.
ClienteCobro leeClienteCobro(const db::Recordset &rs)
{
    ClienteCobro c;
    if (rs.isEmpty())
        return c;
    c.Existe = true;
    c.CodInterno = rs.text(QStringLiteral("CodInterno"));
    c.Nombre = rs.text(QStringLiteral("Nombre"));
    c.Dni = rs.text(QStringLiteral("Dni"));
    c.SaldoActual = ACentimos(rs.value(QStringLiteral("SaldoActual")).toDouble());
    c.Descuento = rs.value(QStringLiteral("Descuento")).toDouble();
    // Rounds to the nearest whole point, halves away from zero: 12.5 becomes 13.
    c.Puntos = qint32(std::llround(rs.value(QStringLiteral("Puntos")).toDouble()));
    c.Codigo = rs.text(QStringLiteral("Codigo"));
    c.RecargoEquivalencia = rs.yes(QStringLiteral("RecargoEquivalencia"));
    return c;
}

} // namespace

ClienteCobro BuscaClienteCobro(App &app, const QString &codInterno)
{
    return leeClienteCobro(SesionPrincipal(app).query(
        TPV_SQL("SELECT CodInterno, Nombre, Dni, SaldoActual, Descuento, Puntos, Codigo, RecargoEquivalencia FROM Clientes "
                "WHERE CodInterno = ?"),
        {codInterno}));
}

ClienteCobro BuscaClienteTarjetaCobro(App &app, const QString &tarjeta)
{
    // The order makes the choice repeatable when several customers share a card code.
    return leeClienteCobro(SesionPrincipal(app).query(
        TPV_SQL("SELECT CodInterno, Nombre, Dni, SaldoActual, Descuento, Puntos, Codigo, RecargoEquivalencia FROM Clientes "
                "WHERE Codigo = ? ORDER BY CodInterno"),
        {tarjeta.left(50)}));
}

QString DameEmailCliente(App &app, const QString &codInterno)
{
    // An empty code and "0" both stand for no customer, so the database is not asked.
    if (codInterno.trimmed().isEmpty() || codInterno.trimmed() == u"0")
        return {};
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Email FROM Clientes WHERE CodInterno = ?"), {codInterno});
    const QString email = rs.isEmpty() ? QString() : rs.text(QStringLiteral("Email")).trimmed();
    return email.contains(u'@') && email.contains(u'.') ? email : QString();
}

double DescuentoMesa(App &app, const QString &mesa)
{
    const db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Descuento FROM DefMesas WHERE nMesa = ?"), {mesa});
    if (rs.isEmpty())
        return 0;
    return rs.value(QStringLiteral("Descuento")).toDouble();
}

// Does not look at Existe: the caller must have checked that the customer was found.
void PonClienteTarjeta(App &app, const ClienteCobro &c, const QString &tarjeta)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cliente = app.state<EstadoClienteVenta>();
    venta.PonCliente(ClienteVenta{c.CodInterno, tarjeta, c.Descuento, c.RecargoEquivalencia});
    // This field takes the tax number, not the internal code, and "0" when the customer has none.
    cliente.CodigoClienteVenta = c.Dni.isEmpty() ? QStringLiteral("0") : c.Dni;
    cliente.NombreClienteVenta = c.Nombre;
    cliente.DescuentoCliente = c.Descuento;
    cliente.PuntosCliente = c.Puntos;
}

void QuitaClienteTarjeta(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cliente = app.state<EstadoClienteVenta>();
    // No customer on the payment screens is an empty code, the card "0".
    venta.PonCliente(ClienteVenta{});
    cliente.CodigoClienteVenta = QStringLiteral("0");
    cliente.NombreClienteVenta.clear();
    cliente.PuntosCliente = 0;
}

} // namespace tpv
