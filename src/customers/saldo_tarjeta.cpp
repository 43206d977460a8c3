/*
 * Reads and changes the stored card balance, counted in cents, without holding a lock between the
 * read and the write. Both changes run the same loop: read the row, work out the new balance,
 * write it only if the stored value is still the one read, and start again from a fresh read when
 * it is not. A charge can have its movement row in the same transaction as the write; a refund
 * writes the balance alone.
 */
#include "customers/saldo_tarjeta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// How often a change is tried again when another till changed the balance
// between the read and the write.
constexpr int kIntentos = 5;

struct Leido {
    bool Existe = false;
    QVariant Crudo;  // as stored, for the compare-and-swap
    Centimos Saldo = 0;
};

Leido lee(db::Connection &s, const QString &codInterno)
{
    const db::Recordset rs = s.query(TPV_SQL("SELECT SaldoActual FROM Clientes WHERE CodInterno = ?"), {codInterno});
    Leido l;
    if (rs.isEmpty())
        return l;
    l.Existe = true;
    // Kept as read: the later write compares with this value, not with the cents made from it.
    l.Crudo = rs.value(QStringLiteral("SaldoActual"));
    l.Saldo = l.Crudo.isNull() ? 0 : ACentimos(l.Crudo.toDouble());
    return l;
}

// Writes the new balance only when the stored one is still the one read.
bool cambia(db::Connection &s, const QString &codInterno, const Leido &l, Centimos nuevo)
{
    // In SQL `= ?` never matches a null, so a null balance, which counts as 0, needs its own IS
    // NULL test or it could never be changed.
    if (l.Crudo.isNull())
        return s.execute(TPV_SQL("UPDATE Clientes SET SaldoActual = ? WHERE CodInterno = ? AND SaldoActual IS NULL"),
                         {DeCentimos(nuevo), codInterno})
               == 1;
    return s.execute(TPV_SQL("UPDATE Clientes SET SaldoActual = ? WHERE CodInterno = ? AND SaldoActual = ?"),
                     {DeCentimos(nuevo), codInterno, l.Crudo.toDouble()})
           == 1;
}

} // namespace

SaldoCliente LeeSaldoTarjeta(App &app, const QString &codInterno)
{
    const Leido l = lee(SesionPrincipal(app), codInterno);
    return SaldoCliente{l.Existe, l.Saldo};
}

CambioSaldo DescuentaSaldoTarjeta(App &app, const QString &codInterno, Centimos importe, const MovimientoTarjeta *movimiento)
{
    db::Connection &s = SesionPrincipal(app);
    CambioSaldo r;
    for (int i = 0; i < kIntentos; ++i) {
        const Leido l = lee(s, codInterno);
        // Both start at the balance read, so a way out that writes nothing reports Despues equal
        // to Antes.
        r.Antes = r.Despues = l.Saldo;
        if (!l.Existe) {
            r.Estado = EstadoSaldo::SinCliente;
            return r;
        }
        // Tested again on each try, since the fresh balance may no longer cover it: with 1000
        // cents and two charges of 800 at once, the slower one reads 200 on its next try and stops
        // here.
        if (l.Saldo < importe) {
            r.Estado = EstadoSaldo::Insuficiente;
            return r;
        }
        db::Transaction t(s);
        // Leaving the round without commit drops the transaction before the next read.
        if (!cambia(s, codInterno, l, l.Saldo - importe))
            continue;
        if (movimiento) {
            const QDateTime ahora = app.clock().now();
            s.execute(TPV_SQL("INSERT INTO movimiento (CodigoCliente, NombreCliente, Hora, Fecha, Descripcion, importe, "
                              "numerodocumento) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {codInterno, movimiento->NombreCliente, ahora.time().toString(QStringLiteral("HH:mm")),
                       ahora.date().toString(QStringLiteral("dd/MM/yy")), movimiento->Descripcion, DeCentimos(importe),
                       movimiento->NumeroDocumento});
        }
        t.commit();
        r.Estado = EstadoSaldo::Hecho;
        r.Despues = l.Saldo - importe;
        return r;
    }
    // The balance kept changing under us: report it as not covered.
    r.Estado = EstadoSaldo::Insuficiente;
    return r;
}

CambioSaldo DevuelveSaldoTarjeta(App &app, const QString &codInterno, Centimos importe)
{
    db::Connection &s = SesionPrincipal(app);
    CambioSaldo r;
    for (int i = 0; i < kIntentos; ++i) {
        const Leido l = lee(s, codInterno);
        r.Antes = r.Despues = l.Saldo;
        // Estado is still SinCliente, its starting value.
        if (!l.Existe)
            return r;
        if (cambia(s, codInterno, l, l.Saldo + importe)) {
            r.Estado = EstadoSaldo::Hecho;
            r.Despues = l.Saldo + importe;
            return r;
        }
    }
    r.Estado = EstadoSaldo::Insuficiente;
    return r;
}

} // namespace tpv
