/*
 * Checks how amounts become text and text becomes amounts: rounding, Spanish separators, the
 * grouping that depends on the database, padding, and printed columns and margins. Most tests
 * compare with literal results. The fixed formatters are also run over a large set of amounts
 * against the general pattern formatter, and that sweep is repeated under a comma locale. Settings
 * live in the state of a TestApp and are switched before the calls that read them.
 */
#include "core/error_programa.h"
#include "core/formato.h"
#include "core/numero_coma.h"
#include "platform/vb_format.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_moneda.h"
#include "startup/parametros_globales.h"
#include "support/comma_locale.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <utility>

namespace {

using tpv::test::TestApp;

template<class In, class Out>
struct CasoFormato {
    In entrada;
    Out esperado;
};

TEST(Formato, TwoAndFourDecimalsRoundHalfAwayWithSpanishSeparators)
{
    // 2.675 is held in binary as slightly less than 2.675, yet must give 2,68, so rounding has to
    // follow the decimal digits and not the stored value. 0.125 is an exact half and goes away
    // from zero, not to the even 0,12. -0.004 loses its sign with its digits, and 999.995 carries
    // into a new group.
    const std::vector<CasoFormato<double, QString>> dos = {
        {1234567.891, "1.234.567,89"}, {-0.5, "-0,50"}, {0, "0,00"},       {2.675, "2,68"},
        {-2.675, "-2,68"},             {0.125, "0,13"}, {-0.004, "0,00"},  {999.995, "1.000,00"},
    };
    for (const auto &c : dos)
        EXPECT_EQ(tpv::FormateaDosDecimales(c.entrada), c.esperado) << c.entrada;
    EXPECT_EQ(tpv::FormateaCuatroDecimales(1234.56785), "1.234,5679");
    EXPECT_EQ(tpv::FormateaTextoCuatroDecimales("1234,5"), "1.234,5000");
    EXPECT_EQ(tpv::FormateaTextoCuatroDecimales(""), "");
    EXPECT_EQ(tpv::FormateaTextoCuatroDecimales("abc"), "abc");
}

TEST(Formato, PlainNumberTextReadsBackAndNoNumberIsZero)
{
    for (const double x : {0.0, 3.0, -0.25, 2.5, 1234567.125, 0.001})
        EXPECT_EQ(tpv::NumeroDeTexto(tpv::TextoNumero(x)), x) << tpv::TextoNumero(x).toStdString();
    for (const char *nada : {"", "abc", " "})
        EXPECT_EQ(tpv::NumeroDeTexto(QString::fromLatin1(nada)), 0.0) << nada;
}

// The number a till writes into a text: a decimal comma whatever the
// machine's locale, no grouping, no trailing zeros, and it reads back.
TEST(Formato, NumberTextWithADecimalCommaReadsBack)
{
    const std::pair<double, const char *> casos[] = {
        {3, "3"}, {2.5, "2,5"}, {-0.25, "-0,25"}, {1234567.125, "1234567,125"}, {0, "0"}};
    for (const auto &[x, texto] : casos) {
        EXPECT_EQ(tpv::TextoNumeroComa(x), QString::fromLatin1(texto)) << texto;
        EXPECT_EQ(tpv::NumeroDeTexto(tpv::TextoNumeroComa(x)), x) << texto;
    }
    // Fifteen digits hide the binary remainder of a sum.
    EXPECT_EQ(tpv::TextoNumeroComa(0.1 + 0.2), QStringLiteral("0,3"));
}

TEST(Formato, RoundingReadsBackTheRoundedValue)
{
    // The comparison is exact, so the result must be the very double that the literal 2.68 makes,
    // not one merely close to it.
    EXPECT_EQ(tpv::RedondeaDosDecimales(2.675), 2.68);
    EXPECT_EQ(tpv::RedondeaDosDecimales(-2.675), -2.68);
    EXPECT_EQ(tpv::RedondeaDosDecimales(1.005), 1.01);
    EXPECT_EQ(tpv::RedondeaTresDecimales(1.0005), 1.001);
    EXPECT_EQ(tpv::RedondeaCuatroDecimales(-0.00005), -0.0001);
    const double cero = tpv::RedondeaDosDecimales(-0.001);
    // -0.0 == 0.0 is true, so this check alone would let a negative zero pass; the sign bit needs
    // its own.
    EXPECT_EQ(cero, 0.0);
    EXPECT_FALSE(std::signbit(cero)) << "a negative zero would print as -0";
}

TEST(Formato, DialectFormattersGroupThousandsOnlyOnTheDesktopDatabase)
{
    TestApp t;
    auto &ajustes = t->state<tpv::AjustesConexion>();
    struct Linea {
        bool servidor;
        QString dos, tres, cuatro, texto, vacio, peso;
    };
    const std::vector<Linea> casos = {
        {true, "1234,50", "1234,500", "1234,5000", "1234,50", "0,00", "0,000"},
        {false, "1.234,50", "1.234,500", "1.234,5000", "1.234,50", "0,00", "0,000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.servidor ? "server" : "desktop");
        // The formatters look at this flag when called, so switching it through the reference is
        // enough to change dialect.
        ajustes.EsSqlServer = c.servidor;
        EXPECT_EQ(tpv::FormateaDosDecimalesSegunBase(t.app(), 1234.5), c.dos);
        EXPECT_EQ(tpv::FormateaDosDecimalesSegunBase(t.app(), tpv::Centimos(123450)), c.dos);
        EXPECT_EQ(tpv::FormateaTresDecimalesSegunBase(t.app(), 1234.5), c.tres);
        EXPECT_EQ(tpv::FormateaTresDecimalesSegunBase2(t.app(), 1234.5), c.tres);
        EXPECT_EQ(tpv::FormateaCuatroDecimalesSegunBase(t.app(), 1234.5), c.cuatro);
        // A point in this text is read as grouping, so "1234,5" and "1.234,5" are the same amount.
        // Whether the output is grouped depends on the dialect alone.
        EXPECT_EQ(tpv::FormateaTextoDosDecimales(t.app(), "1234,5"), c.texto);
        EXPECT_EQ(tpv::FormateaTextoDosDecimales(t.app(), "1.234,5"), c.texto);
        EXPECT_EQ(tpv::FormateaTextoDosDecimales(t.app(), ""), c.vacio);
        EXPECT_EQ(tpv::FormateaTextoTresDecimales(t.app(), ""), c.peso);
        EXPECT_EQ(tpv::FormateaTextoPeso(t.app(), ""), c.peso);
        EXPECT_EQ(tpv::FormateaTextoDosDecimales(t.app(), "abc"), "abc");
        EXPECT_EQ(tpv::FormateaTextoPeso(t.app(), "0,4567"), "0,457");
    }
}

// Amounts on both sides of every rounding edge, the largest the short way
// takes and past it, and amounts of no count at all.
std::vector<double> importesDeBorde()
{
    std::vector<double> v = {0.0, -0.0, 0.005, -0.005, 0.0049999999, 0.0005, 0.00005, 1.005, 2.675, -2.675,
                             0.125, 999.995, 999999.995, 1234567.891, 123456789.125, 999999999.994,
                             999999999.996, 999999999.99995, 1e9, -1e9, 1e12, -1e15, 1e-7, -1e-7, 0.1 + 0.2,
                             1234.56785, 1e300, 1e-12, -1e-12, -4e-9, -0.00000000049, std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    // Walks from -2 to 2 in ten-thousandths. The step of 7 shares no factor with 10, so it reaches
    // every ending of the third and fourth decimals. One stop is -1.965, half a cent, and the
    // small offsets place amounts just on either side of it.
    for (int i = -20000; i <= 20000; i += 7) {
        const double x = i / 10000.0;
        for (const double hebra : {0.0, 1e-12, -1e-12, 4e-7, -4e-7, 6e-7, -6e-7})
            v.push_back(x + hebra);
    }
    std::mt19937_64 azar(20261219);
    std::uniform_real_distribution<double> pequenos(-1000, 1000), grandes(-2e9, 2e9);
    for (int i = 0; i < 4000; ++i) {
        v.push_back(pequenos(azar));
        v.push_back(grandes(azar));
        // Rounding to thousandths yields many amounts that end in 5 at the third decimal, the
        // halves of a cent, which raw random doubles hardly ever hit.
        v.push_back(std::round(pequenos(azar) * 1000) / 1000);
    }
    return v;
}

// Every fixed formatter writes what its pattern writes, on both dialects.
void compruebaPatronesFijos()
{
    // ASSERT_EQ returns from the function it stands in, so this helper has to be void. The first
    // mismatch ends the sweep instead of repeating over tens of thousands of amounts.
    TestApp t;
    auto &ajustes = t->state<tpv::AjustesConexion>();
    const QString dos = QStringLiteral("##,##0.00"), tres = QStringLiteral("##,##0.000"),
                  cuatro = QStringLiteral("##,##0.0000");
    for (const double x : importesDeBorde()) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << x);
        ASSERT_EQ(tpv::FormateaDosDecimales(x), tpv::fmt::formatNumber(x, dos));
        ASSERT_EQ(tpv::FormateaCuatroDecimales(x), tpv::fmt::formatNumber(x, cuatro));
        for (const bool servidor : {false, true}) {
            ajustes.EsSqlServer = servidor;
            const QString sinMiles = servidor ? QStringLiteral("####") : QStringLiteral("##,##");
            ASSERT_EQ(tpv::FormateaDosDecimalesSegunBase(t.app(), x), tpv::fmt::formatNumber(x, servidor ? "####0.00" : dos));
            ASSERT_EQ(tpv::FormateaTresDecimalesSegunBase(t.app(), x), tpv::fmt::formatNumber(x, servidor ? "####0.000" : tres));
            ASSERT_EQ(tpv::FormateaTresDecimalesSegunBase2(t.app(), x), tpv::fmt::formatNumber(x, sinMiles + "0.000"));
            ASSERT_EQ(tpv::FormateaCuatroDecimalesSegunBase(t.app(), x), tpv::fmt::formatNumber(x, sinMiles + "0.0000"));
        }
    }
}

TEST(Formato, FixedFormattersWriteWhatTheirPatternWritesForAnyAmount) { compruebaPatronesFijos(); }

TEST(Formato, AmountWithPointDropsGroupingAndUsesAPoint)
{
    // The points go, the comma becomes a point and two decimals remain: 1.234.567,891 gives
    // 1234567.89. Text that is no number comes back unchanged.
    const std::vector<CasoFormato<QString, QString>> casos = {
        {"1234,5", "1234.50"}, {"1.234.567,891", "1234567.89"}, {"-3", "-3.00"}, {"abc", "abc"}, {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tpv::FormateaImportePunto(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Formato, TruncationAndDiscountRecovery)
{
    EXPECT_EQ(tpv::TruncaDecimales(2.679, 2), 2.67);
    // Truncation goes down, not towards zero, so a negative amount grows in size: -2.671 gives
    // -2.68.
    EXPECT_EQ(tpv::TruncaDecimales(-2.671, 2), -2.68);
    EXPECT_EQ(tpv::TruncaDecimales(0.29, 2), 0.29) << "0.29 * 100 is 28.999... in binary";
    EXPECT_EQ(tpv::TruncaDecimales(7.5, 0), 7);
    EXPECT_THROW(tpv::TruncaDecimales(1, 10), tpv::ErrorPrograma);

    // Takes the discount in percent and the price after it, and returns the price before it in
    // cents. 90 * 100 / (100 - 10) is 100.00, so 10000; 10 * 100 / (100 - 15) is 11.7647, so 1176.
    EXPECT_EQ(tpv::DamePrecioSinDescuento(10, 90), 10000);
    EXPECT_EQ(tpv::DamePrecioSinDescuento(15, 10), 1176);
    // Halves of a cent round away from zero, as the printed price did.
    EXPECT_EQ(tpv::DamePrecioSinDescuento(50, 0.0125), 3);
    EXPECT_EQ(tpv::DamePrecioSinDescuento(50, -0.0125), -3);
    for (const auto &[descuento, precio] : {std::pair{10.0, 1.005}, {33.0, 2.675}, {12.5, 0.29}, {-10.0, 7.77}})
        EXPECT_EQ(tpv::DeCentimos(tpv::DamePrecioSinDescuento(descuento, precio)),
                  tpv::RedondeaDosDecimales(precio * 100 / (100 - descuento)))
            << descuento << ' ' << precio;
    // A discount of 100 would make the divisor zero, so it raises an error.
    EXPECT_THROW(tpv::DamePrecioSinDescuento(100, 90), tpv::ErrorPrograma);
}

TEST(Formato, TypedAmountsTakeTheSeparatorOfTheCurrencyMode)
{
    TestApp t;
    auto &param = t->state<tpv::ParametrosMoneda>();
    // A new TestApp starts in comma mode, so the point is swapped for a comma; with ComaDecimal
    // off the swap goes the other way.
    EXPECT_EQ(tpv::NormalizaDecimalTexto(t.app(), "3.5"), "3,5");
    EXPECT_EQ(tpv::NormalizaDecimalTexto(t.app(), "a"), "0");
    EXPECT_EQ(tpv::NormalizaDecimalTexto(t.app(), ""), "0");
    param.ComaDecimal = false;
    EXPECT_EQ(tpv::NormalizaDecimalTexto(t.app(), "3,5"), "3.5");
    EXPECT_EQ(tpv::NormalizaDecimalTexto(t.app(), "-12"), "-12");
}

TEST(Formato, TextShapers)
{
    EXPECT_EQ(tpv::DameSoloDigitos("B-12/3"), "123");
    EXPECT_EQ(tpv::DameSoloDigitos("abc"), "-1");
    EXPECT_EQ(tpv::RellenaCeros("45"), "0000000000045");
    EXPECT_EQ(tpv::RellenaCeros(""), "0000000000000");
    // The result is 13 characters wide. Longer input loses its front, here the leading 12, and
    // keeps its last 13 characters.
    EXPECT_EQ(tpv::RellenaCeros("123456789012345"), "3456789012345");
    // Zeros between the letters and the number go, but one stays when the number is zero:
    // TA0000000000000 reads TA0. If something other than digits follows the letters, the code is
    // returned as it was.
    for (const auto &[codigo, legible] : {std::pair{"TA0000000000012", "TA12"}, {"FA0000000000100", "FA100"},
                                          {"TA0000000000000", "TA0"}, {"0000000000045", "45"}, {"TA", "TA"}, {"", ""},
                                          {"TA00001X", "TA00001X"}, {"TA-12", "TA-12"}})
        EXPECT_EQ(tpv::NumeroDocumentoLegible(QString::fromLatin1(codigo)), QString::fromLatin1(legible)) << codigo;
    EXPECT_EQ(tpv::AlineaDerecha("abcde", 8), "   abcde");
    EXPECT_EQ(tpv::AlineaDerecha("abcde", 3), "abcde");
    EXPECT_EQ(tpv::AlineaIzquierda("abcde", 8), "abcde   ");
    EXPECT_EQ(tpv::AlineaIzquierda("abcde", 3), "abcde");
    EXPECT_EQ(tpv::DuplicaComillas("l'a'b"), "l''a''b");
    EXPECT_EQ(tpv::RepiteCadena("-", 0), "");
    EXPECT_EQ(tpv::RepiteCadena("-", 40), QString(40, u'-'));
    EXPECT_EQ(tpv::RepiteTexto("ab", -2), "");
    EXPECT_EQ(tpv::DameBlancosLongitud("2 x"), "   ");
    EXPECT_EQ(tpv::QuitaAmPm("10:30 p.m."), "10:30 ");
    EXPECT_EQ(tpv::QuitaAmPm("9:05 AM"), "9:05 ");
}

TEST(Formato, ColumnCellAlignsCutsAndWrapsInThePrintMode)
{
    QString texto = QStringLiteral("  Caña  ");
    EXPECT_EQ(tpv::FormateaColumna(texto, 2, 6, ""), "  Caña");
    EXPECT_EQ(texto, "Caña") << "the caller's variable keeps the trimmed text";

    texto = QStringLiteral("  Caña  ");
    const QString esc = QStringLiteral("\x1b!");
    // The mode byte goes before the cell and a zero byte after it, so the mode ends with the cell
    // and covers its padding too. QString keeps its length, so the zero at the end takes part in
    // the comparison.
    EXPECT_EQ(tpv::FormateaColumna(texto, 2, 6, "2"), esc + QChar(0x14) + "  Caña" + esc + QChar(0));
    texto = "Caña";
    EXPECT_EQ(tpv::FormateaColumna(texto, 0, 6, "1"), esc + QChar(8) + "Caña  " + esc + QChar(0));
    texto = "Caña";
    EXPECT_EQ(tpv::FormateaColumna(texto, 0, 6, "3"), esc + QChar(0x80) + "Caña  " + esc + QChar(0));
    texto = "Caña";
    EXPECT_EQ(tpv::FormateaColumna(texto, 0, 6, "Doblegrande"), "Caña  ");

    struct Centrado {
        QString texto;
        int ancho;
        QString esperado;
    };
    // The left side gets half the width less half the text, and the right side what remains, up to
    // 30 blanks. For "ab" in 80 that is 40 - 1 = 39 blanks, 2 letters and 30 of the 39 blanks
    // still due, 71 characters in all.
    const std::vector<Centrado> centrados = {
        {"abc", 10, "    abc   "},        // 5 - 1.5 = 3.5 goes to 4
        {"abcde", 10, "  abcde   "},      // 5 - 2.5 = 2.5 goes to 2
        {"abcdefghijkl", 5, "abcde"},     // cut to the width first
        {"ab", 80, QString(39, u' ') + "ab" + QString(30, u' ')},  // shorter than the width
    };
    for (auto c : centrados)
        EXPECT_EQ(tpv::FormateaColumna(c.texto, 1, c.ancho, ""), c.esperado) << c.ancho;

    texto = "abc";
    // An unknown alignment gives a blank cell of the full width, whatever the text; a negative
    // width is an error.
    EXPECT_EQ(tpv::FormateaColumna(texto, 7, 4, ""), "    ");
    EXPECT_THROW(tpv::FormateaColumna(texto, 0, -1, ""), tpv::ErrorPrograma);
}

// Every receipt reads its left margin the same way: rounded half to even,
// and a setting that is no number becomes "0" for the rest of the run.
TEST(Formato, TicketMarginRoundsHalfToEvenAndANonNumberBecomesZero)
{
    struct Caso {
        QString ajuste;
        int margen;
        QString queda;
    };
    // Either separator is read, so 2.5 goes to 2 and 3,5 to 4. A negative margin counts as 0 but
    // its text stays "-3"; text that is a number is never rewritten, not even to trim " 1 ".
    const std::vector<Caso> casos = {
        {"2", 2, "2"},     {"2.5", 2, "2.5"}, {"3,5", 4, "3,5"}, {"2,6", 3, "2,6"},
        {"-3", 0, "-3"},   {"abc", 0, "0"},   {"", 0, "0"},      {" 1 ", 1, " 1 "},
    };
    for (auto c : casos) {
        QString ajuste = c.ajuste;
        EXPECT_EQ(tpv::MargenTicketEntero(ajuste), c.margen) << c.ajuste.toStdString();
        EXPECT_EQ(ajuste, c.queda) << c.ajuste.toStdString();
    }
}

// A Spanish till: the C library's decimal separator is a comma.
TEST(ComaDecimalLocale, AmountsFormatTruncateAndNormaliseAsUnderTheCLocale)
{
    // C functions such as strtod and printf follow the locale and would stop reading 2.5 at its
    // point. The object is made first and lives to the end of the test, so each check runs after
    // it is in place.
    tpv::test::CommaDecimalLocale locale;
    TPV_REQUIRE_COMMA_LOCALE(locale);
    EXPECT_EQ(tpv::FormateaDosDecimales(2.5), "2,50");
    EXPECT_EQ(tpv::FormateaDosDecimales(1234567.891), "1.234.567,89");
    EXPECT_EQ(tpv::FormateaCuatroDecimales(0.75), "0,7500");
    EXPECT_EQ(tpv::FormateaTextoCuatroDecimales("1.234,5"), "1.234,5000");
    EXPECT_EQ(tpv::FormateaImportePunto("1.234,56"), "1234.56");
    EXPECT_DOUBLE_EQ(tpv::TruncaDecimales(2.759, 2), 2.75);
    EXPECT_DOUBLE_EQ(tpv::TruncaDecimales(0.29, 2), 0.29);
    EXPECT_DOUBLE_EQ(tpv::RedondeaDosDecimales(2.675), 2.68);
    EXPECT_EQ(tpv::DamePrecioSinDescuento(50, 2.5), 500);
}

// An amount in cents shows as the same amount in euros does, on a Spanish
// till too.
TEST(ComaDecimalLocale, AmountsInCentsFormatAsTheirEuros)
{
    tpv::test::CommaDecimalLocale locale;
    TPV_REQUIRE_COMMA_LOCALE(locale);
    struct Caso {
        tpv::Centimos centimos;
        const char *texto;
    };
    // -5 tests the sign: -5 / 100 is 0 in whole euros, so the minus cannot come from that part.
    // 123456789012 does not fit in 32 bits.
    for (const Caso &c : {Caso{0, "0,00"}, Caso{5, "0,05"}, Caso{-5, "-0,05"}, Caso{250, "2,50"},
                          Caso{-123456, "-1.234,56"}, Caso{123456789, "1.234.567,89"},
                          Caso{123456789012, "1.234.567.890,12"}}) {
        EXPECT_EQ(tpv::FormateaDosDecimales(c.centimos), QString::fromLatin1(c.texto)) << c.centimos;
        EXPECT_EQ(tpv::FormateaDosDecimales(c.centimos), tpv::FormateaDosDecimales(tpv::DeCentimos(c.centimos)));
        EXPECT_EQ(tpv::FormateaCentimos(c.centimos), QString::fromLatin1(c.texto));
    }
}

TEST(ComaDecimalLocale, FixedFormattersWriteWhatTheirPatternWrites)
{
    tpv::test::CommaDecimalLocale locale;
    TPV_REQUIRE_COMMA_LOCALE(locale);
    // Both sides of each comparison are produced under the comma locale here; the literal texts in
    // the two tests above are what pin the comma itself.
    compruebaPatronesFijos();
}

} // namespace
