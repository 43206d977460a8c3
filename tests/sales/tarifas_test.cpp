/*
 * Tests the way from a schedule to a price: DameTarifaHoraria picks a tariff by weekday and time,
 * damepreciotarifa turns it into a price text, and the article look-ups and AplicaTarifaLineas
 * bring tariff prices to the sale's lines. The schedule tests work in memory with a clock set to a
 * known Tuesday; the TarifasBaseTest cases read prices from a MaestroArticulos table filled in
 * SetUp. The last test goes through AplicaOfertasVenta, where tariff offers re-price the sale.
 * Schedules, slots, tariffs and sale lines are all numbered from 1, and many cases sit on the
 * edges of those ranges.
 */
#include "core/articulos.h"
#include "core/error_programa.h"
#include "platform/recordset.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/horarios_tarifa.h"
#include "pricing/tarifas.h"
#include "pricing/ofertas_venta.h"
#include "state/ofertas_cargadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using tpv::EstadoHorariosTarifa;
using tpv::EstadoVenta;
using tpv::LineaTicket;
using tpv::ParametrosPantallaVentas;

// Tuesday 5 March 2024: weekday 2.
constexpr int kMartesTarifas = 2;

struct TramoTarifas {
    const char *ini;
    const char *fin;
    short tarifa;
};

// Schedule `grupo` of Tuesday holds exactly the slots given; the rest of the
// day's 48 slots hold no time (start equal to end), unlike an unfilled slot.
void horarioMartes(tpv::App &app, int grupo, const std::vector<TramoTarifas> &tramos)
{
    // Reset only when empty, so that one test can fill several schedules one after another.
    auto &h = app.state<EstadoHorariosTarifa>();
    if (h.HorariosTarifa.empty())
        h.reinicia();
    // Clears the whole day first. A slot left unfilled would match any time with tariff 0 and hide
    // the fallback to tariff 1. The filler's tariff 9 would stand out if equal times ever matched.
    for (int n = 1; n <= EstadoHorariosTarifa::kTramos; ++n)
        h.tramo(grupo, kMartesTarifas, n) = {QTime(10, 0), QTime(10, 0), 9};
    int n = 1;
    // Slots are numbered from 1 in the order given, and that order matters because the lowest slot
    // holding the time wins. The list must not be longer than kTramos.
    for (const TramoTarifas &t : tramos)
        h.tramo(grupo, kMartesTarifas, n++) = {QTime::fromString(QString::fromLatin1(t.ini), QStringLiteral("HH:mm")),
                                       QTime::fromString(QString::fromLatin1(t.fin), QStringLiteral("HH:mm")),
                                       t.tarifa};
}

// The date stays on the Tuesday that horarioMartes fills; another date would read a weekday whose
// slots were not set.
void horaTarifas(tpv::App &app, int h, int m, int s = 0)
{
    app.clock().set(QDateTime(QDate(2024, 3, 5), QTime(h, m, s)));
}

struct CasoHorario {
    const char *nombre;
    std::vector<TramoTarifas> tramos;
    QTime ahora;
    short esperada;
};

class TarifaHorariaTest : public ::testing::TestWithParam<CasoHorario> {};

TEST_P(TarifaHorariaTest, TariffOfTheFirstSlotHoldingTheTime)
{
    const CasoHorario &c = GetParam();
    tpv::test::TestApp t;
    horarioMartes(t.app(), 4, c.tramos);
    t->clock().set(QDateTime(QDate(2024, 3, 5), c.ahora));
    // MultiTarifa is left off, so the tariff comes from schedule 4 itself. Schedule 1, the last
    // argument, is unfilled and would give 0.
    EXPECT_EQ(tpv::DameTarifaHoraria(t.app(), 4, 1), c.esperada);
}

// The second slot ends at 00:00, which as an end means the end of the day: 23:59 still gets tariff
// 3.
const std::vector<TramoTarifas> kDia{{"08:00", "14:00", 2}, {"14:00", "00:00", 3}};
// The end is earlier than the start, so the slot wraps: it holds 22:00 to 23:59 and 00:00 to 01:59
// of the same weekday's schedule.
const std::vector<TramoTarifas> kNoche{{"22:00", "02:00", 4}};

// A slot includes its start and excludes its end, compared in whole minutes: with kDia, 13:59:59
// still gives 2 and 14:00 gives 3. At 7:59 no slot holds and the answer is 1. Where 08:00 to 20:00
// and 12:00 to 14:00 overlap at 13:00, the lower slot gives 6.
INSTANTIATE_TEST_SUITE_P(
    Casos, TarifaHorariaTest,
    ::testing::Values(CasoHorario{"WholeDaySlotAtTen", {{"00:00", "00:00", 5}}, QTime(10, 0), 5},
                      CasoHorario{"WholeDaySlotAtMidnight", {{"00:00", "00:00", 5}}, QTime(0, 0), 5},
                      CasoHorario{"WholeDaySlotLastMinute", {{"00:00", "00:00", 5}}, QTime(23, 59, 59), 5},
                      CasoHorario{"MinuteBeforeTheEnd", kDia, QTime(13, 59), 2},
                      CasoHorario{"SecondsDoNotCount", kDia, QTime(13, 59, 59), 2},
                      CasoHorario{"EndBelongsToTheNextSlot", kDia, QTime(14, 0), 3},
                      CasoHorario{"StartHolds", kDia, QTime(8, 0), 2},
                      CasoHorario{"MidnightEndHoldsTheLastMinute", kDia, QTime(23, 59), 3},
                      CasoHorario{"NoSlotHoldsGivesOne", kDia, QTime(7, 59), 1},
                      CasoHorario{"LowerSlotWinsOverlap", {{"08:00", "20:00", 6}, {"12:00", "14:00", 7}},
                                  QTime(13, 0), 6},
                      CasoHorario{"AcrossMidnightBeforeIt", kNoche, QTime(23, 30), 4},
                      CasoHorario{"AcrossMidnightAfterIt", kNoche, QTime(1, 59), 4},
                      CasoHorario{"AcrossMidnightEnd", kNoche, QTime(2, 0), 1},
                      CasoHorario{"AcrossMidnightBeforeStart", kNoche, QTime(21, 59), 1}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(TarifaHoraria, UnfilledSlotHoldsAnyTimeWithTariffZero)
{
    tpv::test::TestApp t;
    t->state<EstadoHorariosTarifa>().reinicia();
    // Slot 1 is the only one filled. At 8:30 it is found first and gives 2; at 12:00 it fails and
    // the search meets slot 2, which is unfilled and answers 0 instead of the usual fallback of 1.
    t->state<EstadoHorariosTarifa>().tramo(1, kMartesTarifas, 1) = {QTime(8, 0), QTime(9, 0), 2};
    horaTarifas(t.app(), 8, 30);
    EXPECT_EQ(tpv::DameTarifaHoraria(t.app(), 1, 1), 2);
    horaTarifas(t.app(), 12, 0);
    EXPECT_EQ(tpv::DameTarifaHoraria(t.app(), 1, 1), 0);
}

TEST(TarifaHoraria, TodaysWeekdayDecides)
{
    tpv::test::TestApp t;
    horarioMartes(t.app(), 1, {{"00:00", "00:00", 2}});
    // Set after horarioMartes, which resets the table while it is still empty.
    t->state<EstadoHorariosTarifa>().tramo(1, 3, 1) = {QTime(0, 0), QTime(0, 0), 8};  // Wednesday
    horaTarifas(t.app(), 10, 0);
    EXPECT_EQ(tpv::DameTarifaHoraria(t.app(), 1, 1), 2);
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
    EXPECT_EQ(tpv::DameTarifaHoraria(t.app(), 1, 1), 8);
}

TEST(TarifaHoraria, MultiTariffFindsTheSlotInTheScheduleAndReadsTheSelectedOne)
{
    tpv::test::TestApp t;
    t->state<ParametrosPantallaVentas>().MultiTarifa = true;
    // Both slots of schedule 2 give tariff 2, so an answer of 6 can't have come from that
    // schedule.
    horarioMartes(t.app(), 2, {{"08:00", "12:00", 2}, {"12:00", "16:00", 2}});
    horarioMartes(t.app(), 3, {{"00:00", "00:00", 9}, {"00:00", "00:00", 6}});  // slot 1 holds all day
    horaTarifas(t.app(), 13, 0);
    // At 13:00 schedule 2 matches in its second slot, 12:00 to 16:00, and the tariff is taken from
    // the same slot number of schedule 3. Searching schedule 3 directly would stop at its first
    // slot and give 9.
    EXPECT_EQ(tpv::DameTarifaHoraria(t.app(), 2, 3), 6);  // schedule 2's slot 2, read in schedule 3
    // The schedule that is read must be in range too, not just the one that is searched.
    EXPECT_THROW(tpv::DameTarifaHoraria(t.app(), 2, 0), tpv::ErrorPrograma);
}

TEST(TarifaHoraria, ScheduleOutOfRangeOrNotLoadedIsAnError)
{
    tpv::test::TestApp t;
    // A table that has not been loaded is an error, not a day without slots, which would give
    // tariff 1.
    EXPECT_THROW(tpv::DameTarifaHoraria(t.app(), 1, 1), tpv::ErrorPrograma);
    t->state<EstadoHorariosTarifa>().reinicia();
    // Valid schedules are 1 to 10; 0 and 11 are the nearest values outside.
    EXPECT_THROW(tpv::DameTarifaHoraria(t.app(), 0, 1), tpv::ErrorPrograma);
    EXPECT_THROW(tpv::DameTarifaHoraria(t.app(), 11, 1), tpv::ErrorPrograma);
}

// --- price text by day kind ---------------------------------------------

struct CasoPrecio {
    // `normal` and `festivo` are schedule numbers as text, the way the function receives them; the
    // weekend and night schedules are fixed at 5 and 6 in the test.
    const char *nombre;
    const char *tipoDia;
    const char *normal;
    const char *festivo;
    const char *esperado;
    bool registra;  // a line goes to the day log
};

class PrecioTarifaTest : public ::testing::TestWithParam<CasoPrecio> {};

// Schedules: 1 gives tariff 2, 3 gives 3, 5 (weekend) gives 5, 6 (night)
// gives 6, 7 gives 0 (an unfilled slot), 8 gives 11.
TEST_P(PrecioTarifaTest, PriceOfTheTariffInForceForTheDayKind)
{
    const CasoPrecio &c = GetParam();
    tpv::test::TestApp t;
    // Each schedule has one slot covering the whole day, so the hour plays no part and the price
    // depends on the schedule chosen.
    for (auto [grupo, tarifa] : {std::pair{1, 2}, {3, 3}, {5, 5}, {6, 6}, {7, 0}, {8, 11}})
        horarioMartes(t.app(), grupo, {{"00:00", "00:00", short(tarifa)}});
    horaTarifas(t.app(), 12, 0);
    // Each price shows its tariff: 3,30 is tariff 3, at index 2.
    const std::array<QString, 10> precios{"1,10", "2,20", "3,30", "4,40", "5,50",
                                          "6,60", "7,70", "8,80", "9,90", "10,00"};
    const QString precio = tpv::damepreciotarifa(t.app(), QString::fromUtf8(c.tipoDia), QString::fromUtf8(c.normal),
                                                 QStringLiteral("5"), QStringLiteral("6"),
                                                 QString::fromUtf8(c.festivo), precios);
    EXPECT_EQ(precio, QString::fromUtf8(c.esperado));
    // The price is also left in the sale's state, and that includes the "0" given when no price
    // could be found.
    EXPECT_EQ(t->state<EstadoVenta>().PrecioUnitarioActual, QString::fromUtf8(c.esperado));
    const QByteArray log = t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray());
    // Failures don't reach the caller: the result is "0" and a line in the day's log.
    EXPECT_EQ(log.contains("damepreciotarifa"), c.registra) << log.constData();
}

// Both kinds of "0" appear here. An unknown day kind, tariff 0 and tariff 11 give it silently; a
// schedule that is no number or out of range also writes to the log. The text "3,7" reads as
// schedule 3, not rounded up to 4, which is unfilled and would give "0".
INSTANTIATE_TEST_SUITE_P(
    Casos, PrecioTarifaTest,
    ::testing::Values(CasoPrecio{"Normal", "Normal", "1", "3", "2,20", false},
                      CasoPrecio{"NormalScheduleTextWithDecimals", "Normal", "3,7", "1", "3,30", false},
                      CasoPrecio{"Holiday", "Festivo", "1", "3", "3,30", false},
                      CasoPrecio{"WeekendUsesItsSchedule", "Fin Semana", "1", "3", "5,50", false},
                      CasoPrecio{"NightUsesItsSchedule", "Nocturna", "1", "3", "6,60", false},
                      CasoPrecio{"DayKindInLowerCase", "normal", "1", "3", "0", false},
                      CasoPrecio{"TariffZeroSlot", "Normal", "7", "3", "0", false},
                      CasoPrecio{"TariffAboveTen", "Normal", "8", "3", "0", false},
                      CasoPrecio{"ScheduleNotANumber", "Normal", "x", "3", "0", true},
                      CasoPrecio{"ScheduleOutOfRange", "Festivo", "1", "11", "0", true}),
    [](const auto &info) { return std::string(info.param.nombre); });

// --- prices of the cached articles ----------------------------------------

TEST(PvpArticulo, PriceOfTheFirstRowWithExactlyThatCode)
{
    tpv::test::TestApp t;
    EXPECT_THROW(tpv::DamePvpArticulo(t.app(), 1, QStringLiteral("A1")), tpv::ErrorPrograma);  // not loaded
    QStringList columnas{"Codigo"};
    for (int i = 1; i <= 10; ++i)
        columnas << QStringLiteral("PVP%1").arg(i);
    // Loaded without a single article: no price to give, not a price of 0.
    t->state<tpv::CatalogoArticulos>().RsArticulos = tpv::db::Recordset(columnas, {});
    EXPECT_THROW(tpv::DamePvpArticulo(t.app(), 1, QStringLiteral("A1")), tpv::ErrorPrograma);
    std::vector<tpv::db::Recordset::Row> filas;
    // Price i of a row is its base plus i, so a result names both row and column: 203 is column
    // PVP3 of the first "A1", and 303 would be the second one.
    for (auto [codigo, base] : {std::pair{"a1", 100.0}, {"A1", 200.0}, {"A1", 300.0}, {"B2", 400.0}}) {
        tpv::db::Recordset::Row r{QString::fromLatin1(codigo)};
        for (int i = 1; i <= 10; ++i)
            r.push_back(base + i);
        filas.push_back(r);
    }
    // Column 0 is the code, so index 4 is PVP4.
    filas.back()[4] = QVariant();  // B2 has no price 4
    auto &rs = t->state<tpv::CatalogoArticulos>().RsArticulos;
    rs = tpv::db::Recordset(columnas, filas);

    EXPECT_EQ(tpv::DamePvpArticulo(t.app(), 3, QStringLiteral("A1")), 203);
    // Positions count from 0: row 0 is "a1", which differs in case and must be skipped.
    EXPECT_EQ(rs.position(), 1);  // left on the row found
    // The recordset still stands on row 1 and "a1" is in row 0, so each look-up has to search from
    // the beginning.
    EXPECT_EQ(tpv::DamePvpArticulo(t.app(), 10, QStringLiteral("a1")), 110);
    // A tariff above 10 and an unknown code both give 0, while a null price in a row that was
    // found is an error.
    EXPECT_EQ(tpv::DamePvpArticulo(t.app(), 11, QStringLiteral("A1")), 0);
    EXPECT_EQ(tpv::DamePvpArticulo(t.app(), 1, QStringLiteral("C3")), 0);
    EXPECT_THROW(tpv::DamePvpArticulo(t.app(), 4, QStringLiteral("B2")), tpv::ErrorPrograma);
}

// --- re-pricing from the article table, both engines ------------------------

class TarifasBaseTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the inserts below need its database.
        AppTest::SetUp();
        // CAFE has prices for tariffs 1, 2 and 10 only, CERO has none, and NULO lacks a value for
        // tariff 2. The tests below rely on these three shapes.
        articulo("CAFE", {1.2, 1.5, 0, 0, 0, 0, 0, 0, 0, 2.0});
        articulo("CERO", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        articulo("NULO", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        // The helper takes plain numbers and can't insert a null, so the price is removed
        // afterwards.
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP2 = NULL WHERE Codigo = 'NULO'"));
    }

    void articulo(const char *codigo, std::array<double, 10> pvp)
    {
        QVariantList v{QString::fromLatin1(codigo)};
        for (double p : pvp)
            v << p;
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, "
                                    "PVP8, PVP9, PVP10) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                     v);
    }

    // Builds a line that agrees with itself: the total is amount times unit price, and the
    // description is "D " plus the code, so an added prefix is easy to see. An empty `marca`
    // leaves the line open to re-pricing.
    LineaTicket linea(const char *codigo, double cantidad, double punitario, const char *marca = "")
    {
        LineaTicket l;
        l.Codigo = QString::fromLatin1(codigo);
        l.Descripcion = QStringLiteral("D ") + l.Codigo;
        l.Cantidad = cantidad;
        l.Punitario = punitario;
        l.Precio = cantidad * punitario;
        l.Procesado = QString::fromLatin1(marca);
        return l;
    }

    const QList<LineaTicket> &lineas() { return t->state<EstadoVenta>().LineasTicket; }
    // An empty line goes in front, so the first real line of the sale has index 1, and the tests
    // read lines from there.
    void ponLineas(const QList<LineaTicket> &l) { t->state<EstadoVenta>().SustituyeLineas(QList<LineaTicket>{LineaTicket{}} << l); }
};

TEST_P(TarifasBaseTest, TariffPriceWithItsFallBacks)
{
    // The line's own price passed in is 9.9, so that value in `esperado` means the line keeps it.
    // OfertasPrecio0 decides what happens when the tariff has no price: off keeps 9.9, on gives 0.
    // CERO keeps 9.9 either way, as it has no price in any tariff.
    const struct {
        const char *codigo;
        short tarifa;
        bool ofertasPrecio0;
        double esperado;
    } casos[] = {
        {"CAFE", 2, false, 1.5},  {"cafe", 10, false, 2.0}, // the code is looked up without regard to case
        {"CAFE", 3, false, 9.9},  {"CAFE", 3, true, 0},     // a price of 0 for the tariff
        {"CAFE", 11, false, 9.9}, {"CAFE", 11, true, 0},    // no such tariff
        {"CERO", 4, true, 9.9},   {"CERO", 4, false, 9.9},  // no price at all: the line keeps its own
        {"NADA", 1, false, 9.9},  {"NADA", 1, true, 0},     // unknown article
    };
    for (const auto &c : casos) {
        t->state<ParametrosPantallaVentas>().OfertasPrecio0 = c.ofertasPrecio0;
        EXPECT_EQ(tpv::DamePvpTarifaArticulo(t.app(), QString::fromLatin1(c.codigo), QStringLiteral("01"), c.tarifa,
                                             9.9),
                  c.esperado)
            << c.codigo << " tarifa " << c.tarifa << " OfertasPrecio0 " << c.ofertasPrecio0;
    }
    // A null price is not treated as 0: it throws and doesn't fall back to the line's own price.
    EXPECT_THROW(tpv::DamePvpTarifaArticulo(t.app(), QStringLiteral("NULO"), {}, 2, 1), tpv::ErrorPrograma);
}

TEST_P(TarifasBaseTest, RepricesUnmarkedLinesWithAnAmountUpToTheMaximum)
{
    ponLineas({linea("CAFE", 2, 1), linea("CAFE", 0, 1), linea("CAFE", 1, 1, "PROCESADO"), linea("CAFE", 3, 1),
               linea("CAFE", -1, 1)});
    QString prefijo = QStringLiteral("Dto.Entrada ");
    tpv::AplicaTarifaLineas(t.app(), QStringLiteral("2"), prefijo, 1);
    EXPECT_EQ(prefijo, QStringLiteral("Dto.Entrada ."));
    EXPECT_EQ(lineas()[1].Punitario, 1.5);
    EXPECT_EQ(lineas()[1].Precio, 3.0);
    EXPECT_EQ(lineas()[1].Procesado, QStringLiteral("PROCESADO"));
    EXPECT_EQ(lineas()[1].Descripcion, QStringLiteral("Dto.Entrada .D CAFE"));
    EXPECT_EQ(lineas()[4].Punitario, 1);  // beyond the maximum

    // The next call goes on with the next eligible line.
    QString promo = QStringLiteral("Promo");
    tpv::AplicaTarifaLineas(t.app(), QStringLiteral("10"), promo, 1);
    EXPECT_EQ(lineas()[1].Punitario, 1.5);
    EXPECT_EQ(lineas()[4].Punitario, 2.0);
    EXPECT_EQ(lineas()[4].Precio, 6.0);
    EXPECT_EQ(lineas()[4].Descripcion, QStringLiteral("Promo.D CAFE"));
    // Amount 0, already marked, amount below 0: never re-priced.
    for (int i : {2, 3, 5}) {
        EXPECT_EQ(lineas()[i].Punitario, 1) << i;
        EXPECT_EQ(lineas()[i].Descripcion, QStringLiteral("D CAFE")) << i;
    }
}

TEST_P(TarifasBaseTest, TariffTextIsItsLeadingNumberRoundedHalfToEven)
{
    const struct {
        const char *tarifa;
        double punitario;
    } casos[] = {{"2.5", 1.5}, {"1.5 xx", 1.5}, {"10abc", 2.0}, {" 1", 1.2}};
    for (const auto &c : casos) {
        // The starting price of 7 is no tariff price of CAFE, so a line left alone would fail the
        // check. Fresh lines are needed in each round, because the previous ones are marked.
        ponLineas({linea("CAFE", 1, 7)});
        QString prefijo;
        tpv::AplicaTarifaLineas(t.app(), QString::fromLatin1(c.tarifa), prefijo, 99);
        EXPECT_EQ(lineas()[1].Punitario, c.punitario) << c.tarifa;
    }
}

TEST_P(TarifasBaseTest, EmptyPrefixCutsTheDescriptionAndNoMaximumRepricesAll)
{
    LineaTicket larga = linea("CAFE", 1, 1);
    larga.Descripcion = QString(60, u'x');
    ponLineas({larga, linea("CAFE", 1, 1)});
    QString prefijo;
    // A maximum of 0 means no limit. An empty prefix gets no full stop, but the description is
    // still cut to 50 characters.
    tpv::AplicaTarifaLineas(t.app(), QStringLiteral("2"), prefijo, 0);
    EXPECT_EQ(prefijo, QString());
    EXPECT_EQ(lineas()[1].Descripcion, QString(50, u'x'));
    EXPECT_EQ(lineas()[1].Punitario, 1.5);
    EXPECT_EQ(lineas()[2].Punitario, 1.5);
}

TEST_P(TarifasBaseTest, FailedLookUpLeavesEveryLineAsItWas)
{
    // CAFE has a valid price and comes first, so the failure on NULO would leave the sale half
    // re-priced if lines were written as their prices were found.
    ponLineas({linea("CAFE", 1, 1), linea("NULO", 1, 1)});
    // This is a copy, not a reference, so it keeps the old size whatever the call does to the
    // sale.
    const QList<LineaTicket> antes = lineas();
    QString prefijo;
    EXPECT_THROW(tpv::AplicaTarifaLineas(t.app(), QStringLiteral("2"), prefijo, 99), tpv::ErrorPrograma);
    ASSERT_EQ(lineas().size(), antes.size());
    EXPECT_EQ(lineas()[1].Punitario, 1);
    EXPECT_EQ(lineas()[1].Procesado, QString());
}

// A tariff offer that is not the sale's first takes the whole sale at its
// tariff when the line-by-line pass finds it for a line, with nothing put
// before the descriptions; the first one re-prices before the lines are
// visited, its descriptions after "Promo.".
TEST_P(TarifasBaseTest, ATariffOfferFoundForALineRepricesTheWholeSale)
{
    // Builds a tariff offer in which `dto` is not a discount but the tariff number: 2 means PVP2,
    // or 1.5 for CAFE. It is valid on all days, with no fixed days or start hour.
    auto tarifa = [](const char *norden, const char *articulo, double dto, const char *descripcion = "Tarifa") {
        tpv::Oferta o;
        o.Norden = QString::fromLatin1(norden);
        o.Descripcion = QString::fromLatin1(descripcion);
        o.Articulo = QString::fromLatin1(articulo);
        o.Tipo = QStringLiteral("N PVP");
        o.DTo = dto;
        o.Dias = QStringLiteral("LMXJVSD");
        o.DiasFijos = QStringLiteral("NO");
        o.HoraInicio = QStringLiteral("NO");
        return o;
    };
    const struct {
        const char *caso;
        QList<tpv::Oferta> ofertas;
        QStringList descripciones;
        QList<double> precios;
    } casos[] = {
        {"second tariff offer, for every article", {tpv::Oferta{}, tarifa("1", "OTRO", 0), tarifa("2", "XXX", 2)},
         {"D CAFE", "D CAFE"}, {1.5, 1.5}},
        {"second tariff offer marked NO", {tpv::Oferta{}, tarifa("1", "OTRO", 0), tarifa("2", "XXX", 2, "NO")},
         {"D CAFE"}, {2.4}},
        {"first tariff offer", {tpv::Oferta{}, tarifa("1", "XXX", 2)}, {"Promo.D CAFE", "Promo.D CAFE"}, {1.5, 1.5}},
    };
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        t->state<tpv::OfertasCargadas>().OfertasCopia = c.ofertas;
        ponLineas({linea("CAFE", 2, 1.2)});
        tpv::AplicaOfertasVenta(t.app());
        QStringList descripciones;
        QList<double> precios;
        // Starts at 1 to skip the empty first line, and goes by the size after the call because
        // the offers may have split lines.
        for (qsizetype i = 1; i < lineas().size(); ++i) {
            descripciones << lineas()[i].Descripcion;
            precios << lineas()[i].Precio;
        }
        EXPECT_EQ(descripciones, c.descripciones);
        EXPECT_EQ(precios, c.precios);
    }
}

TPV_ENGINE_TEST_SUITE(TarifasBaseTest);

} // namespace
