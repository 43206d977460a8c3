// The removal of the temporary customers of online orders: their documents
// go to one customer per delivery company, on both engines.
#include "customers/clientes_temporales.h"

#include "support/test_app.h"
#include "support/test_database.h"

namespace tpv {
namespace {

// Customers and documents are written straight into the tables, the clean-up is run, and the tests
// then look at which customer each document points to. A temporary customer is one whose fax holds
// TEMPORAL, and its email holds the name of the delivery company. Most of the work goes through
// BorraClientesTemporales, which returns how many customers it removed; one test calls
// TraspasaClienteEmpresaReparto directly to see the code it picks. The date is passed in, so
// results do not depend on the day of the run.
class ClientesTemporalesTest : public test::AppTest
{
protected:
    void cliente(const QString &codigo, const QString &nombre, const QString &fax, const QString &email)
    {
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, fax, email) VALUES (?, ?, ?, ?)"),
                     {codigo, nombre, fax, email});
    }
    void venta(const QString &tabla, const QString &documento, const QString &cliente)
    {
        // A table name cannot be a bound parameter, so it is put into the text, while the values
        // are bound.
        db().execute(QStringLiteral("INSERT INTO %1 (Documento, Cliente) VALUES (?, ?)").arg(tabla), {documento, cliente});
    }
    QString clienteDe(const QString &tabla, const QString &documento)
    {
        return db().query(QStringLiteral("SELECT Cliente FROM %1 WHERE Documento = ?").arg(tabla), {documento})
            .text(QStringLiteral("Cliente"));
    }
    int cuenta(const QString &sql)
    {
        // Counts the rows returned, so the query must select the rows themselves: a SELECT
        // COUNT(*) would give 1 whatever it counted.
        return db().query(sql).recordCount();
    }
};

TEST_P(ClientesTemporalesTest, AnOpenDocumentWithACustomerKeepsEveryTemporaryCustomer)
{
    cliente(QStringLiteral("100"), QStringLiteral("Pedido 1"), QStringLiteral("TEMPORAL"), QStringLiteral("Glovo"));
    // The open document belongs to customer 5, not to the temporary one: any real customer on an
    // open document is enough to hold back the whole clean-up.
    venta(QStringLiteral("VentasSinZeta"), QStringLiteral("T1"), QStringLiteral("5"));
    EXPECT_EQ(BorraClientesTemporales(t.app(), QDate(2024, 3, 5)), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Clientes WHERE fax = 'TEMPORAL'")), 1);
}

TEST_P(ClientesTemporalesTest, DocumentsEndOnOneCustomerPerCompanyWhateverItsCase)
{
    // Only 57 counts as a short numeric code. 9999-999 is not a plain number and 1234567 is too
    // long, so neither may push the next code up.
    cliente(QStringLiteral("57"), QStringLiteral("Fijo"), QStringLiteral("-"), QStringLiteral("a@b.es"));
    cliente(QStringLiteral("9999-999"), QStringLiteral("Varios"), QStringLiteral("-"), QString());
    cliente(QStringLiteral("1234567"), QStringLiteral("Largo"), QStringLiteral("-"), QString());
    // T-1 and T-2 differ only in the case of the company name and must share one customer. T-3 and
    // T-4 name no company, one through the SINEMAIL marker and the other through an empty email.
    cliente(QStringLiteral("T-1"), QStringLiteral("Pedido 1"), QStringLiteral("TEMPORAL"), QStringLiteral("Glovo"));
    cliente(QStringLiteral("T-2"), QStringLiteral("Pedido 2"), QStringLiteral("TEMPORAL"), QStringLiteral("GLOVO"));
    cliente(QStringLiteral("T-3"), QStringLiteral("Pedido 3"), QStringLiteral("TEMPORAL"), QStringLiteral("SINEMAIL"));
    cliente(QStringLiteral("T-4"), QStringLiteral("Pedido 4"), QStringLiteral("TEMPORAL"), QString());
    venta(QStringLiteral("Ventas"), QStringLiteral("D1"), QStringLiteral("T-1"));
    venta(QStringLiteral("Ventas"), QStringLiteral("D2"), QStringLiteral("T-2"));
    venta(QStringLiteral("Ventas"), QStringLiteral("D3"), QStringLiteral("T-3"));
    // Customer 0 on an open document means no customer, so unlike the 5 in the test above it does
    // not stop the clean-up.
    venta(QStringLiteral("VentasSinZeta"), QStringLiteral("D4"), QStringLiteral("0"));

    // All four are removed, including the two without a company.
    EXPECT_EQ(BorraClientesTemporales(t.app(), QDate(2024, 3, 5)), 4);

    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Clientes WHERE fax = 'TEMPORAL'")), 0);
    // The next short numeric code: 57 + 1; the long codes do not count.
    db::Recordset rs = db().query(QStringLiteral("SELECT * FROM Clientes WHERE Observaciones = 'Empresa Reparto'"));
    // One row for both spellings; a comparison that minded case would have made two.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("CodInterno")), QStringLiteral("58"));
    EXPECT_EQ(rs.text(QStringLiteral("Nombre")), QStringLiteral("Glovo"));
    // The company name moves from the email of the temporary customer to Nombre here, and the
    // email takes the marker for none.
    EXPECT_EQ(rs.text(QStringLiteral("email")), QStringLiteral("SINEMAIL"));
    EXPECT_EQ(rs.text(QStringLiteral("FechaAlta")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(rs.text(QStringLiteral("TarifaPresupuesto")), QStringLiteral("1"));
    EXPECT_EQ(clienteDe(QStringLiteral("Ventas"), QStringLiteral("D1")), QStringLiteral("58"));
    EXPECT_EQ(clienteDe(QStringLiteral("Ventas"), QStringLiteral("D2")), QStringLiteral("58"));
    // Without a company the documents keep the temporary code.
    EXPECT_EQ(clienteDe(QStringLiteral("Ventas"), QStringLiteral("D3")), QStringLiteral("T-3"));

    // A later order of the same company reuses its customer.
    cliente(QStringLiteral("T-5"), QStringLiteral("Pedido 5"), QStringLiteral("TEMPORAL"), QStringLiteral("glovo"));
    // A third spelling, in lower case, on a second run: it has to find customer 58 by name instead
    // of taking code 59.
    venta(QStringLiteral("Ventas"), QStringLiteral("D5"), QStringLiteral("T-5"));
    EXPECT_EQ(BorraClientesTemporales(t.app(), QDate(2024, 3, 6)), 1);
    EXPECT_EQ(clienteDe(QStringLiteral("Ventas"), QStringLiteral("D5")), QStringLiteral("58"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Clientes WHERE Observaciones = 'Empresa Reparto'")), 1);
}

TEST_P(ClientesTemporalesTest, WithNoShortCodeTheCompanyCustomerIsTwo)
{
    cliente(QStringLiteral("T-1"), QStringLiteral("Pedido 1"), QStringLiteral("TEMPORAL"), QStringLiteral("Just Eat"));
    venta(QStringLiteral("Ventas"), QStringLiteral("D1"), QStringLiteral("T-1"));
    // The call returns the code of the company customer. T-1 is the only customer added here and
    // is not numeric, so there is no highest code to add 1 to and numbering starts at 2.
    EXPECT_EQ(TraspasaClienteEmpresaReparto(t.app(), QStringLiteral("Just Eat"), QStringLiteral("T-1"), QDate(2024, 3, 5)),
              QStringLiteral("2"));
    EXPECT_EQ(clienteDe(QStringLiteral("Ventas"), QStringLiteral("D1")), QStringLiteral("2"));
}

TEST_P(ClientesTemporalesTest, AFailureStopsTheCleanUpWithNothingMovedAndIsLogged)
{
    cliente(QStringLiteral("T-1"), QStringLiteral("Pedido 1"), QStringLiteral("TEMPORAL"), QStringLiteral("Glovo"));
    venta(QStringLiteral("Ventas"), QStringLiteral("D1"), QStringLiteral("T-1"));
    // Taking the table away makes the clean-up fail on a real database error, on either engine.
    db().execute(QStringLiteral("ALTER TABLE VentasSinZeta RENAME TO VentasSinZetaAparte"));
    // 0 is also the result when an open document holds the clean-up back, so the log entry checked
    // below is what tells a failure apart.
    EXPECT_EQ(BorraClientesTemporales(t.app(), QDate(2024, 3, 5)), 0);
    // The name is put back at once, so that the rest of the test works on the usual tables.
    db().execute(QStringLiteral("ALTER TABLE VentasSinZetaAparte RENAME TO VentasSinZeta"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Clientes WHERE fax = 'TEMPORAL'")), 1);
    // The document still points to a customer that still exists: neither half of the change may
    // remain without the other.
    EXPECT_EQ(clienteDe(QStringLiteral("Ventas"), QStringLiteral("D1")), QStringLiteral("T-1"));
    // The text has to match the log entry letter for letter, including its spelling and the blank
    // at the end.
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Borando clientes temporales "))) << t.dayLog().toStdString();
}

TPV_ENGINE_TEST_SUITE(ClientesTemporalesTest);

} // namespace
} // namespace tpv
