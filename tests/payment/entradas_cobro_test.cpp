// Entry tickets validated at the payment screen, on both engines: an entry
// document of the open period is validated once, and a scanned document
// barcode of the till's series gives the document's number.
#include "payment/entradas_cobro.h"

#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

TEST(CodigoBarrasDocumento, OnlyABarcodeOfTheTillsSeriesGivesANumber)
{
    struct Caso {
        const char *codigo;
        const char *serie;
        const char *numero;
    };
    for (const Caso c : {Caso{"X65000123C", "A", "123"}, Caso{"9650000000125", "A ", "12"}, Caso{"X66000123C", "B", "123"},
                         Caso{"X66000123C", "A", ""}, Caso{"X65", "A", ""}, Caso{"X650", "A", "0"},
                         Caso{"TARJ65", "A", ""}, Caso{"X65000123C", "", ""}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(NumeroCodigoBarrasDocumento(QString::fromLatin1(c.codigo), QString::fromLatin1(c.serie)),
                  QString::fromLatin1(c.numero));
    }
}

class EntradasCobroTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Entry document 12 (a line of kind "G"), an ordinary ticket 13.
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Procesado) VALUES "
                                    "('TA0000000000012', '12', 'T', ?), ('TA0000000000013', '13', 'T', ?)"),
                     {false, false});
        db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, TipoArticulo) VALUES "
                                    "('TA0000000000012', 1, 'ENT', 'G'), ('TA0000000000012', 2, 'ENT', 'G'), "
                                    "('TA0000000000013', 1, 'CAFE', 'X')"));
    }
    bool validada(const char *documento)
    {
        return db().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {QString::fromLatin1(documento)})
            .yes(QStringLiteral("Procesado"));
    }
};

TEST_P(EntradasCobroTest, AnEntryDocumentIsValidatedOnceUntilItIsPutBack)
{
    QString numero = QStringLiteral(" 0012");
    EXPECT_EQ(ValidaEntradaDocumento(t.app(), numero), QStringLiteral("TA0000000000012"));
    EXPECT_EQ(numero, QStringLiteral("12"));
    EXPECT_TRUE(validada("TA0000000000012"));
    // Once validated, here or on another till, it is not found again.
    test::TestApp otra(connectionString());
    numero = QStringLiteral("12");
    EXPECT_EQ(ValidaEntradaDocumento(otra.app(), numero), QString());
    // A document without entry lines, or no document, is never an entry.
    for (const char *n : {"13", "99"}) {
        numero = QString::fromLatin1(n);
        EXPECT_EQ(ValidaEntradaDocumento(t.app(), numero), QString());
    }
    EXPECT_FALSE(validada("TA0000000000013"));
    DesmarcaEntradaDocumento(t.app(), QStringLiteral("TA0000000000012"));
    EXPECT_FALSE(validada("TA0000000000012"));
    numero = QStringLiteral("12");
    EXPECT_EQ(ValidaEntradaDocumento(otra.app(), numero), QStringLiteral("TA0000000000012"));
}

TPV_ENGINE_TEST_SUITE(EntradasCobroTest);

} // namespace
} // namespace tpv
