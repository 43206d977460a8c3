// The payment of one sale without widgets: coins and notes counted, an
// amount typed, the change and how it is shown, the methods listed.
#include "payment/sesion_cobro.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

QList<FormaCobroPantalla> formas()
{
    return {{QStringLiteral("CON"), QStringLiteral("Contado"), QStringLiteral("S")},
            {QStringLiteral("TAR"), QStringLiteral("Tarjeta"), QStringLiteral("S")}};
}

SesionCobro sesion(double total, bool sol = false)
{
    SesionCobro s;
    s.ConfiguraMonedasBilletes(sol);
    s.Prepara(total, formas());
    return s;
}

TEST(SesionCobro, StartsWithTheAmountToPayTenderedAndNoChange)
{
    const SesionCobro s = sesion(17.35);
    EXPECT_DOUBLE_EQ(s.Entregado(), 17.35);
    EXPECT_DOUBLE_EQ(s.Cambio(), 0);
    EXPECT_FALSE(s.FaltaDinero());
    EXPECT_FALSE(s.LimpiarVisible());
    EXPECT_EQ(s.Forma().Codigo, QStringLiteral("CON"));
}

TEST(SesionCobro, CountedNotesAndCoinsGiveTheChange)
{
    SesionCobro s = sesion(17.35);
    s.PulsaBillete(4);  // 20
    EXPECT_DOUBLE_EQ(s.Entregado(), 20);
    EXPECT_DOUBLE_EQ(s.Cambio(), 2.65);
    EXPECT_TRUE(s.LimpiarVisible());
    EXPECT_TRUE(s.PropinaVisible());
    s.Limpia();
    s.PulsaBillete(6);  // 5
    s.PulsaMoneda(0);   // 2
    EXPECT_TRUE(s.FaltaDinero());
    EXPECT_DOUBLE_EQ(s.Cambio(), -10.35);
    // The same key three times adds three times its value.
    for (int i = 0; i < 3; ++i)
        s.PulsaBillete(6);
    EXPECT_EQ(s.Billetes()[6].Piezas, 4);
    EXPECT_DOUBLE_EQ(s.Entregado(), 22);
    EXPECT_DOUBLE_EQ(s.Cambio(), 4.65);
}

TEST(SesionCobro, CentsAddUpWithoutDrift)
{
    SesionCobro s = sesion(0.3);
    for (int i = 0; i < 3; ++i)
        s.PulsaMoneda(4);  // 0,10 three times
    EXPECT_DOUBLE_EQ(s.Entregado(), 0.3);
    EXPECT_DOUBLE_EQ(s.Cambio(), 0);
    EXPECT_FALSE(s.FaltaDinero());
}

TEST(SesionCobro, ClearingPutsTheAmountToPayBack)
{
    SesionCobro s = sesion(12);
    s.PulsaBillete(6);
    ASSERT_TRUE(s.FaltaDinero());
    s.Limpia();
    EXPECT_DOUBLE_EQ(s.Entregado(), 12);
    EXPECT_DOUBLE_EQ(s.Cambio(), 0);
    EXPECT_EQ(s.Billetes()[6].Piezas, 0);
    EXPECT_FALSE(s.LimpiarVisible());
}

TEST(SesionCobro, TypedAmountGivesTheChange)
{
    SesionCobro s = sesion(8.5);
    s.PonImporteEntregado(10);
    EXPECT_DOUBLE_EQ(s.Cambio(), 1.5);
    s.PonImporteEntregado(8.5);
    EXPECT_FALSE(s.PropinaVisible());
    s.PonImporteEntregado(8);
    EXPECT_TRUE(s.FaltaDinero());
}

struct CasoCambio {
    double cambio;
    const char *texto;
};

class SesionCobroTextoCambio : public ::testing::TestWithParam<CasoCambio>
{
};

TEST_P(SesionCobroTextoCambio, ShowsTwoDecimalsLikeEveryOtherAmount)
{
    test::CommaDecimalLocale locale;
    EXPECT_EQ(SesionCobro::TextoCambio(GetParam().cambio), QString::fromUtf8(GetParam().texto));
}

INSTANTIATE_TEST_SUITE_P(Casos, SesionCobroTextoCambio,
                         ::testing::Values(CasoCambio{1.5, "1,50"}, CasoCambio{3.4, "3,40"}, CasoCambio{0, "0,00"},
                                           CasoCambio{2.65, "2,65"}, CasoCambio{-3.5, "-3,50"},
                                           CasoCambio{1234.5, "1.234,50"}));

TEST(SesionCobro, SolSetHidesTheTwoCentCoinAndItsCountIsIgnored)
{
    SesionCobro s = sesion(1, true);
    EXPECT_FALSE(s.Monedas()[7].Visible);
    EXPECT_DOUBLE_EQ(s.Monedas()[7].Valor, 0.02);
    EXPECT_DOUBLE_EQ(s.Monedas()[0].Valor, 5);
    EXPECT_DOUBLE_EQ(s.Billetes()[0].Valor, 200);
    EXPECT_FALSE(s.Billetes()[5].Visible);
    s.PulsaMoneda(7);
    EXPECT_DOUBLE_EQ(s.Entregado(), 0);
    EXPECT_TRUE(s.FaltaDinero());
}

TEST(SesionCobro, EuroSetShowsEveryKey)
{
    const SesionCobro s = sesion(1);
    for (const auto &t : s.Billetes())
        EXPECT_TRUE(t.Visible);
    for (const auto &t : s.Monedas())
        EXPECT_TRUE(t.Visible);
    EXPECT_DOUBLE_EQ(s.Billetes()[0].Valor, 500);
    EXPECT_DOUBLE_EQ(s.Monedas()[7].Valor, 0.01);
}

TEST(SesionCobro, ListsMethodsButQrPaymentsAndHiddenOnes)
{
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
    EXPECT_TRUE(SesionCobro::FormaCobroNoPermitida(QStringLiteral("T"), QStringLiteral("N")));
    EXPECT_FALSE(SesionCobro::FormaCobroNoPermitida(QStringLiteral("A"), QStringLiteral("N")));
    EXPECT_FALSE(SesionCobro::FormaCobroNoPermitida(QStringLiteral("T"), QStringLiteral("S")));
}

TEST(SesionCobro, DiscountTakesOffTheAmountBeforeDiscounts)
{
    SesionCobro s = sesion(25);
    s.PulsaBillete(4);
    EXPECT_DOUBLE_EQ(s.AplicaDescuento(25, 10), 2.5);
    EXPECT_DOUBLE_EQ(s.Total(), 22.5);
    EXPECT_DOUBLE_EQ(s.Entregado(), 22.5);
    EXPECT_EQ(s.Billetes()[4].Piezas, 0);
    // A third off 10,00 rounds the amount to pay, not the amount taken off.
    EXPECT_DOUBLE_EQ(s.AplicaDescuento(10, 100.0 / 3), 3.33);
    EXPECT_DOUBLE_EQ(s.Total(), 6.67);
}

TEST(SesionCobro, CustomerPanelShowsPointsOnlyForAPointsCard)
{
    test::CommaDecimalLocale locale;
    const QChar cr(13);
    EXPECT_EQ(SesionCobro::TextoPanelCliente(QStringLiteral("C1"), QStringLiteral("NIF"), QStringLiteral("12345678Z"),
                                             QStringLiteral("Ana"), 7.5, false, 40),
              QStringLiteral("Cliente ") + cr + QStringLiteral("Codigo: C1") + cr + QStringLiteral("NIF: 12345678Z") + cr
                  + QStringLiteral("Nombre: Ana") + cr + QStringLiteral("Descuento: 7,5 %"));
    EXPECT_TRUE(SesionCobro::TextoPanelCliente(QStringLiteral("C1"), QStringLiteral("NIF"), QString(), QString(), 0, true, 40)
                    .endsWith(cr + QStringLiteral("Puntos Existentes: 40")));
}

} // namespace
} // namespace tpv
