/*
 * Finds customer cards and moves money or points into their balance. The lookups return a plain
 * snapshot of the customer, while RecargaSaldoTarjeta and CanjeaPuntosPorSaldo read the row again
 * inside a transaction, work out the new balance, write it with its records and commit at the end.
 * An unknown card raises TarjetaDesconocida before anything is written.
 */
#include "customers/recarga_tarjeta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/totales_documento.h"
#include "platform/statement_registry.h"
#include "state/parametros_puntos.h"

#include <QDateTime>

namespace tpv {

namespace {

RecargaTarjeta leeTarjeta(db::Recordset &rs)
{
    RecargaTarjeta r;
    r.CodInterno = rs.text(QStringLiteral("CodInterno"));
    r.Nombre = rs.text(QStringLiteral("Nombre"));
    r.Dni = rs.text(QStringLiteral("Dni"));
    // SaldoNuevo starts as the current balance, with null as 0; the top-up functions add their
    // amount to it.
    r.SaldoNuevo = rs.isNull(QStringLiteral("SaldoActual")) ? 0 : ACentimos(rs.number(QStringLiteral("SaldoActual")));
    r.Puntos = rs.isNull(QStringLiteral("Puntos")) ? 0 : rs.number(QStringLiteral("Puntos"));
    return r;
}

// The card's row under a lock to the end of the caller's transaction.
RecargaTarjeta bloqueaTarjeta(db::Connection &c, const QString &tarjeta)
{
    // The new balance is computed here and written as an absolute value, so on PostgreSQL the row
    // lock stops two simultaneous top-ups from overwriting each other. If several customers share
    // a card code, the order makes the lowest CodInterno the one used.
    db::Recordset rs =
        c.engine() == db::Engine::PostgreSQL
            ? c.query(TPV_SQL_SERVIDOR("SELECT * FROM Clientes WHERE Codigo = ? ORDER BY CodInterno FOR UPDATE"), {tarjeta})
            : c.query(TPV_SQL_ESCRITORIO("SELECT * FROM Clientes WHERE Codigo = ? ORDER BY CodInterno"), {tarjeta});
    // A blank number or "0" is refused even if a customer row carries it as its code.
    if (rs.isEmpty() || tarjeta.trimmed().isEmpty() || tarjeta.trimmed() == u"0")
        throw TarjetaDesconocida();
    return leeTarjeta(rs);
}

// Runs on the caller's connection, within its open transaction, so the movement is stored together
// with the balance change. The description is cut to 100 characters.
void anotaMovimiento(App &app, db::Connection &c, const RecargaTarjeta &r, const QString &descripcion)
{
    const QDateTime ahora = app.clock().now();
    c.execute(TPV_SQL("INSERT INTO Movimiento (CodigoCliente, NombreCliente, Hora, Fecha, Descripcion, Importe, numerodocumento) "
                      "VALUES (?, ?, ?, ?, ?, ?, '0')"),
              {r.CodInterno, r.Nombre, ahora.toString(QStringLiteral("hh:mm")), ahora.toString(QStringLiteral("dd/MM/yy")),
               descripcion.left(100), DeCentimos(r.Importe)});
}

} // namespace

// All the points take the rate of the first band whose limit they don't exceed; they aren't split
// across bands. With limits 100 and 500 and rates 0.01 and 0.02, 150 points are worth 3.00. This
// needs ascending limits, and points above the last limit use the last rate.
double DameValorPuntos(App &app, double puntos)
{
    const auto &p = app.state<ParametrosPuntos>();
    for (int i = 0; i < 10; ++i)
        if (puntos <= p.LimitePuntos[i])
            return puntos * p.ValorPuntos[i];
    return puntos * p.ValorPuntos[9];
}

std::optional<RecargaTarjeta> BuscaTarjetaCliente(App &app, const QString &tarjeta)
{
    // Answers without a query, matching the numbers that the top-up functions refuse.
    if (tarjeta.trimmed().isEmpty() || tarjeta.trimmed() == u"0")
        return std::nullopt;
    db::Recordset rs = BasePrincipal(app).session().query(
        TPV_SQL("SELECT * FROM Clientes WHERE Codigo = ? ORDER BY CodInterno"), {tarjeta});
    if (rs.isEmpty())
        return std::nullopt;
    return leeTarjeta(rs);
}

// Searches by internal code, so "0" isn't filtered out here as it is for cards.
std::optional<RecargaTarjeta> BuscaClienteInterno(App &app, const QString &codInterno)
{
    db::Recordset rs =
        BasePrincipal(app).session().query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno = ?"), {codInterno.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return leeTarjeta(rs);
}

RecargaTarjeta RecargaSaldoTarjeta(App &app, const QString &tarjeta, Centimos importe, MovimientoRecarga movimiento,
                                   const QString &descripcion)
{
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    RecargaTarjeta r = bloqueaTarjeta(c, tarjeta);
    r.Importe = importe;
    // A balance of 1500 cents with a top-up of 2500 is stored as 40.00.
    r.SaldoNuevo += importe;
    // Updates by CodInterno, not by card code, so another customer with the same card code keeps
    // their balance.
    c.execute(TPV_SQL("UPDATE Clientes SET SaldoActual = ? WHERE CodInterno = ?"), {DeCentimos(r.SaldoNuevo), r.CodInterno});
    // Otherwise the caller already has a record of the money, and a movement here would count it
    // twice.
    if (movimiento == MovimientoRecarga::Propio)
        anotaMovimiento(app, c, r, descripcion);
    t.commit();
    return r;
}

RecargaTarjeta CanjeaPuntosPorSaldo(App &app, const QString &tarjeta, const std::function<double(double)> &valorPuntos,
                                    const QString &simboloMoneda, bool automatico)
{
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    RecargaTarjeta r = bloqueaTarjeta(c, tarjeta);
    // Valued from the points just read in this transaction, not from a figure shown earlier: 150
    // points at 0.02 add 300 cents.
    r.Importe = ACentimos(valorPuntos ? valorPuntos(r.Puntos) : 0);
    r.SaldoNuevo += r.Importe;
    c.execute(TPV_SQL("UPDATE Clientes SET SaldoActual = ? WHERE CodInterno = ?"), {DeCentimos(r.SaldoNuevo), r.CodInterno});
    anotaMovimiento(app, c, r,
                    QStringLiteral("Cambio ") + simboloMoneda + QStringLiteral(" Puntos")
                        + (automatico ? QStringLiteral(" AUTOMATICO") : QString()));
    // Only the row whose points were valued and locked above gives them up.
    c.execute(TPV_SQL("UPDATE Clientes SET Puntos = 0 WHERE CodInterno = ?"), {r.CodInterno});
    const QDateTime ahora = app.clock().now();
    c.execute(TPV_SQL("INSERT INTO MovPuntos (DNI, Fecha, Hora, Observaciones, movpuntos, Tarjeta) VALUES (?, ?, ?, ?, '0', ?)"),
              // The weekly exchange records the holder's identity document;
              // the exchange at the till, the holder's internal code.
              {automatico ? r.Dni : r.CodInterno, ahora.toString(QStringLiteral("dd/MM/yyyy")),
               ahora.toString(QStringLiteral("hh:mm:ss")), QStringLiteral("Cambio saldo por ") + simboloMoneda + (automatico ? QStringLiteral(" automatico") : QString()),
               tarjeta});
    // Balance, movement, cleared points and points record become permanent together; an exception
    // before this point skips the commit.
    t.commit();
    // The result holds the new balance, but Puntos still has the count from before the exchange.
    return r;
}

} // namespace tpv
