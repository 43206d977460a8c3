// Balances by the customer's code, paying from a balance with its movement
// row, and the contact text of a delivery customer.
#include "customers/saldos_clientes.h"

#include "core/data_environment.h"
#include "core/mensajes.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Checks the balance functions that tell the user what went wrong, and the '#'-separated contact
// text. SetUp stores two customers whose NULL fields lie in different places, and the tests
// compare return values, rows, notices and the day log. A notice has to be scripted with
// esperaAviso() before the call that shows it, and its text is read after that call.
class SaldosClientesTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the insert below already uses its database.
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Telefono, Direccion, poblacion, "
                                    "SaldoActual) VALUES ('1', 'C1', 'ANA', '600', NULL, 'Vigo', 3), "
                                    "('2', 'C2', 'LUIS', NULL, 'Mayor 1', NULL, NULL)"));
    }

    // The notice the next step shows.
    QString *esperaAviso()
    {
        // The text is filled in later, when the dialog opens, so it cannot be a local of this
        // function: the callback and m_avisos share its ownership.
        auto texto = std::make_shared<QString>();
        m_avisos.push_back(texto);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            *texto = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        return texto.get();
    }

    // Keeps the pointers returned by esperaAviso() valid for the whole test, even once a callback
    // has been dropped.
    std::vector<std::shared_ptr<QString>> m_avisos;
};

TEST_P(SaldosClientesTest, BalanceByCodeTellsAMissingCustomerFromANullBalance)
{
    // C2 and NADIE both give 0 cents; only Existe tells them apart.
    const struct {
        const char *codigo;
        bool existe;
        Centimos saldo;
    } casos[] = {{"C1", true, 300}, {"C2", true, 0}, {"NADIE", false, 0}};
    for (const auto &c : casos) {
        const SaldoCliente s = DameSaldoClientePorCodigo(t.app(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(s.Existe, c.existe) << c.codigo;
        EXPECT_EQ(s.Saldo, c.saldo) << c.codigo;
    }
}

TEST_P(SaldosClientesTest, PayingFromABalanceWritesItsMovementOrNothing)
{
    // The charge goes by CodInterno "1", while the balance is read back by Codigo "C1": the same
    // row, where 300 less 250 leaves 50.
    EXPECT_TRUE(DescuentaSaldoCliente(t.app(), QStringLiteral("1"), 250, QStringLiteral("ANA"), QStringLiteral("Pago")));
    db::Recordset m = db().query(QStringLiteral("SELECT * FROM movimiento"));
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.text(QStringLiteral("CodigoCliente")), QStringLiteral("1"));
    EXPECT_EQ(m.text(QStringLiteral("NombreCliente")), QStringLiteral("ANA"));
    EXPECT_EQ(m.text(QStringLiteral("Descripcion")), QStringLiteral("Pago"));
    // The call takes cents but the movement stores units: 250 becomes 2.5.
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("importe")), 2.5);
    EXPECT_EQ(m.text(QStringLiteral("numerodocumento")), QStringLiteral("0"));
    EXPECT_EQ(m.text(QStringLiteral("Fecha")), QStringLiteral("05/03/24"));
    EXPECT_EQ(m.text(QStringLiteral("Hora")), QStringLiteral("10:00"));
    EXPECT_EQ(DameSaldoClientePorCodigo(t.app(), QStringLiteral("C1")).Saldo, 50);

    // More than the balance holds, or nobody: told, and nothing written.
    const QString *sinSaldo = esperaAviso();
    // 500 is more than the 50 cents left by the first payment.
    EXPECT_FALSE(DescuentaSaldoCliente(t.app(), QStringLiteral("1"), 500, QStringLiteral("ANA"), QStringLiteral("Pago")));
    EXPECT_EQ(*sinSaldo, QStringLiteral("No dispone de saldo"));
    const QString *nadie = esperaAviso();
    EXPECT_FALSE(DescuentaSaldoCliente(t.app(), QStringLiteral("9"), 1, QString(), QString()));
    EXPECT_EQ(*nadie, QStringLiteral("No hay un cliente con ese codigo"));
    // After both refusals the balance and the single movement are those of the first payment.
    EXPECT_EQ(DameSaldoClientePorCodigo(t.app(), QStringLiteral("C1")).Saldo, 50);
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM movimiento")).integer(QStringLiteral("n")), 1);
}

TEST_P(SaldosClientesTest, DeliveryCustomerTextKeepsEveryFieldPlace)
{
    // The order is phone, name, address and town. A NULL field leaves its place empty but keeps
    // its separator, so ANA without an address gives "##" before Vigo.
    EXPECT_EQ(DameClienteEnCho(t.app(), QStringLiteral("1")), QStringLiteral("600#ANA##Vigo"));
    EXPECT_EQ(DameClienteEnCho(t.app(), QStringLiteral("2")), QStringLiteral("#LUIS#Mayor 1#"));
    EXPECT_EQ(DameClienteEnCho(t.app(), QStringLiteral("9")), QString());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("no existe cliente en DameClienteEnCho")));

    // With the connection closed the query fails; the error has to end in the day log and not
    // reach the caller.
    t->state<DataEnvironment>().Connection1().close();
    EXPECT_NO_THROW(ConsultaClienteEnCho(t.app(), QStringLiteral("1"), QStringLiteral("7")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Err en  DameClienteEnCho"))) << t.dayLog().toStdString();
}

TPV_ENGINE_TEST_SUITE(SaldosClientesTest);

} // namespace
} // namespace tpv
