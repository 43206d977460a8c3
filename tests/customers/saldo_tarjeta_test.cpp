// A prepaid or company card's balance: paid from only while it covers the
// amount, in exact cents, with its movement; two tills never both spend
// the same money.

#include "customers/saldo_tarjeta.h"

#include "support/test_app.h"
#include "support/test_database.h"

#include <QVariant>
#include <thread>

namespace tpv {
namespace {

// Checks charging, refunding and reading a customer's stored balance, looking at both the returned
// result and the row left in the database. The tests seed Clientes through cliente(), call the
// balance functions through the app, then read the column again with saldo(), which uses plain SQL
// and not the code under test. Amounts passed in and returned are whole cents, while the column
// holds units with decimals.
class SaldoTarjetaTest : public test::AppTest
{
protected:
    void cliente(const QString &cod, const QVariant &saldo)
    {
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual) VALUES (?, ?, 'Eva', ?)"),
                     {cod, QStringLiteral("T") + cod, saldo});
    }
    QVariant saldo(const QString &cod)
    {
        return db().query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = ?"), {cod}).value(QStringLiteral("SaldoActual"));
    }
};

TEST_P(SaldoTarjetaTest, TheBalancePaysOnlyWhatItCovers)
{
    struct Caso {
        QVariant saldo;
        Centimos importe;
        EstadoSaldo estado;
        Centimos despues;
    };
    // 50.0 is 5000 cents, so 3000 leaves 2000 and 6000 is refused with Despues still 5000. A NULL
    // balance counts as 0: it covers a charge of 0 but not one of 100.
    const Caso casos[] = {
        {50.0, 3000, EstadoSaldo::Hecho, 2000},        {50.0, 5000, EstadoSaldo::Hecho, 0},
        {50.0, 6000, EstadoSaldo::Insuficiente, 5000}, {QVariant(), 100, EstadoSaldo::Insuficiente, 0},
        {QVariant(), 0, EstadoSaldo::Hecho, 0},        {-5.0, 100, EstadoSaldo::Insuficiente, -500},
        {50.1, 3005, EstadoSaldo::Hecho, 2005},        {0.3, 10, EstadoSaldo::Hecho, 20},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        // A new customer for each case keeps the movement count below to that case alone. The
        // trace shows n before the increment, so trace 0 is customer "1".
        const QString cod = QString::number(++n);
        cliente(cod, c.saldo);
        const MovimientoTarjeta mov{QStringLiteral("Eva"), QStringLiteral("Consumicion-2pagos")};
        const CambioSaldo r = DescuentaSaldoTarjeta(t.app(), cod, c.importe, &mov);
        EXPECT_EQ(r.Estado, c.estado);
        EXPECT_EQ(r.Despues, c.despues);
        const QVariant guardado = saldo(cod);
        if (c.estado == EstadoSaldo::Hecho) {
            EXPECT_EQ(guardado.toDouble(), DeCentimos(c.despues));  // exact, not 20.049999...
        } else if (c.saldo.isNull()) {
            // A refusal must not turn a NULL balance into a stored 0.
            EXPECT_TRUE(guardado.isNull());
        } else {
            EXPECT_EQ(guardado.toDouble(), c.saldo.toDouble());
        }
        const db::Recordset m = db().query(QStringLiteral("SELECT * FROM movimiento WHERE CodigoCliente = ?"), {cod});
        // A charge of 0 that succeeds still writes its movement row.
        ASSERT_EQ(m.recordCount(), c.estado == EstadoSaldo::Hecho ? 1 : 0);
        if (!m.isEmpty()) {
            EXPECT_EQ(ACentimos(m.number(QStringLiteral("importe"))), c.importe);
            EXPECT_EQ(m.text(QStringLiteral("Descripcion")), QStringLiteral("Consumicion-2pagos"));
            EXPECT_EQ(m.text(QStringLiteral("numerodocumento")), QStringLiteral("0"));
            EXPECT_EQ(m.text(QStringLiteral("Fecha")), QStringLiteral("05/03/24"));
            EXPECT_EQ(m.text(QStringLiteral("Hora")), QStringLiteral("10:00"));
        }
    }
    // An unknown customer has a state of its own, distinct from a balance that is too small.
    EXPECT_EQ(DescuentaSaldoTarjeta(t.app(), QStringLiteral("nadie"), 100).Estado, EstadoSaldo::SinCliente);
}

TEST_P(SaldoTarjetaTest, TwoTillsPayingAtOnceCannotSpendTheSameMoney)
{
    cliente(QStringLiteral("C"), 50.0);
    // A second app on the same database plays the other till, so each thread works through its own
    // app.
    test::TestApp otra(connectionString());
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        // Each round starts again from 50, because the round before left 20.
        db().execute(QStringLiteral("UPDATE Clientes SET SaldoActual = 50 WHERE CodInterno = 'C'"));
        CambioSaldo a, b;
        std::thread h1([&] { a = DescuentaSaldoTarjeta(t.app(), QStringLiteral("C"), 3000); });
        std::thread h2([&] { b = DescuentaSaldoTarjeta(otra.app(), QStringLiteral("C"), 3000); });
        // Both threads must end before a and b are read.
        h1.join();
        h2.join();
        // Two charges of 3000 need 6000 and only 5000 is there, so exactly one succeeds, whichever
        // comes first, and 20 remains.
        EXPECT_EQ((a.Estado == EstadoSaldo::Hecho) + (b.Estado == EstadoSaldo::Hecho), 1);
        EXPECT_EQ(saldo(QStringLiteral("C")).toDouble(), 20);
    }
}

TEST_P(SaldoTarjetaTest, GivingBackRestoresTheBalance)
{
    cliente(QStringLiteral("D"), 12.34);
    ASSERT_EQ(DescuentaSaldoTarjeta(t.app(), QStringLiteral("D"), 1000).Estado, EstadoSaldo::Hecho);
    // 1234 less 1000 leaves 234, and giving 1000 back returns to 1234 with no rounding drift in
    // the column.
    EXPECT_EQ(DevuelveSaldoTarjeta(t.app(), QStringLiteral("D"), 1000).Despues, 1234);
    EXPECT_EQ(saldo(QStringLiteral("D")).toDouble(), 12.34);
    EXPECT_EQ(LeeSaldoTarjeta(t.app(), QStringLiteral("D")).Saldo, 1234);
    EXPECT_FALSE(LeeSaldoTarjeta(t.app(), QStringLiteral("X")).Existe);
}

TPV_ENGINE_TEST_SUITE(SaldoTarjetaTest);

} // namespace
} // namespace tpv
