// The one totals calculation: whole cents, the discount taken once off the
// document and shared over its lines, VAT per rate, and every sum adding up.
#include "core/totales_documento.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using tpv::Centimos;
using tpv::EntradaTotales;
using tpv::LineaTotales;
using tpv::TotalesDocumento;

struct Grupo {
    double tipo;
    Centimos base, cuota, total;
};

struct Caso {
    const char *nombre;
    bool ivaIncluido;
    double descuento;
    std::vector<LineaTotales> lineas;
    std::vector<Centimos> lineasDescontadas;
    std::vector<Grupo> grupos;
    Centimos total, descuento_;
};

class TotalesDocumentoCaso : public ::testing::TestWithParam<Caso> {};

TEST_P(TotalesDocumentoCaso, LinesGroupsAndTotal)
{
    const Caso &c = GetParam();
    EntradaTotales e;
    e.ivaIncluido = c.ivaIncluido;
    e.descuento = c.descuento;
    e.lineas = QList<LineaTotales>(c.lineas.begin(), c.lineas.end());
    e.tipos = {4, 10, 21};
    const TotalesDocumento t = tpv::CalculaTotales(e);
    EXPECT_EQ(std::vector<Centimos>(t.lineas.begin(), t.lineas.end()), c.lineasDescontadas);
    for (const Grupo &g : c.grupos) {
        const auto *r = t.grupo(g.tipo);
        ASSERT_NE(r, nullptr) << g.tipo;
        EXPECT_EQ(r->base, g.base) << g.tipo;
        EXPECT_EQ(r->cuota, g.cuota) << g.tipo;
        EXPECT_EQ(r->total, g.total) << g.tipo;
    }
    EXPECT_EQ(t.total, c.total);
    EXPECT_EQ(t.descuento, c.descuento_);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TotalesDocumentoCaso,
    ::testing::Values(
        // 2.65 less 7 % is 2.4645: charged 2,46, and the lines say so too
        // (0.93 + 1.5345 rounded line by line to three decimals gave 2.465 -> 2,47).
        Caso{"DiscountOnTwoLinesCharged246", true, 7, {{100, 10}, {165, 10}}, {93, 153},
             {{10, 224, 22, 246}}, 246, 19},
        // Two rates and a discount: the groups add up to the total.
        Caso{"TwoRatesWithDiscount", true, 7, {{100, 10}, {165, 21}, {65, 10}}, {93, 153, 61},
             {{10, 140, 14, 154}, {21, 126, 27, 153}}, 307, 23},
        Caso{"IncludedHalfRoundsAwayFromZero", true, 0, {{117, 4}}, {117}, {{4, 113, 4, 117}}, 117, 0},
        Caso{"ExcludedVatRoundsOncePerRate", false, 0, {{10, 21}, {10, 21}, {10, 21}, {10, 21}, {10, 21}},
             {10, 10, 10, 10, 10}, {{21, 50, 11, 61}}, 61, 0},
        Caso{"ExcludedWithDiscount", false, 10, {{1000, 21}}, {900}, {{21, 900, 189, 1089}}, 1089, 121},
        Caso{"NegativeLineLowersItsGroup", false, 0, {{1000, 10}, {-400, 10}}, {1000, -400}, {{10, 600, 60, 660}},
             660, 0},
        Caso{"UnknownRateGetsItsGroup", true, 0, {{107, 7}}, {107}, {{7, 100, 7, 107}}, 107, 0},
        Caso{"NoLines", true, 15, {}, {}, {}, 0, 0}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(TotalesDocumento, CentsFollowTheDomainRounding)
{
    EXPECT_EQ(tpv::ACentimos(2.675), 268);
    EXPECT_EQ(tpv::ACentimos(-2.675), -268);
    EXPECT_EQ(tpv::ACentimos(1.005), 101);
    EXPECT_EQ(tpv::ACentimos(0.1 + 0.2), 30);
    EXPECT_EQ(tpv::ACentimos(QStringLiteral("1.234,56")), 123456);
    EXPECT_EQ(tpv::ACentimos(QStringLiteral("2.46")), 246);
    EXPECT_EQ(tpv::ACentimos(QStringLiteral("abc")), 0);
    EXPECT_EQ(tpv::FormateaCentimos(123456), QStringLiteral("1.234,56"));
    EXPECT_EQ(tpv::FormateaCentimos(-5), QStringLiteral("-0,05"));
}

TEST(TotalesDocumento, SurchargeIsRoundedPerRateAndAdded)
{
    EntradaTotales e;
    e.ivaIncluido = false;
    e.conRecargo = true;
    e.tipos = {21, 10};
    e.recargos = {5.2, 1.4};
    e.lineas = {{333, 21}, {5000, 10}};
    const TotalesDocumento t = tpv::CalculaTotales(e);
    EXPECT_EQ(t.grupo(21)->cuotaRecargo, 17);  // 0.17316
    EXPECT_EQ(t.grupo(10)->cuotaRecargo, 70);
    EXPECT_EQ(t.recargo, 87);
    EXPECT_EQ(t.total, t.base + t.cuota + t.recargo);
}

// A line pays its article's own surcharge rate, else its VAT rate's (the
// default when the rate has none set); a VAT rate's base and VAT are shared
// over the surcharge rates its lines pay, and each rate's surcharge over its
// lines.
TEST(TotalesDocumento, EachLinePaysItsOwnSurchargeRate)
{
    EntradaTotales e;
    e.ivaIncluido = false;
    e.conRecargo = true;
    e.descuento = 10;
    e.tipos = {21};
    e.recargos = {5.2};
    // 21 %: one of its own 1,75 and two without; 10 %, unknown: the default 1,4.
    e.lineas = {{1000, 21, 1.75}, {2000, 21, 0}, {1000, 21, 0}, {3000, 10, 0}};
    const TotalesDocumento t = tpv::CalculaTotales(e);
    EXPECT_EQ(t.tipoRecargoLineas, (QList<double>{1.75, 5.2, 5.2, 1.4}));
    const GrupoTotales *g = t.grupo(21);
    ASSERT_EQ(g->recargos.size(), 2);
    EXPECT_EQ(g->recargos[0].tipo, 1.75);
    EXPECT_EQ(g->recargos[0].base, 900);
    EXPECT_EQ(g->recargos[0].cuota, 16);  // 0.1575
    EXPECT_EQ(g->recargos[1].tipo, 5.2);
    EXPECT_EQ(g->recargos[1].base, 2700);
    EXPECT_EQ(g->recargos[1].cuota, 140);  // 1.404
    EXPECT_EQ(g->cuotaRecargo, 156);
    // The rate's VAT (21 % of 36,00) shared over them as the base is.
    EXPECT_EQ(g->cuota, 756);
    EXPECT_EQ(g->recargos[0].cuotaIva, 189);
    EXPECT_EQ(g->recargos[1].cuotaIva, 567);
    EXPECT_EQ(t.grupo(10)->tipoRecargo, 1.4);
    EXPECT_EQ(t.grupo(10)->cuotaRecargo, 38);  // 0.378
    EXPECT_EQ(t.recargoLineas, (QList<Centimos>{16, 93, 47, 38}));
    EXPECT_EQ(t.recargo, 194);
    EXPECT_EQ(t.total, t.base + t.cuota + t.recargo);
}

// Many random documents: whatever the lines, rates and discount, the
// discounted lines add up to the groups, the groups to the total, and each
// line's share is within a cent of its exact discounted amount.
TEST(TotalesDocumento, EverySumAddsUpOverRandomDocuments)
{
    std::mt19937 rng(20261217);
    const double tipos[] = {4, 10, 21, 0};
    const double descuentos[] = {0, 0, 5, 7, 10, 12.5, 33.33, 100, -5};
    for (int n = 0; n < 20000; ++n) {
        EntradaTotales e;
        e.ivaIncluido = rng() % 2 == 0;
        e.descuento = descuentos[rng() % std::size(descuentos)];
        e.tipos = {4, 10, 21};
        const int lineas = int(rng() % 12);
        for (int i = 0; i < lineas; ++i) {
            Centimos importe = Centimos(rng() % 5000);
            if (rng() % 10 == 0)
                importe = -importe;
            e.lineas << LineaTotales{importe, tipos[rng() % (rng() % 5 == 0 ? 4 : 3)]};
        }
        const TotalesDocumento t = tpv::CalculaTotales(e);
        ASSERT_EQ(t.lineas.size(), e.lineas.size());
        Centimos grupos = 0, bases = 0, cuotas = 0, importes = 0;
        for (const auto &g : t.grupos) {
            grupos += g.total;
            bases += g.base;
            cuotas += g.cuota;
            importes += e.ivaIncluido ? g.total : g.base;
            ASSERT_EQ(g.total, g.base + g.cuota);
        }
        ASSERT_EQ(t.total, grupos);
        ASSERT_EQ(t.total, t.base + t.cuota);
        ASSERT_EQ(t.base, bases);
        ASSERT_EQ(t.cuota, cuotas);
        ASSERT_EQ(t.sumaLineas(), importes);
        ASSERT_EQ(t.bruto - t.descuento, t.total);
        for (int i = 0; i < e.lineas.size(); ++i) {
            const double exacto = double(e.lineas[i].importe) * (100 - e.descuento) / 100;
            ASSERT_LE(std::abs(double(t.lineas[i]) - exacto), 1.0 + 1e-9) << n << " line " << i;
        }
        if (e.descuento == 0) {
            for (int i = 0; i < e.lineas.size(); ++i)
                ASSERT_EQ(t.lineas[i], e.lineas[i].importe);
        }
    }
}

// The discount a document carries for a percentage taken off before its
// total: at that percentage the calculation takes exactly it off the total
// plus it, whatever the rounding; no percentage, or one of 100 or more, none.
TEST(TotalesDocumento, TheDiscountThatLeavesATotalAgreesWithThePercentage)
{
    struct Caso {
        Centimos total;
        double porcentaje;
        Centimos descuento;
    };
    for (const Caso c : {Caso{900, 10, 100}, Caso{1000, 10, 111}, Caso{1, 50, 1}, Caso{3334, 12.5, 476},
                         Caso{-900, 10, -100}, Caso{900, 0, 0}, Caso{900, 100, 0}, Caso{900, -5, 0}, Caso{0, 10, 0}}) {
        SCOPED_TRACE(c.total);
        SCOPED_TRACE(c.porcentaje);
        EXPECT_EQ(tpv::DescuentoQueDeja(c.total, c.porcentaje), c.descuento);
    }
    std::mt19937 azar(7);
    std::uniform_int_distribution<Centimos> totales(1, 500000);
    std::uniform_int_distribution<int> porcentajes(1, 9999);
    for (int i = 0; i < 2000; ++i) {
        const Centimos total = totales(azar);
        const double porcentaje = porcentajes(azar) / 100.0;
        const Centimos descuento = tpv::DescuentoQueDeja(total, porcentaje);
        EntradaTotales e;
        e.descuento = porcentaje;
        e.lineas << LineaTotales{total + descuento, 0};
        const TotalesDocumento t = tpv::CalculaTotales(e);
        ASSERT_EQ(t.total, total) << total << ' ' << porcentaje;
        ASSERT_EQ(t.descuento, descuento) << total << ' ' << porcentaje;
    }
}

} // namespace
