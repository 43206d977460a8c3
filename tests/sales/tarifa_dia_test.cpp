/*
 * Tests how the kind of day, and with it the price, follows from the clock, and how the tariff
 * button shows and changes the tariff. The tests put holidays, closing time, schedules or tariff
 * names into the state of a fresh TestApp, call CalculoTarifa, MuestraTarifa or FpbTarifas_Click,
 * and read the result from EstadoPantallaVentas. The parameterised day test also passes the label
 * CalculoTarifa leaves on to damepreciotarifa, so a wrong kind or weekday shows up as a wrong
 * price. Screen steps are replaced through Ganchos by counters. State and clock must be set before
 * the call that reads them.
 */
#include "state/accion_boton_operador.h"
#include "core/error_programa.h"
#include "state/secuencia_teclado.h"
#include "core/mensajes.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/horarios_tarifa.h"
#include "sales/tarifa_dia.h"
#include "pricing/tarifas.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/catalogo_listas.h"
#include "startup/rapidos_festivos.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using tpv::EstadoHorariosTarifa;
using tpv::EstadoPantallaVentas;
using tpv::ParametrosFilasCreadas;
using tpv::ParametrosPantallaVentas;

struct Tramo {
    int dia;  // Monday 1
    const char *ini;
    const char *fin;
    short tarifa;
};

// A text that doesn't match HH:mm, such as "8:00", gives an invalid QTime instead of an error, so
// slots need two-digit hours.
QTime hora(const char *texto)
{
    return QTime::fromString(QString::fromLatin1(texto), QStringLiteral("HH:mm"));
}

// The schedule of `grupo` holds exactly the slots given on their weekdays;
// the other slots hold no time.
void horario(tpv::App &app, int grupo, const std::vector<Tramo> &tramos)
{
    // The table is reset only while it is empty: a test calls this once per schedule, and a reset
    // on the second call would wipe the first schedule.
    auto &h = app.state<EstadoHorariosTarifa>();
    if (h.HorariosTarifa.empty())
        h.reinicia();
    // Equal times other than midnight hold no moment, while 00:00 to 00:00 holds the whole day.
    // Tariff 9 appears in no expected result, so a filler slot that matched by mistake would show
    // as price 9,00.
    for (int dia = 1; dia <= 7; ++dia)
        for (int n = 1; n <= EstadoHorariosTarifa::kTramos; ++n)
            h.tramo(grupo, dia, n) = {QTime(3, 0), QTime(3, 0), 9};
    // Counts the slots used per weekday. A missing key starts at 0 and is raised before use, so
    // the first slot of a day is number 1 wherever it stands in the list; Monday's two slots in
    // `diario` land in 1 and 2.
    std::map<int, int> siguiente;
    for (const Tramo &t : tramos)
        h.tramo(grupo, t.dia, ++siguiente[t.dia]) = {hora(t.ini), hora(t.fin), t.tarifa};
}

// --- the tariff in force: holiday check, place tariff, weekday and slot -----

struct CasoMomento {
    const char *nombre;
    QDateTime momento;
    const char *tipo;   // caption of the tariff label
    const char *precio; // price of the article at that moment
};

class TarifaEnVigorTest : public ::testing::TestWithParam<CasoMomento> {};

// 5 March 2024 (a Tuesday) is the only holiday; the day closes at 5:59.
// The place prices by group 1 on normal days and group 5 on holidays.
TEST_P(TarifaEnVigorTest, KindAndPriceAtTheMoment)
{
    const CasoMomento &c = GetParam();
    tpv::test::TestApp t;
    // Entry 0 is an empty filler; the holiday itself stands at index 1, written as day/month/year.
    t->state<tpv::CatalogoInicio>().ListaFestivos = {QString(), QStringLiteral("05/03/2024")};
    t->state<ParametrosFilasCreadas>().HorarioCierre = QStringLiteral("5:59");
    const std::vector<Tramo> diario{{1, "08:00", "20:00", 2}, {1, "20:00", "02:00", 3},
                                    {2, "08:00", "20:00", 2}, {2, "20:00", "02:00", 3},
                                    {3, "00:00", "00:00", 4}};
    // Tuesday and Wednesday give different tariffs in both schedules: 2, 3 or 4 on normal days, 6
    // or 7 on holidays. The price therefore tells which schedule and which weekday were read.
    horario(t.app(), 1, diario);
    horario(t.app(), 5, {{2, "00:00", "00:00", 6}, {3, "00:00", "00:00", 7}});
    auto &p = t->state<EstadoPantallaVentas>();
    // These texts are schedule numbers, not tariffs: the tariff comes from the slot of that
    // schedule that holds the current time.
    p.Tarifa = QStringLiteral("1");
    p.TarifaFestivo = QStringLiteral("5");
    t->clock().set(c.momento);

    tpv::CalculoTarifa(t.app());

    EXPECT_EQ(p.LblTarifa, QString::fromLatin1(c.tipo));
    // The price for tariff n is n,00, so the expected text names the tariff chosen; "6,00" means
    // tariff 6, at index 5.
    const std::array<QString, 10> precios{"1,00", "2,00", "3,00", "4,00", "5,00",
                                          "6,00", "7,00", "8,00", "9,00", "10,00"};
    EXPECT_EQ(tpv::damepreciotarifa(t.app(), p.LblTarifa, p.Tarifa, p.TarifaFinsemana, p.TarifaNocturna,
                                    p.TarifaFestivo, precios),
              QString::fromLatin1(c.precio));
}

QDateTime el(int dia, int h, int m)
{
    return QDateTime(QDate(2024, 3, dia), QTime(h, m));
}

// The holiday runs from the minute after closing on the 5th to the minute before closing on the
// 6th; 5:59 itself is normal on both dates. The slot still follows the calendar date: at 5:58 on
// the 6th the kind is Festivo but Wednesday's slot gives 7,00. Monday at 1:30 is held by Monday's
// own 20:00 to 02:00 slot, since Sunday has none here.
INSTANTIATE_TEST_SUITE_P(
    Casos, TarifaEnVigorTest,
    ::testing::Values(
        CasoMomento{"HolidayBeforeItsClosingIsStillTheDayBefore", el(5, 5, 58), "Normal", "1,00"},
        CasoMomento{"ClosingMinuteOfTheHolidayIsNormal", el(5, 5, 59), "Normal", "1,00"},
        CasoMomento{"HolidayAfterTheClosing", el(5, 6, 0), "Festivo", "6,00"},
        CasoMomento{"HolidayNightRunsIntoTheNextDate", el(6, 5, 58), "Festivo", "7,00"},
        CasoMomento{"ClosingMinuteOfTheNextDateIsNormal", el(6, 5, 59), "Normal", "4,00"},
        CasoMomento{"NextDateTakesItsOwnWeekday", el(6, 10, 0), "Normal", "4,00"},
        CasoMomento{"DaySlot", el(4, 19, 59), "Normal", "2,00"},
        CasoMomento{"SlotAcrossMidnightBeforeIt", el(4, 23, 0), "Normal", "3,00"},
        CasoMomento{"SlotAcrossMidnightAfterIt", el(4, 1, 30), "Normal", "3,00"},
        CasoMomento{"NoSlotGivesTariffOne", el(4, 3, 0), "Normal", "1,00"}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(CalculoTarifa, ShowsTheLabelOnHolidaysOnly)
{
    tpv::test::TestApp t;
    t->state<ParametrosFilasCreadas>().HorarioCierre = QStringLiteral("5:59");
    t->state<tpv::CatalogoInicio>().ListaFestivos = {QString(), QStringLiteral("05/03/2024")};
    int refrescos = 0;
    // Counts the screen refreshes asked for, since no sales screen is loaded to show them.
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).Refresca = [&](tpv::App &) { ++refrescos; };
    auto &p = t->state<EstadoPantallaVentas>();

    // No schedule is loaded in this test, so finding the kind of day doesn't depend on one.
    tpv::CalculoTarifa(t.app());  // 5 March 10:00
    EXPECT_TRUE(p.LblTarifaVisible);
    EXPECT_EQ(p.LblTarifaColor, 0x00FFFFu);

    // The list still has an entry when there are no holidays, and that date must not match today.
    t->state<tpv::CatalogoInicio>().ListaFestivos = {QString(), QStringLiteral("1/1/1973")};  // an empty table
    tpv::CalculoTarifa(t.app());
    EXPECT_EQ(p.LblTarifa, QStringLiteral("Normal"));
    EXPECT_FALSE(p.LblTarifaVisible);
    EXPECT_EQ(p.LblTarifaColor, 0xFF0000u);
    // One refresh per call, whether the label was shown or hidden.
    EXPECT_EQ(refrescos, 2);
}

TEST(CalculoTarifa, KindChosenByHandHoldsUntilTheNextCheck)
{
    tpv::test::TestApp t;
    t->state<ParametrosFilasCreadas>().HorarioCierre = QStringLiteral("5:59");
    auto &p = t->state<EstadoPantallaVentas>();
    p.LblTarifa = QStringLiteral("Nocturna");
    p.LblTarifaVisible = true;
    // The label is hidden again, which the fallback after an error would not do, so an empty
    // holiday list counts as a normal day and not as a failure.
    tpv::CalculoTarifa(t.app());
    EXPECT_EQ(p.LblTarifa, QStringLiteral("Normal"));
    EXPECT_FALSE(p.LblTarifaVisible);
}

TEST(CalculoTarifa, WithoutAClosingTimeLogsAndFallsBackToNormal)
{
    tpv::test::TestApp t;
    t->state<tpv::CatalogoInicio>().ListaFestivos = {QString(), QStringLiteral("05/03/2024")};
    auto &p = t->state<EstadoPantallaVentas>();
    // Starts from the holiday look, so that the checks below can tell what the failed call changed
    // from what it left alone.
    p.LblTarifa = QStringLiteral("Festivo");
    p.LblTarifaVisible = true;
    p.LblTarifaColor = 0x00FFFF;

    tpv::CalculoTarifa(t.app());  // HORARIO_CIERRE row missing: empty

    EXPECT_EQ(p.LblTarifa, QStringLiteral("Normal"));
    EXPECT_TRUE(p.LblTarifaVisible);  // colour and visibility as they were
    EXPECT_EQ(p.LblTarifaColor, 0x00FFFFu);
    // The log is named after the clock's date, 5 March 2024. A missing file reads as empty, so the
    // check below fails with its message rather than on the read.
    const QByteArray log = t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray());
    EXPECT_TRUE(log.contains("calculo tarifa ")) << log.constData();
}

// The holidays as the database keeps them make the check's date texts.
class FestivosGuardadosTest : public tpv::test::EngineTest {};

TEST_P(FestivosGuardadosTest, AStoredHolidayIsFoundByTheCheck)
{
    tpv::test::TestApp t(connectionString());
    // The date goes in as a typed value, not as text, so the test covers the way from the stored
    // date to the text the check compares.
    db().execute(QStringLiteral("INSERT INTO festivos (Fecha) VALUES (?)"), {QDate(2024, 3, 5)});
    // Must run before CalculoTarifa, which looks in the loaded list; the inserted row alone would
    // change nothing.
    tpv::CargaFestivos(t.app());
    t->state<ParametrosFilasCreadas>().HorarioCierre = QStringLiteral("5:59");
    tpv::CalculoTarifa(t.app());
    EXPECT_EQ(t->state<EstadoPantallaVentas>().LblTarifa, QStringLiteral("Festivo"));
}

TPV_ENGINE_TEST_SUITE(FestivosGuardadosTest);

// --- the tariff button ----------------------------------------------------

struct CasoNombre {
    // `texto` is the name set for tariff 4, with an optional colour code after an ampersand;
    // `boton` and `color` are what the button must show for `tarifa`.
    const char *nombre;
    const char *tarifa;
    const char *texto;
    const char *boton;
    quint32 color;
};

class MuestraTarifaTest : public ::testing::TestWithParam<CasoNombre> {};

TEST_P(MuestraTarifaTest, NameAndColourOfTheTariff)
{
    const CasoNombre &c = GetParam();
    tpv::test::TestApp t;
    // Names are indexed by tariff number. Only entry 4 is set, so the case for tariff 1 gets the
    // default name "Tarifa 1" even though a text was given.
    t->state<ParametrosPantallaVentas>().NombresTarifa[4] = QString::fromUtf8(c.texto);
    auto &p = t->state<EstadoPantallaVentas>();
    p.Tarifa = QString::fromLatin1(c.tarifa);
    tpv::MuestraTarifa(t.app(), p.Tarifa);
    EXPECT_EQ(p.FpbTarifasTexto, QString::fromUtf8(c.boton));
    EXPECT_EQ(p.FpbTarifasColor, c.color);
    EXPECT_EQ(p.TarifaSeleccionada, QString::fromLatin1(c.tarifa).toInt());
}

// With two ampersands the name stops at the first, and the colour is white, not the 0xFF8080 that
// code 11 gives when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, MuestraTarifaTest,
    ::testing::Values(CasoNombre{"TextAndColourCode", "4", "Bar&4", "Bar", 0x0000FF},
                      CasoNombre{"TextUpToTheFirstAmpersand", "4", "Sala&11&2", "Sala", 0xFFFFFF},
                      CasoNombre{"LastCode", "4", "Terraza&11", "Terraza", 0xFF8080},
                      CasoNombre{"UnknownCodeIsWhite", "4", "Bar&12", "Bar", 0xFFFFFF},
                      CasoNombre{"DefaultNameIsWhite", "1", "Bar&4", "Tarifa 1", 0xFFFFFF},
                      CasoNombre{"TariffZeroHasNoName", "0", "Bar&4", "", 0xFFFFFF}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(MuestraTarifa, ATextThatIsNoTariffIsAnError)
{
    tpv::test::TestApp t;
    // Not a number, above the range and below it. Tariff 0 is not among them: it is accepted and
    // shows an empty name.
    for (const char *texto : {"x", "11", "-1"}) {
        QString tarifa = QString::fromLatin1(texto);
        EXPECT_THROW(tpv::MuestraTarifa(t.app(), tarifa), tpv::ErrorPrograma) << texto;
    }
}

struct CasoBoton {
    const char *nombre;
    short numeroTarifas;
    quint8 actual;
    quint8 siguiente;
};

class FpbTarifasTest : public ::testing::TestWithParam<CasoBoton> {};

// A click must keep four things in step: the selected number, the tariff text, the button's
// caption and the focus, which goes back to the code field once.
TEST_P(FpbTarifasTest, MovesToTheNextTariff)
{
    const CasoBoton &c = GetParam();
    tpv::test::TestApp t;
    t->state<ParametrosPantallaVentas>().NumeroTarifas = c.numeroTarifas;
    int focos = 0;
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).PonerFocoCodigo = [&](tpv::App &) { ++focos; };
    auto &p = t->state<EstadoPantallaVentas>();
    p.TarifaSeleccionada = c.actual;
    tpv::FpbTarifas_Click(t.app());
    EXPECT_EQ(p.TarifaSeleccionada, c.siguiente);
    EXPECT_EQ(p.Tarifa, QString::number(c.siguiente));
    EXPECT_EQ(p.FpbTarifasTexto, QStringLiteral("Tarifa %1").arg(c.siguiente));
    EXPECT_EQ(focos, 1);
}

// With 3 tariffs, 1 moves to 2 and 3 goes back to 1. A tariff of 7, above the count, also goes to
// 1 and not to 8. A count of 12 doesn't lead past 10.
INSTANTIATE_TEST_SUITE_P(Casos, FpbTarifasTest,
                         ::testing::Values(CasoBoton{"Next", 3, 1, 2}, CasoBoton{"LastGoesBackToOne", 3, 3, 1},
                                           CasoBoton{"PlaceTariffAboveTheCount", 3, 7, 1},
                                           CasoBoton{"NeverBeyondTen", 12, 10, 1}),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(FpbTarifas, ADallasKeyRunsTheOperatorButtonInstead)
{
    tpv::test::TestApp t;
    t->state<tpv::AjustesDispositivos>().LlaveDallas = true;
    // The pending key sequence must be consumed by the click; if it stayed, the next click would
    // find it again.
    t->state<tpv::SecuenciaTeclado>().SecuenciaTeclas = QStringLiteral("12qhtb");
    int operador = 0;
    tpv::test::Ganchos<tpv::BotonOperador>(t.app()).Accion = [&](tpv::App &) { ++operador; };
    tpv::FpbTarifas_Click(t.app());
    EXPECT_EQ(operador, 1);
    EXPECT_TRUE(t->state<tpv::SecuenciaTeclado>().SecuenciaTeclas.isEmpty());
    // The tariff has not moved, so the click did the operator's action in place of its own.
    EXPECT_EQ(t->state<EstadoPantallaVentas>().TarifaSeleccionada, 1);
}

} // namespace
