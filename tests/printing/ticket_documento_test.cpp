// The receipt of a stored document, read back from the database on both
// engines, byte for byte.
#include "printing/ticket_documento.h"

#include "core/documentos_venta.h"
#include "platform/db_error.h"
#include "support/golden.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Each test gets its own application, connected to the database of the engine it is run for.
class TicketDocumentoTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first; the connection string is asked for after it.
        EngineTest::SetUp();
        t.connectMain(connectionString());
    }

    // Stores one ticket of 13,20 with two lines, 4,40 and 8,80. The VAT given is taken out of the
    // total: 1,2 leaves a base of 12,00, which is 10 % as on the lines, and 0 leaves the whole
    // 13,20 as base.
    void guarda(double iva)
    {
        CabeceraVenta c;
        c.Anio = QStringLiteral("24");
        c.Documento = QStringLiteral("TA0000000000007");
        c.Fecha = QDate(2024, 3, 5);
        c.Hora = QTime(10, 30);
        c.FormaPago = QStringLiteral("CON");
        c.Importe = 13.2;
        c.IVA = iva;
        c.Base = 13.2 - iva;
        c.Mesa = QStringLiteral("5");
        c.Numero = QStringLiteral("7");
        c.Serie = QStringLiteral("A");
        c.Tipo = QStringLiteral("T");
        c.Caja = QStringLiteral("1");
        GrabaCabeceraVentaSinZeta(t.app(), c);
        const struct {
            double cantidad;
            const char *descripcion;
            double importe;
        } lineas[] = {{2, "CAÑA", 4.4}, {1, "Ración de jamón ibérico de bellota", 8.8}};
        int n = 0;
        for (const auto &l : lineas) {
            LineaVenta v;
            v.Documento = c.Documento;
            v.Linea = ++n;
            v.Cantidad = l.cantidad;
            v.CodigoArticulo = QString::number(n);
            v.Descripcion = QString::fromUtf8(l.descripcion);
            v.Numerico = l.importe;
            // The line amount is for the full quantity, so two at 4,40 store a unit price of 2,20.
            v.PUnitario = l.importe / l.cantidad;
            v.IvaArticulo = 10;
            v.Caja = QStringLiteral("1");
            GrabaLineaVentaSinZeta(t.app(), v);
        }
    }

    test::TestApp t;
};

// The amounts travel as text: 20,00 handed over less 13,20 is the 6,8 of change, given here with a
// single decimal.
TEST_P(TicketDocumentoTest, CashTicketWithChange)
{
    guarda(0);
    ReciboDocumento r;
    r.Documento = QStringLiteral("TA0000000000007");
    r.Entregado = QStringLiteral("20,00");
    r.Cambio = QStringLiteral("6,8");
    r.Mesa = QStringLiteral("Mesa 5");
    EXPECT_TRUE(test::matchesGolden(BytesReciboDocumento(t.app(), r, 40), QStringLiteral("recibo_contado.prn")));
}

// At 32 columns the second description, 34 characters long, is wider than the paper by itself.
TEST_P(TicketDocumentoTest, PricesWithoutVatShowBaseAndVat)
{
    guarda(1.2);
    ReciboDocumento r;
    r.Documento = QStringLiteral("TA0000000000007");
    EXPECT_TRUE(test::matchesGolden(BytesReciboDocumento(t.app(), r, 32), QStringLiteral("recibo_con_iva.prn")));
}

// 8,80 is the second line's amount; neither it nor the total row may appear on this copy.
TEST_P(TicketDocumentoTest, CopyWithoutPricesShowsNoAmount)
{
    guarda(0);
    ReciboDocumento r;
    r.Documento = QStringLiteral("TA0000000000007");
    r.SinValorar = true;
    const QByteArray bytes = BytesReciboDocumento(t.app(), r, 40);
    EXPECT_FALSE(bytes.contains("8,80"));
    EXPECT_FALSE(bytes.contains("TOTAL"));
}

// Nothing is stored first: a missing document must throw, not give an empty receipt.
TEST_P(TicketDocumentoTest, ADocumentNotStoredIsAnError)
{
    ReciboDocumento r;
    r.Documento = QStringLiteral("TA0000000000099");
    EXPECT_THROW(BytesReciboDocumento(t.app(), r, 40), db::DbError);
}

// Parameterised tests run only once a suite is instantiated with its engines, so this line must
// stay.
TPV_ENGINE_TEST_SUITE(TicketDocumentoTest);

} // namespace
} // namespace tpv
