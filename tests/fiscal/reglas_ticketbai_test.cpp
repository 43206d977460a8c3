// The scrambler, the field rules and the VAT breakdown of the TicketBAI
// records.
#include "fiscal/desglose_iva_ticketbai.h"
#include "fiscal/encriptado.h"
#include "fiscal/reglas_ticketbai.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

TEST(Encriptado, KnownAnswerAndRoundTrip)
{
    // 'A' (0x41) xor 't' (0x74) = 0x35; the check value is 65.
    EXPECT_EQ(EncriptaTexto(QStringLiteral("A"), QStringLiteral("t")), QStringLiteral("3500000065"));
    for (const QString &texto : {QStringLiteral("B12345674"), QStringLiteral("Bar Iñaki & Cía, S.L."),
                                 QStringLiteral("Café 10€"), QString(40, u'z')}) {
        const QString cifrado = EncriptaTexto(texto, QStringLiteral("tulvek3618"));
        EXPECT_EQ(cifrado.size(), 2 * texto.size() + 8);
        EXPECT_EQ(DesencriptaTexto(cifrado, QStringLiteral("tulvek3618")), texto);
        EXPECT_EQ(DesencriptaTexto(cifrado.toLower(), QStringLiteral("tulvek3618")), texto);
    }
}

TEST(Encriptado, WhatDoesNotUnscrambleAndCheckIsEmpty)
{
    EXPECT_EQ(EncriptaTexto(QString(), QStringLiteral("k")), QStringLiteral("00000000"));
    const QString cifrado = EncriptaTexto(QStringLiteral("B12345674"), QStringLiteral("tulvek3618"));
    struct Caso {
        const char *nombre;
        QString texto;
        QString clave;
    };
    const Caso casos[] = {
        {"zeros", QStringLiteral("00000000"), QStringLiteral("k")},
        {"zero", QStringLiteral("0"), QStringLiteral("k")},
        {"blanks", QStringLiteral("   "), QStringLiteral("k")},
        {"short", QStringLiteral("3565"), QStringLiteral("k")},
        {"other key", cifrado, QStringLiteral("tulmen4736")},
        {"no hex", QStringLiteral("ZZ00000065"), QStringLiteral("t")},
        {"no number check", QStringLiteral("35abcdefgh"), QStringLiteral("t")},
        {"empty key", cifrado, QString()},
        {"odd length", cifrado.mid(1), QStringLiteral("tulvek3618")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DesencriptaTexto(c.texto, c.clave), QString()) << c.nombre;
}

TEST(Encriptado, EmptyKeyAndOverflowAreErrors)
{
    EXPECT_THROW(EncriptaTexto(QStringLiteral("a"), QString()), ErrorEncriptado);
    EXPECT_THROW(EncriptaTexto(QString(300, u'z'), QStringLiteral("k")), ErrorEncriptado);
    // A one-character key serves every position.
    EXPECT_EQ(EncriptaTexto(QStringLiteral("AA"), QStringLiteral("t")).left(4), QStringLiteral("3535"));
    EXPECT_EQ(RellenaCerosControl(QStringLiteral("123456789")), QStringLiteral("123456789"));
}

TEST(ReglasTicketBai, TaxNumbersNeedTheWholePatternAndTheirCheck)
{
    struct Caso {
        const char *nif;
        bool valido;
    };
    const Caso casos[] = {
        {"12345678Z", true},  {"12345678A", false}, {"X1234567L", true},   {"X1234567A", false},
        {"B12345674", true},  {"B12345678", false}, {"P1234567D", true},   {"1234567Z", false},
        {"ES12345678Z", false}, {"12345678Z ", false}, {"", false},       {"0", true},
        {"12345678z", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CompruebaPatronNif(QLatin1String(c.nif)), c.valido) << c.nif;
}

TEST(ReglasTicketBai, TextFormsOfTheRecord)
{
    EXPECT_EQ(FormateaNifX(QStringLiteral("123")), QStringLiteral("00000123X"));
    EXPECT_EQ(FormateaNifX(QStringLiteral("B1234567")), QStringLiteral("B1234567X"));
    EXPECT_EQ(FormateaNifX(QStringLiteral("ES-B12345678")), QStringLiteral("12345678X"));
    EXPECT_EQ(EscapaTextoXml(QStringLiteral("A&B")), QStringLiteral("A&amp;B"));
    EXPECT_EQ(EscapaTextoXml(QStringLiteral("O'Hara \"el\"")), QStringLiteral("O&apos;Hara &quot;el&quot;"));
    EXPECT_EQ(EscapaTextoXml(QStringLiteral("<b>Bar</b>")), QStringLiteral("bBar/b"));
    EXPECT_EQ(EscapaTextoXml(QStringLiteral("A&amp;B")), QStringLiteral("A&amp;amp;B"));
    EXPECT_EQ(EscapaTextoXml(QStringLiteral("a\x01" "b")), QStringLiteral("ab"));
    EXPECT_EQ(FormateaNumeroXml(QStringLiteral("1.234.567,50")), QStringLiteral("1234567.50"));
    EXPECT_EQ(FormateaDosDecimalesTbai(0.125), QStringLiteral("0,13"));
    EXPECT_EQ(FormateaDosDecimalesTbai(-2.5), QStringLiteral("-2,50"));
    EXPECT_EQ(FormateaOchoDecimalesTbai(10), QStringLiteral("10,00000000"));
    EXPECT_NEAR(QuitaIvaPrecio(12.1, true, 21), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(QuitaIvaPrecio(12.1, false, 21), 12.1);
    EXPECT_NEAR(SumaIvaImporte(10, 21), 12.1, 1e-12);
}

struct CasoDesglose {
    const char *nombre;
    bool ivaIncluido;
    QList<LineaDesgloseTbai> lineas;
    double tipo, base, cuota, total, recargo;
};

class DesgloseIvaTest : public ::testing::TestWithParam<CasoDesglose>
{
};

TEST_P(DesgloseIvaTest, BaseVatAndTotalPerRate)
{
    const CasoDesglose &c = GetParam();
    QList<TipoIvaTbai> tipos;
    for (double t : {0.0, 10.0, 21.0}) {
        TipoIvaTbai e;
        e.tipo = t;
        e.base = 99;  // left over from an earlier breakdown
        tipos << e;
    }
    CalculaDesgloseIvaTicketBai(c.ivaIncluido, c.lineas, tipos);
    const auto it = std::find_if(tipos.begin(), tipos.end(), [&](const TipoIvaTbai &e) { return e.tipo == c.tipo; });
    ASSERT_NE(it, tipos.end());
    EXPECT_NEAR(it->base, c.base, 1e-9);
    EXPECT_NEAR(it->cuota, c.cuota, 1e-9);
    EXPECT_NEAR(it->total, c.total, 1e-9);
    EXPECT_NEAR(it->recargoImporte, c.recargo, 1e-9);
    for (const TipoIvaTbai &e : tipos) {
        if (e.tipo != c.tipo) {
            EXPECT_EQ(e.base, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DesgloseIvaTest,
    ::testing::Values(CasoDesglose{"incl10", true, {{5.5, 10, 0, 0}, {5.5, 10, 0, 0}}, 10, 10.00, 1.00, 11.00, 0},
                      CasoDesglose{"inclSurcharge", true, {{12.2, 21, 5.2, 0.52}}, 21, 9.65, 2.03, 12.20, 0.52},
                      CasoDesglose{"net21", false, {{10, 21, 0, 0}, {10, 21, 0, 0}}, 21, 20.00, 4.20, 24.20, 0},
                      // The surcharge of a net line is no part of its base.
                      CasoDesglose{"netSurcharge", false, {{10, 21, 5.2, 0.52}}, 21, 10.00, 2.10, 12.62, 0.52},
                      CasoDesglose{"zeroRate", true, {{7.35, 0, 0, 0}}, 0, 7.35, 0, 7.35, 0},
                      CasoDesglose{"rateGoneFromCatalogue", true, {{10.4, 4, 0, 0}}, 4, 10.00, 0.40, 10.40, 0},
                      CasoDesglose{"refund", true, {{-12.1, 21, 0, 0}}, 21, -10.00, -2.10, -12.10, 0}),
    [](const ::testing::TestParamInfo<CasoDesglose> &i) { return std::string(i.param.nombre); });

} // namespace
} // namespace tpv
