// The scrambler, the field rules and the VAT breakdown of the TicketBAI
// records.
#include "fiscal/desglose_iva_ticketbai.h"
#include "fiscal/encriptado.h"
#include "fiscal/reglas_ticketbai.h"
#include "support/comma_locale.h"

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
        // Pairs that a lenient number reading would take, each with the
        // check value of what it would give.
        {"signed pair", QStringLiteral("-100000139"), QStringLiteral("t")},
        {"plus pair", QStringLiteral("+F00000123"), QStringLiteral("t")},
        {"blank in pair", QStringLiteral(" F00000123"), QStringLiteral("t")},
        {"blank after pair", QStringLiteral("F 00000123"), QStringLiteral("t")},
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

TEST(ReglasTicketBai, TaxNumbersTakeTheRecordsPatternOverTheWholeText)
{
    struct Caso {
        const char *nif;
        bool valido;
    };
    const Caso casos[] = {
        // The three shapes, whatever their last character: no check
        // character is worked out.
        {"12345678Z", true},  {"12345678A", true},  {"B12345678", true},  {"X1234567L", true},
        {"X1234567A", true},  {"B12345674", true},  {"12345678z", true},  {"B1234567|", true},
        {"1234567Z", false},  {"123456789", false}, {"BB1234567", false}, {"", false},
        {"0", true},          {"00", false},
        // The record's field holds 9 characters: only the whole text counts.
        {"ES12345678Z", false}, {"12345678Z ", false}, {" 12345678Z", false},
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
}

TEST(ReglasTicketBai, AmountsAreWrittenFromTheirCentsWhateverTheLocale)
{
    const test::CommaDecimalLocale coma;
    TPV_REQUIRE_COMMA_LOCALE(coma);
    struct Caso {
        Centimos importe;
        const char *xml;
    };
    for (const Caso &c : {Caso{0, "0.00"}, Caso{5, "0.05"}, Caso{-5, "-0.05"}, Caso{1210, "12.10"},
                          Caso{-1210, "-12.10"}, Caso{123456789, "1234567.89"}, Caso{100, "1.00"}})
        EXPECT_EQ(ImporteXmlTbai(c.importe), QString::fromLatin1(c.xml)) << c.importe;
    // The VAT added to a net amount is rounded to the cent, halves away
    // from zero.
    struct Suma {
        Centimos importe;
        double tipo;
        Centimos conIva;
    };
    for (const Suma &c : {Suma{1000, 21, 1210}, Suma{250, 21, 303}, Suma{-250, 21, -303}, Suma{1, 10, 1},
                          Suma{5, 10, 6}, Suma{0, 21, 0}})
        EXPECT_EQ(SumaIvaImporte(c.importe, c.tipo), c.conIva) << c.importe;
    // The base of an amount with VAT, in integer cents: halves away from
    // zero, a fractional rate exact, refunds symmetric.
    for (const Suma &c : {Suma{1210, 21, 1000}, Suma{300, 10, 273}, Suma{-300, 10, -273}, Suma{570, 10, 518},
                          Suma{105, 5, 100}, Suma{1052, 5.2, 1000}, Suma{5, 10, 5}, Suma{-5, 10, -5},
                          Suma{0, 21, 0}, Suma{999, 0, 999}})
        EXPECT_EQ(QuitaIvaImporte(c.importe, c.tipo), c.conIva) << c.importe << " " << c.tipo;
}

struct CasoDesglose {
    const char *nombre;
    bool ivaIncluido;
    QList<LineaDesgloseTbai> lineas;
    double tipo;
    Centimos base, cuota, total, recargo;
};

class DesgloseIvaTest : public ::testing::TestWithParam<CasoDesglose>
{
};

// Each case's lines carry one VAT rate and one surcharge rate: one row, and
// none for the catalogue's rates the lines do not carry.
TEST_P(DesgloseIvaTest, BaseVatAndTotalPerRate)
{
    const CasoDesglose &c = GetParam();
    const QList<TipoIvaTbai> filas = CalculaDesgloseIvaTicketBai(c.ivaIncluido, c.lineas, {0.0, 10.0, 21.0});
    ASSERT_EQ(filas.size(), 1);
    const TipoIvaTbai &f = filas.front();
    EXPECT_EQ(f.tipo, c.tipo);
    EXPECT_EQ(f.base, c.base);
    EXPECT_EQ(f.cuota, c.cuota);
    EXPECT_EQ(f.total, c.total);
    EXPECT_EQ(f.recargoImporte, c.recargo);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DesgloseIvaTest,
    ::testing::Values(CasoDesglose{"incl10", true, {{550, 10, 0, 0}, {550, 10, 0, 0}}, 10, 1000, 100, 1100, 0},
                      CasoDesglose{"inclSurcharge", true, {{1220, 21, 5.2, 52}}, 21, 965, 203, 1220, 52},
                      CasoDesglose{"net21", false, {{1000, 21, 0, 0}, {1000, 21, 0, 0}}, 21, 2000, 420, 2420, 0},
                      // The surcharge of a net line is no part of its base.
                      CasoDesglose{"netSurcharge", false, {{1000, 21, 5.2, 52}}, 21, 1000, 210, 1262, 52},
                      CasoDesglose{"zeroRate", true, {{735, 0, 0, 0}}, 0, 735, 0, 735, 0},
                      CasoDesglose{"rateGoneFromCatalogue", true, {{1040, 4, 0, 0}}, 4, 1000, 40, 1040, 0},
                      CasoDesglose{"refund", true, {{-1210, 21, 0, 0}}, 21, -1000, -210, -1210, 0},
                      // A VAT of half a cent rounds away from zero: 10 % of 0,55 is 0,06;
                      // with VAT included the base is rounded and the VAT the rest.
                      CasoDesglose{"inclRounded", true, {{105, 10, 0, 0}}, 10, 95, 10, 105, 0},
                      CasoDesglose{"netHalfCent", false, {{55, 10, 0, 0}}, 10, 55, 6, 61, 0}),
    [](const ::testing::TestParamInfo<CasoDesglose> &i) { return std::string(i.param.nombre); });

// Lines of one VAT rate whose articles pay different surcharge rates are
// one row each, as the one totals calculation groups them: its base and VAT
// shared over them, each row's surcharge its own lines', in either price
// mode; the rows add up to the rate's whole.
TEST(DesgloseIvaTicketBai, EachSurchargeRateOfAVatRateIsARowOfItsOwn)
{
    for (const bool incluido : {true, false}) {
        // 12,10 and 24,20 with VAT (10,00 and 20,00 net) at 21 %, surcharges
        // of 5,2 % and 1,75 %, and a second line at 5,2 %.
        const Centimos a = incluido ? 1210 : 1000, b = incluido ? 2420 : 2000;
        const QList<LineaDesgloseTbai> lineas{{a + (incluido ? 52 : 0), 21, 5.2, 52},
                                              {b + (incluido ? 35 : 0), 21, 1.75, 35},
                                              {a + (incluido ? 52 : 0), 21, 5.2, 52},
                                              {550, 10, 1.4, 7}};
        const QList<TipoIvaTbai> filas = CalculaDesgloseIvaTicketBai(incluido, lineas, {0.0, 10.0, 21.0});
        ASSERT_EQ(filas.size(), 3) << incluido;
        EXPECT_EQ(filas[0].tipo, 10);
        EXPECT_EQ(filas[1].tipo, 21);
        EXPECT_EQ(filas[1].tipoRecargo, 5.2);
        EXPECT_EQ(filas[1].base, 2000);
        EXPECT_EQ(filas[1].cuota, 420);
        EXPECT_EQ(filas[1].recargoImporte, 104);
        EXPECT_EQ(filas[2].tipo, 21);
        EXPECT_EQ(filas[2].tipoRecargo, 1.75);
        EXPECT_EQ(filas[2].base, 2000);
        EXPECT_EQ(filas[2].cuota, 420);
        EXPECT_EQ(filas[2].recargoImporte, 35);
        EXPECT_EQ(filas[1].total + filas[2].total, 4000 + 840 + 139);
    }
}

} // namespace
} // namespace tpv
