// The amount in words for the Peruvian sol, and its row written with a
// document where the currency is the sol, on both engines.
#include "fiscal/certificada_fixture.h"
#include "fiscal/importe_letras_peru.h"
#include "state/parametros_moneda.h"

namespace tpv {
namespace {

TEST(ImporteEnLetras, WordsOfTheSolFramedAsTheDocumentsWriteThem)
{
    struct Caso {
        double importe;
        const char *texto;
    };
    const Caso casos[] = {
        {0, "SON: -CERO  SOLES"},
        {1, "SON: UNO SOLES"},
        {1000, "SON: UN MIL  SOLES"},
        {1001, "SON: UN MIL UNO SOLES"},
        {21000, "SON: VEINTIUN MIL  SOLES"},
        {31000, "SON: TREINTA Y UN MIL  SOLES"},
        {101000, "SON: CIENTO UN MIL  SOLES"},
        {1000000, "SON: UN MILLON  SOLES"},
        {2500000, "SON: DOS MILLONES QUINIENTOS  MIL  SOLES"},
        {100, "SON: CIEN  SOLES"},
        {101, "SON: CIENTO UNO SOLES"},
        {115, "SON: CIENTO QUINCE SOLES"},
        {121, "SON: CIENTO VEINTIUNO SOLES"},
        {400, "SON: CUATROCIENTOS  SOLES"},
        {16, "SON: DIECISEIS SOLES"},
        {20, "SON: VEINTE  SOLES"},
        {21, "SON: VEINTIUNO SOLES"},
        {30, "SON: TREINTA  SOLES"},
        {31, "SON: TREINTA Y UNO SOLES"},
        {1.05, "SON: UNO CON 5/100 SOLES"},
        {0.50, "SON: CERO  CON 50/100 SOLES"},
        {-12.50, "SON: -DOCE CON 50/100 SOLES"},
        {1.001, "SON: UNO CON 0/100 SOLES"},
        {999999999.99, ""},
        {-1e12, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DameImporteEnLetras(c.importe), QString::fromUtf8(c.texto)) << c.importe;
    EXPECT_TRUE(DameImporteEnLetras(999999999.98).startsWith(
        QStringLiteral("SON: NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE")));
}

class ImporteLetrasTest : public test::CertificadaTest
{
};

// Only where the currency is the sol; an annulment carries what it takes
// back.
TEST_P(ImporteLetrasTest, TheRowIsWrittenOnlyWhereTheCurrencyIsTheSol)
{
    const QString venta = guarda(QStringLiteral("T"), 5, {{QStringLiteral("Caña"), 1, 12.5, 10}});
    GrabaImporteEnLetras(t.app(), venta);
    EXPECT_TRUE(db().query(QStringLiteral("SELECT documento FROM importetexto")).isEmpty());

    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("sol");
    GrabaImporteEnLetras(t.app(), venta);
    const QString anula = guarda(QStringLiteral("T"), 6, {{QStringLiteral("Caña"), -1, -12.5, 10}});
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET DocumentoAnula = ? WHERE Documento = ?"), {venta, anula});
    GrabaImporteEnLetras(t.app(), anula);
    db::Recordset rs = db().query(QStringLiteral("SELECT documento, montoenletras, tipoanulacion, numeroanulacion, "
                                                 "serieanulacion FROM importetexto ORDER BY documento"));
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("montoenletras")), QStringLiteral("SON: DOCE CON 50/100 SOLES"));
    EXPECT_EQ(rs.text(QStringLiteral("tipoanulacion")), QString());
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("montoenletras")), QStringLiteral("SON: -DOCE CON 50/100 SOLES"));
    EXPECT_EQ(rs.text(QStringLiteral("tipoanulacion")), QStringLiteral("T"));
    EXPECT_EQ(rs.text(QStringLiteral("numeroanulacion")), QStringLiteral("0000000000005"));
    EXPECT_EQ(rs.text(QStringLiteral("serieanulacion")), QStringLiteral("A"));
}

TPV_ENGINE_TEST_SUITE(ImporteLetrasTest);

} // namespace
} // namespace tpv
