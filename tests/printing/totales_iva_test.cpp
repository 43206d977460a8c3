/*
 * Checks how ticket lines are grouped by VAT rate and added up into totals. A case loads the rates
 * into the shared catalogue, puts lines and a discount in the sale state, runs a breakdown that
 * fills the groups of the rate list in place, and then reads those groups or asks for their sum.
 * The breakdown has to run before the totals are asked for, since the totals are taken from what
 * it left in the groups. Amounts go in as euros and are compared as whole cents.
 */
#include "core/error_programa.h"
#include "state/cobro_parcial.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"
#include "printing/totales_iva.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace {

using tpv::CatalogoCobros;
using tpv::EstadoVenta;
using tpv::GrupoIva;
using tpv::LineaTicket;

struct Linea {
    double importe;
    double iva;
};

struct Importes {
    double base;
    double cuota;
    double total;
};

// Rates as start-up loads them: 4, 10 and 21 % with their surcharge rates.
void cargaTipos(tpv::App &app)
{
    // Entry 0 is an empty group, so the real rates sit at 1 to 3 and the checks index them as
    // lista[1] to lista[3].
    auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    lista = {GrupoIva{}, GrupoIva{4, QStringLiteral("IVA SUPERREDUCIDO"), 0.5},
             GrupoIva{10, QStringLiteral("IVA REDUCIDO"), 1.4}, GrupoIva{21, QStringLiteral("IVA GENERAL"), 5.2}};
}

QList<LineaTicket> lineas(const std::vector<Linea> &datos)
{
    // The list opens with a blank line because line lists here count from 1; the first real line
    // is at index 1, as parcial[1] below relies on.
    QList<LineaTicket> l{LineaTicket{}};
    for (const Linea &d : datos) {
        LineaTicket x;
        x.Precio = d.importe;
        x.IvaArticulo = d.iva;
        l << x;
    }
    return l;
}

// The expected amounts in euros; the groups hold cents.
void esperaImportes(const GrupoIva &g, const Importes &e, const std::string &que)
{
    EXPECT_EQ(g.Base, tpv::ACentimos(e.base)) << que;
    EXPECT_EQ(g.Cuota, tpv::ACentimos(e.cuota)) << que;
    EXPECT_EQ(g.Total, tpv::ACentimos(e.total)) << que;
}

// The line amounts hold VAT or not according to ivaIncluido, and descuento is a percentage: 10
// turns a line of 10 into 9 before the split.
struct CasoDesglose {
    const char *nombre;
    bool ivaIncluido;
    double descuento;
    std::vector<Linea> lineas;
    Importes al4, al10, al21;
    Importes totales;
};

class DesgloseIvaTest : public ::testing::TestWithParam<CasoDesglose> {};

TEST_P(DesgloseIvaTest, GroupsAndTotals)
{
    const CasoDesglose &c = GetParam();
    tpv::test::TestApp t;
    cargaTipos(t.app());
    auto &venta = t->state<EstadoVenta>();
    venta.SustituyeLineas(lineas(c.lineas));
    venta.PonDescuentoActual(c.descuento);

    tpv::CalculaDesgloseIva(t.app(), c.ivaIncluido);
    const auto &lista = t->state<CatalogoCobros>().ListaTiposIva;
    // Stops the case here if a group was added or lost, since the indexing below would otherwise
    // read the wrong entry or run past the end.
    ASSERT_EQ(lista.size(), 4);
    esperaImportes(lista[1], c.al4, "4 %");
    esperaImportes(lista[2], c.al10, "10 %");
    esperaImportes(lista[3], c.al21, "21 %");
    EXPECT_EQ(lista[2].Descripcion, QStringLiteral("IVA REDUCIDO"));
    EXPECT_EQ(lista[2].CodigoIva, 10);
    // The stored totals carry the text "0" after a breakdown, while the group returned by
    // DameTotalesIva has an empty description.
    EXPECT_EQ(t->state<tpv::EstadoTotalesVenta>().TotalesVenta.Descripcion, QStringLiteral("0"));

    const GrupoIva totales = tpv::DameTotalesIva(t.app(), c.ivaIncluido);
    esperaImportes(totales, c.totales, "totales");
    EXPECT_EQ(totales.CodigoIva, 0);
    EXPECT_EQ(totales.Descripcion, QString());
}

constexpr Importes kCero{0, 0, 0};

// With VAT included the base is divided out of the group's sum and the VAT is the rest: 3.5 and
// 1.5 at 10 % make 5, 5 / 1.1 is 4.55, which leaves 0.45. With a 10 % discount, 10 becomes 9,
// split as 8.18 and 0.82.
INSTANTIATE_TEST_SUITE_P(
    Casos, DesgloseIvaTest,
    ::testing::Values(
        CasoDesglose{"NoLines", true, 0, {}, kCero, kCero, kCero, kCero},
        CasoDesglose{"IncludedOneLine", true, 0, {{10, 10}}, kCero, {9.09, 0.91, 10}, kCero, {9.09, 0.91, 10}},
        CasoDesglose{"ExcludedThreeLines", false, 0, {{0.33, 21}, {0.33, 21}, {0.33, 21}}, kCero, kCero,
                     {0.99, 0.21, 1.20}, {0.99, 0.21, 1.20}},
        // 0.021 a line would round to 0.02 five times; the sum's 0.105 rounds to 0.11.
        CasoDesglose{"ExcludedRoundsTheSumNotEachLine", false, 0,
                     {{0.1, 21}, {0.1, 21}, {0.1, 21}, {0.1, 21}, {0.1, 21}}, kCero, kCero, {0.5, 0.11, 0.61},
                     {0.5, 0.11, 0.61}},
        CasoDesglose{"IncludedWithDiscount", true, 10, {{10, 10}}, kCero, {8.18, 0.82, 9}, kCero, {8.18, 0.82, 9}},
        CasoDesglose{"ExcludedWithDiscount", false, 10, {{10, 21}}, kCero, kCero, {9, 1.89, 10.89},
                     {9, 1.89, 10.89}},
        // 1.17 / 1.04 is a half just below in binary: 1.125 -> 1.13. A line
        // below the cent counts in whole cents: 2.9425 is 2.94 (2.67 + 0.27).
        CasoDesglose{"IncludedHalfRoundsAwayFromZero", true, 0, {{2.9425, 10}, {1.17, 4}}, {1.13, 0.04, 1.17},
                     {2.67, 0.27, 2.94}, kCero, {3.80, 0.31, 4.11}},
        CasoDesglose{"IncludedSeveralRates", true, 0, {{3.5, 10}, {2.2, 21}, {1.5, 10}, {1.04, 4}},
                     {1, 0.04, 1.04}, {4.55, 0.45, 5}, {1.82, 0.38, 2.2}, {7.37, 0.87, 8.24}},
        CasoDesglose{"NegativeLineLowersItsGroup", false, 0, {{10, 10}, {-4, 10}}, kCero, {6, 0.6, 6.6}, kCero,
                     {6, 0.6, 6.6}}),
    [](const auto &info) { return std::string(info.param.nombre); });

class TotalesIvaTest : public ::testing::Test
{
protected:
    void SetUp() override { cargaTipos(t.app()); }

    const QList<GrupoIva> &lista() { return t->state<CatalogoCobros>().ListaTiposIva; }
    EstadoVenta &venta() { return t->state<EstadoVenta>(); }

    tpv::test::TestApp t;
};

TEST_F(TotalesIvaTest, LineAtAnUnknownRateKeepsAGroupOfItsOwn)
{
    // The two lines at 7 % share one added group: 10.7 + 5 = 15.7, and 15.7 / 1.07 gives 14.67
    // with 1.03 of VAT. The totals take it in: 9.09 + 14.67 = 23.76.
    venta().SustituyeLineas(lineas({{10, 10}, {10.7, 7}, {5, 7}}));
    tpv::CalculaDesgloseIva(t.app(), true);

    ASSERT_EQ(lista().size(), 5);
    const GrupoIva &siete = lista()[4];
    EXPECT_EQ(siete.CodigoIva, 7);
    EXPECT_EQ(siete.Descripcion, QStringLiteral("IVA 7"));
    EXPECT_TRUE(siete.SinTipoIva);
    esperaImportes(siete, {14.67, 1.03, 15.7}, "7 %");
    esperaImportes(tpv::DameTotalesIva(t.app(), true), {23.76, 1.94, 25.7}, "totales");
    // A log that can't be read becomes an empty text, so the check below fails cleanly instead of
    // reading an absent value.
    const QByteArray log = t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray());
    EXPECT_TRUE(log.contains("el tipo 7 no est")) << log.constData();

    // The next document without such a line has no such group.
    venta().SustituyeLineas(lineas({{10, 10}}));
    tpv::CalculaDesgloseIva(t.app(), true);
    ASSERT_EQ(lista().size(), 4);
    esperaImportes(tpv::DameTotalesIva(t.app(), true), {9.09, 0.91, 10}, "totales");
}

TEST_F(TotalesIvaTest, EquivalenceSurchargeIsAddedToTheTotal)
{
    venta().PonAplicaRecargoEquivalencia(true);
    t->state<CatalogoCobros>().ListaTiposIva[2].CodigoRecargo = -1.4;  // a sign typed by mistake
    venta().SustituyeLineas(lineas({{100, 21}, {50, 10}}));
    tpv::CalculaDesgloseIva(t.app(), false);

    const GrupoIva &general = lista()[3];
    EXPECT_EQ(general.BaseRecargo, 10000);
    EXPECT_EQ(general.CuotaRecargo, 520);
    EXPECT_EQ(general.BaseMasRecargo, 10520);
    // The breakdown corrects the sign in the rate list itself, and 1.4 % of 50 then gives the 70
    // cents below.
    EXPECT_DOUBLE_EQ(lista()[2].CodigoRecargo, 1.4);
    EXPECT_EQ(lista()[2].CuotaRecargo, 70);
    // The breakdown itself adds the surcharge up here: 520 + 70 = 590, and 15000 + 590 = 15590
    // without any VAT.
    const GrupoIva &acumulado = t->state<tpv::EstadoTotalesVenta>().TotalesVenta;
    EXPECT_EQ(acumulado.CuotaRecargo, 590);
    EXPECT_EQ(acumulado.BaseMasRecargo, 15590);

    const GrupoIva totales = tpv::DameTotalesIva(t.app(), false);
    EXPECT_EQ(totales.BaseRecargo, 15000);
    EXPECT_EQ(totales.CuotaRecargo, 590);
    EXPECT_EQ(totales.Total, 15000 + 2100 + 500 + 590);

    // Without the surcharge the totals leave it out even when groups still hold it.
    venta().PonAplicaRecargoEquivalencia(false);
    // No new breakdown runs in between, so the flag is also read when the totals are made: 15000 +
    // 2100 + 500 = 17600.
    const GrupoIva sinRecargo = tpv::DameTotalesIva(t.app(), false);
    EXPECT_EQ(sinRecargo.Total, 17600);
    EXPECT_EQ(sinRecargo.CuotaRecargo, 0);
}

TEST_F(TotalesIvaTest, PartialPaymentCountsThePartBeingPaid)
{
    auto &parcial = t->state<tpv::EstadoCobroParcial>().LineasCobroParcial;
    parcial = lineas({{20, 10}});
    // Only 5.5 of the line's 20 is being paid, and 5.5 / 1.1 = 5. The line of 99 put in the sale
    // must not be counted.
    parcial[1].ImporteParcial = 5.5;
    venta().SustituyeLineas(lineas({{99, 10}}));
    tpv::CalculaDesgloseIvaParcial(t.app(), true);
    esperaImportes(lista()[2], {5, 0.5, 5.5}, "parcial");
}

TEST_F(TotalesIvaTest, PrintedLinesTakeTheDiscountOnlyWithoutVat)
{
    venta().PonDescuentoActual(10);
    t->state<tpv::EstadoLineasImpresion>().LineasImprimir = lineas({{10, 10}});
    tpv::CalculaDesgloseIvaImprimir(t.app(), true);
    esperaImportes(lista()[2], {9.09, 0.91, 10}, "con IVA");
    // The second run replaces the amounts of the first. The 10 % discount now lowers the base to
    // 9, with 0.9 of VAT on it.
    tpv::CalculaDesgloseIvaImprimir(t.app(), false);
    esperaImportes(lista()[2], {9, 0.9, 9.9}, "sin IVA");
}

TEST_F(TotalesIvaTest, BreakdownResetsTheTotalsButNotTheirSurcharge)
{
    // Being a reference, it shows what the breakdown does to the stored object. The fields start
    // at values other than zero so that a reset can be told from a field left alone.
    auto &totales = t->state<tpv::EstadoTotalesVenta>().TotalesVenta;
    totales = GrupoIva{21, QStringLiteral("x"), 5.2, 1, 2, 3, 4, 5, 6};
    venta().SustituyeLineas(lineas({{10, 10}}));
    tpv::CalculaDesgloseIva(t.app(), true);
    EXPECT_EQ(totales.CodigoIva, 0);
    EXPECT_EQ(totales.Base, 0);
    EXPECT_EQ(totales.Cuota, 0);
    EXPECT_EQ(totales.Total, 0);
    EXPECT_EQ(totales.Descripcion, QStringLiteral("0"));
    EXPECT_EQ(totales.BaseRecargo, 4);
    EXPECT_EQ(totales.CuotaRecargo, 5);
}

TEST(TotalesIva, RatesNotLoadedIsAnError)
{
    // Uses a bare app instead of the fixture, whose SetUp would load the rates.
    tpv::test::TestApp t;
    EXPECT_THROW(tpv::CalculaDesgloseIva(t.app(), true), tpv::ErrorPrograma);
}

} // namespace
