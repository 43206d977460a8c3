/*
 * Tests the tariff that applies to a place at the test clock's time, and the price that tariff
 * selects. The helper horarios() first writes a table of time slots and the multi-tariff flag into
 * the app state, which the pricing calls then read. DameLaTarifaToca answers with a tariff number
 * as text, while DamePrecioTarifaLugar answers with one of ten price texts and also leaves it in
 * EstadoVenta. TextosPvp builds such a set of ten texts from a database row. Each case creates its
 * own TestApp, so no state passes from one to the next.
 */
#include "core/error_programa.h"
#include "platform/recordset.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/horarios_tarifa.h"
#include "pricing/tarifas.h"
#include "sales/precio_tarifa.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace {

using tpv::EstadoHorariosTarifa;

// Tuesday 5 March 2024 at 10:00, as TestApp sets the clock.
constexpr int kMartes = 2;

// Group g of Tuesday holds the whole day in slot 1 with tariff tarifas[g];
// group 9 has no slot holding the time; group 8 a slot stored with tariff 0.
void horarios(tpv::App &app, bool multiTarifa = false)
{
    auto &h = app.state<EstadoHorariosTarifa>();
    h.reinicia();
    // Indexed by group, so entry 0 is unused. Entry 9 is never read, because the loop gives that
    // group no slot 1 of its own.
    const short tarifas[11] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 10};
    for (int g = 1; g <= 10; ++g) {
        // A slot from 03:00 to 03:00 holds no time, whereas 00:00 to 00:00 below holds the whole
        // day, though both have equal ends.
        for (int n = 1; n <= EstadoHorariosTarifa::kTramos; ++n)
            h.tramo(g, kMartes, n) = {QTime(3, 0), QTime(3, 0), 0};
        if (g != 9)
            h.tramo(g, kMartes, 1) = {QTime(0, 0), QTime(0, 0), tarifas[g]};
    }
    app.state<tpv::ParametrosPantallaVentas>().MultiTarifa = multiTarifa;
}

QByteArray diario(tpv::test::TestApp &t)
{
    // A log that was never written reads as empty, so cases expecting 0 lines pass without a file.
    return t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray());
}

struct CasoToca {
    const char *nombre;
    const char *tipo;
    const char *tarifa;
    const char *festivo;
    const char *esperada;
    int lineasDiario;
};

class DameLaTarifaTocaTest : public ::testing::TestWithParam<CasoToca> {};

TEST_P(DameLaTarifaTocaTest, TariffOfThePlaceNow)
{
    const CasoToca &c = GetParam();
    tpv::test::TestApp t;
    horarios(t.app());
    // The fixed 6 and 4 match no expected result, so an answer taken from either argument fails
    // the case.
    const QString r = tpv::DameLaTarifaToca(t.app(), QString::fromUtf8(c.tipo), QString::fromLatin1(c.tarifa),
                                            QStringLiteral("6"), QStringLiteral("4"), QString::fromLatin1(c.festivo));
    EXPECT_EQ(r, QString::fromLatin1(c.esperada));
    EXPECT_EQ(diario(t).count("damepreciotarifa"), c.lineasDiario) << diario(t).constData();
}

// "3,9" must give group 3, not 4. An unreadable holiday group logs once and falls back to the
// place's 3, but a place group of 11, beyond the ten groups, logs once and gives an empty text.
// The names become test name suffixes, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Casos, DameLaTarifaTocaTest,
    ::testing::Values(CasoToca{"Normal", "Normal", "3", "5", "3", 0},
                      CasoToca{"GroupRoundedDown", "Normal", "3,9", "5", "3", 0},
                      CasoToca{"HolidayUsesTheHolidayGroup", "Festivo", "3", "5", "5", 0},
                      CasoToca{"NightUsesThePlaceTariff", "Nocturna", "2", "5", "2", 0},
                      CasoToca{"WeekendUsesThePlaceTariff", "Fin Semana", "2", "5", "2", 0},
                      CasoToca{"NoSlotHoldsGivesOne", "Normal", "9", "5", "1", 0},
                      CasoToca{"UnreadableHolidayFallsBackToThePlace", "Festivo", "3", "x", "3", 1},
                      CasoToca{"EmptyPlaceTariff", "Normal", "", "5", "", 2},
                      CasoToca{"GroupOutOfRange", "Normal", "11", "5", "", 1}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(DameLaTarifaToca, MultiTariffFollowsTheTariffButton)
{
    tpv::test::TestApp t;
    horarios(t.app(), true);
    // Differs from the place's 3, so the result shows which of the two was used.
    t->state<tpv::EstadoPantallaVentas>().TarifaSeleccionada = 7;
    EXPECT_EQ(tpv::DameLaTarifaToca(t.app(), QStringLiteral("Normal"), QStringLiteral("3"), {}, {}, {}),
              QStringLiteral("7"));
}

// Tariff n is entry n - 1. All ten texts differ, so a price identifies its tariff.
const std::array<QString, 10> kPrecios{"1,10", "2,20", "3,30", "4,40", "5,50",
                                       "6,60", "7,70", "8,80", "9,90", "10,00"};

struct CasoLugar {
    const char *nombre;
    const char *tipo;
    const char *tarifa;
    const char *precio;
};

class DamePrecioTarifaLugarTest : public ::testing::TestWithParam<CasoLugar> {};

TEST_P(DamePrecioTarifaLugarTest, PriceOfThePlaceTariffNow)
{
    const CasoLugar &c = GetParam();
    tpv::test::TestApp t;
    horarios(t.app());
    const QString r = tpv::DamePrecioTarifaLugar(t.app(), QString::fromUtf8(c.tipo), QString::fromLatin1(c.tarifa),
                                                 QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("5"),
                                                 kPrecios);
    EXPECT_EQ(r, QString::fromLatin1(c.precio));
    EXPECT_EQ(t->state<tpv::EstadoVenta>().PrecioUnitarioActual, r);
}

// Holiday reads group 5, whose tariff 5 gives "5,50". Night gives "0" here, although
// DameLaTarifaToca answers with the place's tariff for it.
INSTANTIATE_TEST_SUITE_P(Casos, DamePrecioTarifaLugarTest,
                         ::testing::Values(CasoLugar{"Normal", "Normal", "2", "2,20"},
                                           CasoLugar{"Holiday", "Festivo", "2", "5,50"},
                                           CasoLugar{"NightIsNoPrice", "Nocturna", "2", "0"},
                                           CasoLugar{"NoSlotHoldsGivesTheFirstPrice", "Normal", "9", "1,10"},
                                           CasoLugar{"SlotWithTariffZeroIsNoPrice", "Normal", "8", "0"}),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(DamePrecioTarifaLugar, MultiTariffFollowsThePlaceOwnGroup)
{
    tpv::test::TestApp t;
    horarios(t.app(), true);
    // Has no effect on this call, unlike on DameLaTarifaToca: using it would give "7,70".
    t->state<tpv::EstadoPantallaVentas>().TarifaSeleccionada = 7;
    EXPECT_EQ(tpv::DamePrecioTarifaLugar(t.app(), QStringLiteral("Normal"), QStringLiteral("3"), {}, {}, {}, kPrecios),
              QStringLiteral("3,30"));
}

// With several tariffs the slot's tariff is read from the place's tariff
// rounded to the nearest whole (halves to even), the group is rounded down.
TEST(DamePrecioTarifaLugar, MultiTariffReadsThePlaceTariffRoundedToTheNearest)
{
    // "2,5" goes to tariff 2 and "3,5" to 4; rounding halves up would give "3,30" for the first.
    const struct {
        const char *tarifa;
        const char *precio;
    } casos[] = {{"3,6", "4,40"}, {"3,4", "3,30"}, {"2,5", "2,20"}, {"3,5", "4,40"}};
    for (const auto &c : casos) {
        tpv::test::TestApp t;
        horarios(t.app(), true);
        EXPECT_EQ(tpv::DamePrecioTarifaLugar(t.app(), QStringLiteral("Normal"), QString::fromLatin1(c.tarifa), {}, {},
                                             {}, kPrecios),
                  QString::fromLatin1(c.precio))
            << c.tarifa;
    }
}

TEST(DamePrecioTarifaLugar, AnUnreadableTariffReachesTheCaller)
{
    tpv::test::TestApp t;
    horarios(t.app());
    // A marker that must survive both calls, proving that the exception comes before the price is
    // stored.
    t->state<tpv::EstadoVenta>().PonPrecioUnitarioActual(QStringLiteral("previo"));
    EXPECT_THROW(tpv::DamePrecioTarifaLugar(t.app(), QStringLiteral("Normal"), QStringLiteral("x"), {}, {}, {},
                                            kPrecios),
                 tpv::ErrorPrograma);
    // The place's tariff is valid here, yet a holiday group of 0 throws instead of falling back to
    // it.
    EXPECT_THROW(tpv::DamePrecioTarifaLugar(t.app(), QStringLiteral("Festivo"), QStringLiteral("1"), {}, {},
                                            QStringLiteral("0"), kPrecios),
                 tpv::ErrorPrograma);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().PrecioUnitarioActual, QStringLiteral("previo"));
}

TEST(TextosPvp, MissingPricesReadAsZeroSoTheyAreAsked)
{
    QStringList columnas;
    tpv::db::Recordset::Row fila;
    for (int i = 1; i <= 10; ++i) {
        columnas << QStringLiteral("PVP%1").arg(i);
        // PVP2 is null, and the others carry a half to show the decimal comma.
        fila.push_back(i == 2 ? QVariant() : QVariant(i + 0.5));
    }
    // Replaces the 5.5 of PVP5 with a whole number, which must read "3" without decimals.
    fila[4] = 3.0;
    tpv::db::Recordset rs(columnas, {fila});
    rs.moveFirst();
    const auto precios = tpv::TextosPvp(rs);
    EXPECT_EQ(precios[0], QStringLiteral("1,5"));
    EXPECT_EQ(precios[1], QStringLiteral("0"));
    EXPECT_EQ(precios[4], QStringLiteral("3"));
    EXPECT_EQ(precios[9], QStringLiteral("10,5"));
}

} // namespace
