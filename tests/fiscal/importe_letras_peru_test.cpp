// The amount in words for the Peruvian sol, and its row written with a
// document where the currency is the sol, on both engines.
#include "fiscal/certificada_fixture.h"
#include "fiscal/importe_letras_peru.h"
#include "state/parametros_moneda.h"

namespace tpv {
namespace {

TEST(ImporteEnLetras, WordsOfTheSolFramedAsTheDocumentsWriteThem)
{
    // Amounts are whole cents: 105 is 1.05 and gives "CON 5/100", without a leading zero.
    struct Caso {
        Centimos importe;
        const char *texto;
    };
    // Texts are compared exactly, so the double spaces count. One is UNO at the end but UN before
    // MIL, as in 3100 and 3100000, which are 31 and 31000 soles. The last two rows lie outside the
    // supported range and give an empty text.
    const Caso casos[] = {
        {0, "SON: -CERO  SOLES"},
        {100, "SON: UNO SOLES"},
        {100000, "SON: UN MIL  SOLES"},
        {100100, "SON: UN MIL UNO SOLES"},
        {2100000, "SON: VEINTIUN MIL  SOLES"},
        {3100000, "SON: TREINTA Y UN MIL  SOLES"},
        {10100000, "SON: CIENTO UN MIL  SOLES"},
        {100000000, "SON: UN MILLON  SOLES"},
        {250000000, "SON: DOS MILLONES QUINIENTOS  MIL  SOLES"},
        {10000, "SON: CIEN  SOLES"},
        {10100, "SON: CIENTO UNO SOLES"},
        {11500, "SON: CIENTO QUINCE SOLES"},
        {12100, "SON: CIENTO VEINTIUNO SOLES"},
        {40000, "SON: CUATROCIENTOS  SOLES"},
        {1600, "SON: DIECISEIS SOLES"},
        {2000, "SON: VEINTE  SOLES"},
        {2100, "SON: VEINTIUNO SOLES"},
        {3000, "SON: TREINTA  SOLES"},
        {3100, "SON: TREINTA Y UNO SOLES"},
        {105, "SON: UNO CON 5/100 SOLES"},
        {50, "SON: CERO  CON 50/100 SOLES"},
        {-1250, "SON: -DOCE CON 50/100 SOLES"},
        {99999999999, ""},
        {-100000000000000, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DameImporteEnLetras(c.importe), QString::fromUtf8(c.texto)) << c.importe;
    // The largest positive amount accepted, 999,999,999.98, is one cent below the row that gives
    // nothing. Only the whole soles are compared; the cents that follow are not checked.
    EXPECT_TRUE(DameImporteEnLetras(99999999998).startsWith(
        QStringLiteral("SON: NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE")));
}

class ImporteLetrasTest : public test::CertificadaTest
{
};

// Only where the currency is the sol; an annulment carries what it takes
// back, its number without the zeros that pad it.
TEST_P(ImporteLetrasTest, TheRowIsWrittenOnlyWhereTheCurrencyIsTheSol)
{
    // The header rate is left at 0, so the stored total is 12.5 as given, with no VAT added, and
    // reads as 1250 cents.
    const QString venta = guarda(QStringLiteral("T"), 5, {{QStringLiteral("Caña"), 1, 12.5, 10}});
    GrabaImporteEnLetras(t.app(), venta);
    EXPECT_TRUE(db().query(QStringLiteral("SELECT documento FROM importetexto")).isEmpty());

    // Lower case is deliberate input here: the currency code must be recognised whatever its case.
    // The same sale is then written again, now with a row.
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("sol");
    GrabaImporteEnLetras(t.app(), venta);
    const QString anula = guarda(QStringLiteral("T"), 6, {{QStringLiteral("Caña"), -1, -12.5, 10}});
    // guarda cannot set the annulled document, so the link is added before the row is written. The
    // code TA0000000000005 is then expected back as type T, series A and number 5.
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET DocumentoAnula = ? WHERE Documento = ?"), {venta, anula});
    GrabaImporteEnLetras(t.app(), anula);
    db::Recordset rs = db().query(QStringLiteral("SELECT documento, montoenletras, tipoanulacion, numeroanulacion, "
                                                 "serieanulacion FROM importetexto ORDER BY documento"));
    // The row count is asserted because the reads below depend on it. Sorting by code puts the
    // sale, number 5, before its annulment, number 6.
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("montoenletras")), QStringLiteral("SON: DOCE CON 50/100 SOLES"));
    EXPECT_EQ(rs.text(QStringLiteral("tipoanulacion")), QString());
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("montoenletras")), QStringLiteral("SON: -DOCE CON 50/100 SOLES"));
    EXPECT_EQ(rs.text(QStringLiteral("tipoanulacion")), QStringLiteral("T"));
    EXPECT_EQ(rs.text(QStringLiteral("numeroanulacion")), QStringLiteral("5"));
    EXPECT_EQ(rs.text(QStringLiteral("serieanulacion")), QStringLiteral("A"));

    // A stored amount is read to the cent: 1,004 is one sol, no "con 0/100".
    const QString redondeada = guarda(QStringLiteral("T"), 7, {{QStringLiteral("Agua"), 1, 1.004, 10}});
    // 1.004 becomes 100 cents, so the text must equal that of an exact sol.
    GrabaImporteEnLetras(t.app(), redondeada);
    EXPECT_EQ(db().query(QStringLiteral("SELECT montoenletras FROM importetexto WHERE documento = ?"), {redondeada})
                  .text(QStringLiteral("montoenletras")),
              QStringLiteral("SON: UNO SOLES"));
}

// Runs the database test on each engine; the table of words above is a plain TEST and runs once,
// without a database.
TPV_ENGINE_TEST_SUITE(ImporteLetrasTest);

} // namespace
} // namespace tpv
