// The payment of one sale without widgets: coins and notes counted, an
// amount typed, the change and how it is shown, the methods listed.
#include "payment/sesion_cobro.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// CON comes first here, so the opening check on Forma() holds whether the session picks its
// starting method by position or by code.
QList<FormaCobroPantalla> formas()
{
    return {{QStringLiteral("CON"), QStringLiteral("Contado"), QStringLiteral("S")},
            {QStringLiteral("TAR"), QStringLiteral("Tarjeta"), QStringLiteral("S")}};
}

// Builds a session in the order used throughout: the key set is chosen first, then the sale is
// prepared. The total is in cents, and sol switches from the euro keys to the other set.
SesionCobro sesion(Centimos total, bool sol = false)
{
    SesionCobro s;
    s.ConfiguraMonedasBilletes(sol);
    s.Prepara(total, formas());
    return s;
}

TEST(SesionCobro, StartsWithTheAmountToPayTenderedAndNoChange)
{
    const SesionCobro s = sesion(1735);
    EXPECT_EQ(s.EntregadoCentimos(), 1735);
    EXPECT_EQ(s.CambioCentimos(), 0);
    EXPECT_FALSE(s.FaltaDinero());
    EXPECT_FALSE(s.LimpiarVisible());
    EXPECT_EQ(s.Forma().Codigo, QStringLiteral("CON"));
}

TEST(SesionCobro, CountedNotesAndCoinsGiveTheChange)
{
    SesionCobro s = sesion(1735);
    s.PulsaBillete(4);  // 20
    // Key 4 is a note of 20,00, and the first press replaces the 17,35 tendered at the start
    // instead of adding to it: 2000 - 1735 leaves 265.
    EXPECT_EQ(s.EntregadoCentimos(), 2000);
    EXPECT_EQ(s.CambioCentimos(), 265);
    EXPECT_TRUE(s.LimpiarVisible());
    EXPECT_TRUE(s.PropinaVisible());
    s.Limpia();
    s.PulsaBillete(6);  // 5
    s.PulsaMoneda(0);   // 2
    EXPECT_TRUE(s.FaltaDinero());
    // Change is signed, so a short payment shows as a negative amount: 500 + 200 - 1735 = -1035.
    EXPECT_EQ(s.CambioCentimos(), -1035);
    // The same key three times adds three times its value.
    for (int i = 0; i < 3; ++i)
        s.PulsaBillete(6);
    // One press before the loop and three inside it make 4 pieces. With the coin of 2,00 still
    // counted, 4 * 500 + 200 = 2200, and 2200 - 1735 = 465.
    EXPECT_EQ(s.Billetes()[6].Piezas, 4);
    EXPECT_EQ(s.EntregadoCentimos(), 2200);
    EXPECT_EQ(s.CambioCentimos(), 465);
}

TEST(SesionCobro, CentsAddUpWithoutDrift)
{
    SesionCobro s = sesion(30);
    // Three times 0,10 is not exactly 0,30 in binary floating point, which could leave a sale a
    // hair short. In whole cents 3 * 10 equals 30 exactly.
    for (int i = 0; i < 3; ++i)
        s.PulsaMoneda(4);  // 0,10 three times
    EXPECT_EQ(s.EntregadoCentimos(), 30);
    EXPECT_EQ(s.CambioCentimos(), 0);
    EXPECT_FALSE(s.FaltaDinero());
}

TEST(SesionCobro, ClearingPutsTheAmountToPayBack)
{
    SesionCobro s = sesion(1200);
    s.PulsaBillete(6);
    // Makes sure the session is really short, 500 against 1200, before clearing it; otherwise the
    // checks below would prove nothing.
    ASSERT_TRUE(s.FaltaDinero());
    s.Limpia();
    // Clearing sets the tendered amount to the total and not to 0, so the sale reads as paid
    // exactly again and no money is missing.
    EXPECT_EQ(s.EntregadoCentimos(), 1200);
    EXPECT_EQ(s.CambioCentimos(), 0);
    EXPECT_EQ(s.Billetes()[6].Piezas, 0);
    EXPECT_FALSE(s.LimpiarVisible());
}

TEST(SesionCobro, TypedAmountGivesTheChange)
{
    SesionCobro s = sesion(850);
    s.PonImporteEntregado(1000);
    EXPECT_EQ(s.CambioCentimos(), 150);
    s.PonImporteEntregado(850);
    // With the exact amount typed there is no change left, so no tip is offered.
    EXPECT_FALSE(s.PropinaVisible());
    s.PonImporteEntregado(800);
    EXPECT_TRUE(s.FaltaDinero());
}

// One change to show: cambio is in cents and negative when money is missing, texto is the expected
// text in UTF-8.
struct CasoCambio {
    Centimos cambio;
    const char *texto;
};

class SesionCobroTextoCambio : public ::testing::TestWithParam<CasoCambio>
{
};

TEST_P(SesionCobroTextoCambio, ShowsMissingMoneyWithTwoDecimalsAndChangePlain)
{
    // The expected texts use a decimal comma, so this object has to stay alive while the text is
    // made.
    test::CommaDecimalLocale locale;
    EXPECT_EQ(SesionCobro::TextoCambio(GetParam().cambio), QString::fromUtf8(GetParam().texto));
}

// The sign picks the format. Change drops trailing zeros, so 150 gives "1,5", while missing money
// keeps two decimals and groups thousands, so -350 gives "-3,50" and -123450 gives "-1.234,50".
// One cent on either side checks the leading zero.
INSTANTIATE_TEST_SUITE_P(Casos, SesionCobroTextoCambio,
                         ::testing::Values(CasoCambio{150, "1,5"}, CasoCambio{340, "3,4"}, CasoCambio{0, "0"},
                                           CasoCambio{265, "2,65"}, CasoCambio{1, "0,01"},
                                           CasoCambio{-350, "-3,50"}, CasoCambio{-123450, "-1.234,50"},
                                           CasoCambio{-1, "-0,01"}));

TEST(SesionCobro, SolSetHidesTheTwoCentCoinAndItsCountIsIgnored)
{
    SesionCobro s = sesion(100, true);
    // Hiding a key does not remove it: it keeps its place and its value, so the indexes of the
    // other keys do not move.
    EXPECT_FALSE(s.Monedas()[7].Visible);
    EXPECT_EQ(s.Monedas()[7].Valor, 2);
    EXPECT_EQ(s.Monedas()[0].Valor, 500);
    EXPECT_EQ(s.Billetes()[0].Valor, 20000);
    EXPECT_FALSE(s.Billetes()[5].Visible);
    s.PulsaMoneda(7);
    // The press still starts a count, which replaces the 100 tendered at the start, but the hidden
    // coin adds nothing. The result is 0 and not 2, and the sale is short.
    EXPECT_EQ(s.EntregadoCentimos(), 0);
    EXPECT_TRUE(s.FaltaDinero());
}

TEST(SesionCobro, EuroSetShowsEveryKey)
{
    const SesionCobro s = sesion(100);
    for (const auto &t : s.Billetes())
        EXPECT_TRUE(t.Visible);
    for (const auto &t : s.Monedas())
        EXPECT_TRUE(t.Visible);
    EXPECT_EQ(s.Billetes()[0].Valor, 50000);
    EXPECT_EQ(s.Monedas()[7].Valor, 1);
}

TEST(SesionCobro, ListsMethodsButQrPaymentsAndHiddenOnes)
{
    // The list opens with a default-built entry, which must not be listed. ZAP and the entry
    // flagged true drop out as well, while CRE stays although its print type is N.
    QList<FormaPagoLista> lista{FormaPagoLista{}};
    lista.append({QStringLiteral("CON"), QStringLiteral("Contado"), QStringLiteral("S"), false});
    lista.append({QStringLiteral("ZAP"), QStringLiteral("QR"), QStringLiteral("S"), false});
    lista.append({QStringLiteral("VIP"), QStringLiteral("Oculta"), QStringLiteral("S"), true});
    lista.append({QStringLiteral("CRE"), QStringLiteral("Credito"), QStringLiteral("N"), false});
    const QList<FormaCobroPantalla> f = SesionCobro::FormasListadas(lista);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f.at(0).Codigo, QStringLiteral("CON"));
    EXPECT_EQ(f.at(1).Codigo, QStringLiteral("CRE"));
}

TEST(SesionCobro, PrintTypeNFitsOnlyADeliveryNote)
{
    // Neither argument decides alone: N is refused with T but accepted with A, and T is accepted
    // with S.
    EXPECT_TRUE(SesionCobro::FormaCobroNoPermitida(QStringLiteral("T"), QStringLiteral("N")));
    EXPECT_FALSE(SesionCobro::FormaCobroNoPermitida(QStringLiteral("A"), QStringLiteral("N")));
    EXPECT_FALSE(SesionCobro::FormaCobroNoPermitida(QStringLiteral("T"), QStringLiteral("S")));
}

TEST(SesionCobro, DiscountTakesOffTheAmountBeforeDiscounts)
{
    SesionCobro s = sesion(2500);
    s.PulsaBillete(4);
    EXPECT_EQ(s.AplicaDescuento(2500, 10), 250);
    // A discount starts the payment over: the note of 20,00 pressed before is forgotten and the
    // tendered amount becomes the new total, 2500 - 250 = 2250.
    EXPECT_EQ(s.TotalCentimos(), 2250);
    EXPECT_EQ(s.EntregadoCentimos(), 2250);
    EXPECT_EQ(s.Billetes()[4].Piezas, 0);
    // A third off 10,00 rounds the amount to pay, not the amount taken off.
    EXPECT_EQ(s.AplicaDescuento(1000, 100.0 / 3), 333);
    // The base is the amount passed in, not the 2250 left by the first discount: two thirds of
    // 1000 is 666.67, rounded to 667, and 1000 - 667 is the 333 returned.
    EXPECT_EQ(s.TotalCentimos(), 667);
}

TEST(SesionCobro, CustomerPanelShowsPointsOnlyForAPointsCard)
{
    test::CommaDecimalLocale locale;
    const QChar cr(13);
    // Lines are parted by a lone carriage return, with none after the last one. The 40 points are
    // passed but must not show, because the flag before them is false.
    EXPECT_EQ(SesionCobro::TextoPanelCliente(QStringLiteral("C1"), QStringLiteral("NIF"), QStringLiteral("12345678Z"),
                                             QStringLiteral("Ana"), 7.5, false, 40),
              QStringLiteral("Cliente ") + cr + QStringLiteral("Codigo: C1") + cr + QStringLiteral("NIF: 12345678Z") + cr
                  + QStringLiteral("Nombre: Ana") + cr + QStringLiteral("Descuento: 7,5 %"));
    EXPECT_TRUE(SesionCobro::TextoPanelCliente(QStringLiteral("C1"), QStringLiteral("NIF"), QString(), QString(), 0, true, 40)
                    .endsWith(cr + QStringLiteral("Puntos Existentes: 40")));
}

} // namespace
} // namespace tpv
