// When an offer is in force (weekday letters, a time window that may cross
// midnight, fixed dates compared with their hours as text), and the lists the
// sale builds from it: the codes in force, the offers in force rebuilt from
// codes, a tariff offer's tariff and the global discount.
#include "core/contiene_letra.h"
#include "core/franja_horaria.h"
#include "core/sistema.h"
#include "pricing/ofertas_venta.h"
#include "state/ofertas_cargadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <exception>

namespace tpv {
namespace {

// Builds an offer whose schedule is the only thing that varies. The type 2X1 and the article XXX
// are neutral defaults: a test about tariffs or the global discount has to overwrite Tipo, and for
// the discount Articulo too, before its offer counts there. "NO" in fijos means no fixed dates,
// and "NO" in desde means no hour limit.
Oferta conHorario(const QString &norden, const char *dias, const char *fijos, const char *desde, const char *hasta)
{
    Oferta o;
    o.Norden = norden;
    o.Descripcion = QStringLiteral("Oferta ") + norden;
    o.Articulo = QStringLiteral("XXX");
    o.Tipo = QStringLiteral("2X1");
    o.Dias = QString::fromLatin1(dias);
    o.DiasFijos = QString::fromLatin1(fijos);
    o.HoraInicio = QString::fromLatin1(desde);
    o.HoraFin = QString::fromLatin1(hasta);
    return o;
}

// Reads back the Norden of each offer in list order, starting at index 1 because the offer lists
// keep a blank element at index 0. A list with only that blank element gives an empty result.
QStringList nordenes(const QList<Oferta> &lista)
{
    QStringList out;
    for (qsizetype i = 1; i < lista.size(); ++i)
        out << lista.at(i).Norden;
    return out;
}

TEST(HorariosOfertas, LettersCompareOneCharacterExactly)
{
    EXPECT_TRUE(ContieneLetra(QStringLiteral("X"), QStringLiteral("LMXJV")));
    EXPECT_FALSE(ContieneLetra(QStringLiteral("x"), QStringLiteral("LMXJV")));
    // M and X stand side by side in LMXJV, so a plain substring search would find "MX". The
    // expected false pins that only a single character can match.
    EXPECT_FALSE(ContieneLetra(QStringLiteral("MX"), QStringLiteral("LMXJV")));
    EXPECT_FALSE(ContieneLetra(QStringLiteral("L"), QString()));
}

TEST(HorariosOfertas, WindowIncludesBothEndsUnlessItCrossesMidnight)
{
    // When the start is later than the end, the window wraps past midnight and its end becomes
    // exclusive: 22:00-02:00 still holds at 01:59 but not at 02:00, whereas 08:00-16:00 holds at
    // 16:00 itself. Equal ends do not wrap, so 10:00-10:00 covers that one minute and not the
    // whole day.
    const struct {
        const char *desde, *hasta, *hora;
        bool dentro;
    } casos[] = {
        {"08:00", "16:00", "16:00", true},  {"08:00", "16:00", "08:00", true},  {"08:00", "16:00", "16:01", false},
        {"22:00", "02:00", "01:59", true},  {"22:00", "02:00", "02:00", false}, {"22:00", "02:00", "22:00", true},
        {"22:00", "02:00", "21:59", false}, {"10:00", "10:00", "10:00", true},  {"10:00", "10:00", "10:01", false},
        {"9:00", "18:00", "10:30", true},  // a one-digit hour reads as a time here
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.desde << "-" << c.hasta << " at " << c.hora);
        EXPECT_EQ(EstaEnFranjaHoraria(QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta),
                                      QString::fromLatin1(c.hora)),
                  c.dentro);
    }
}

TEST(HorariosOfertas, InForceByTodaysLetterOrFixedDateAtTheTillsClock)
{
    test::TestApp t;
    // 2024: 4 March a Monday, 9 March a Saturday, 10 March a Sunday, 25
    // December a Wednesday.
    const struct {
        // An empty hasta is accepted in the rows where desde is "NO", since there is then no
        // window to read. Across midnight, the letter S with 22:00-02:00 covers two separate
        // stretches of the same Saturday, 00:00 to 01:59 and 22:00 to 23:59; by Sunday at 01:00
        // the letter no longer matches, although the Saturday night window would still be running.
        const char *dias, *fijos, *desde, *hasta;
        QDateTime momento;
        bool enVigor;
    } casos[] = {
        {"LMXJV", "NO", "NO", "", QDateTime(QDate(2024, 3, 4), QTime(0, 0)), true},
        {"LMXJV", "NO", "NO", "", QDateTime(QDate(2024, 3, 8), QTime(23, 59)), true},
        {"LMXJV", "NO", "NO", "", QDateTime(QDate(2024, 3, 9), QTime(12, 0)), false},
        {"LMXJV", "NO", "NO", "", QDateTime(QDate(2024, 3, 10), QTime(12, 0)), false},
        // Across midnight: today's letter is tested, not yesterday's.
        {"S", "NO", "22:00", "02:00", QDateTime(QDate(2024, 3, 9), QTime(23, 59)), true},
        {"S", "NO", "22:00", "02:00", QDateTime(QDate(2024, 3, 9), QTime(1, 59)), true},
        {"S", "NO", "22:00", "02:00", QDateTime(QDate(2024, 3, 9), QTime(2, 0)), false},
        {"S", "NO", "22:00", "02:00", QDateTime(QDate(2024, 3, 10), QTime(1, 0)), false},
        // A fixed date's window never crosses midnight.
        {"", "24/12", "22:00", "02:00", QDateTime(QDate(2024, 12, 24), QTime(23, 0)), false},
        {"", "24/12", "22:00", "02:00", QDateTime(QDate(2024, 12, 24), QTime(1, 0)), false},
        {"", "24/12", "20:00", "23:00", QDateTime(QDate(2024, 12, 24), QTime(23, 0)), true},
        {"", "24/12", "20:00", "23:00", QDateTime(QDate(2024, 12, 24), QTime(23, 1)), false},
        // Fixed dates or weekdays; a year written in a date matches every year.
        {"D", "25/12", "NO", "", QDateTime(QDate(2024, 12, 25), QTime(9, 0)), true},
        {"D", "25/12", "NO", "", QDateTime(QDate(2024, 3, 10), QTime(9, 0)), true},
        {"D", "25/12", "NO", "", QDateTime(QDate(2024, 12, 26), QTime(9, 0)), false},
        {"", "01/01*25/12/2019", "NO", "", QDateTime(QDate(2024, 12, 25), QTime(9, 0)), true},
        // The fixed date's hours compare as text: "10:30" sorts before "9:00".
        {"", "25/12", "9:00", "23:00", QDateTime(QDate(2024, 12, 25), QTime(10, 30)), false},
        {"", "25/12", "09:00", "23:00", QDateTime(QDate(2024, 12, 25), QTime(10, 30)), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.dias << " " << c.fijos << " " << c.desde << "-" << c.hasta << " at "
                                          << c.momento.toString(Qt::ISODate).toStdString());
        // One application serves all rows, so the clock has to be set before each check; otherwise
        // the offer would be judged at the previous row's moment.
        t->clock().set(c.momento);
        EXPECT_EQ(OfertaEnVigor(t.app(), conHorario(QStringLiteral("1"), c.dias, c.fijos, c.desde, c.hasta)), c.enVigor);
    }
}

TEST(HorariosOfertas, AWindowOrDateThatIsNoTimeIsAnErrorForTheCaller)
{
    test::TestApp t;  // Tuesday 5 March 2024, 10:00
    // The letter M matches Tuesday, so evaluation goes on to the hours and meets the unreadable
    // one. Unlike "NO", an empty start is not taken as the absence of a limit.
    EXPECT_THROW(EstaEnDiasHorario(t.app(), QStringLiteral("M"), QString(), QStringLiteral("12:00")), std::exception);
    EXPECT_THROW(EstaEnDiasHorario(t.app(), QStringLiteral("M"), QStringLiteral("08:00"), QStringLiteral("tarde")),
                 std::exception);
    // The date text alone is enough to throw, as the hours are "NO" here.
    EXPECT_THROW(EstaEnFechasHorario(t.app(), QStringLiteral("navidad"), QStringLiteral("NO"), QString()), std::exception);
    // Another day's letter decides before the hours are read.
    EXPECT_FALSE(EstaEnDiasHorario(t.app(), QStringLiteral("L"), QString(), QString()));
}

// GoogleTest builds a new fixture for each test, so the clock and the loaded offers start afresh
// and nothing set in one test reaches the next.
class ListasOfertasTest : public ::testing::Test
{
protected:
    test::TestApp t;  // Tuesday 5 March 2024, 10:00
    // Returns a reference into the application's state, so lists assigned through it are the ones
    // the functions under test read from t.app().
    OfertasCargadas &cargadas() { return t->state<OfertasCargadas>(); }
};

TEST_F(ListasOfertasTest, CodesInForceSkipCustomersOnlyAndJoinWithStars)
{
    // Its schedule is in force on this Tuesday, so the SoloClientes flag alone keeps code 2 out of
    // the result.
    Oferta soloClientes = conHorario(QStringLiteral("2"), "M", "NO", "NO", "");
    soloClientes.SoloClientes = true;
    cargadas().OfertasCopia = {Oferta{},
                               conHorario(QStringLiteral("1"), "M", "NO", "NO", ""),
                               soloClientes,
                               conHorario(QStringLiteral("3"), "L", "NO", "NO", ""),
                               conHorario(QStringLiteral("4"), "LMXJV", "NO", "09:00", "11:00")};
    EXPECT_EQ(DameCodigosOfertasVigentes(t.app()), QStringLiteral("1*4"));
    // Noon is past the 09:00-11:00 window of offer 4, which drops out, and the single code left
    // carries no star.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    EXPECT_EQ(DameCodigosOfertasVigentes(t.app()), QStringLiteral("1"));
    cargadas().OfertasCopia = {Oferta{}, conHorario(QStringLiteral("3"), "L", "NO", "NO", "")};
    EXPECT_EQ(DameCodigosOfertasVigentes(t.app()), QString());
}

TEST_F(ListasOfertasTest, OffersInForceRebuiltFromCodesUpToTheEndMark)
{
    cargadas().OfertasCopia = {Oferta{},
                               conHorario(QStringLiteral("3"), "M", "NO", "NO", ""),
                               conHorario(QStringLiteral("4"), "M", "NO", "NO", ""),
                               conHorario(QStringLiteral("5"), "M", "NO", "NO", ""),
                               conHorario(QStringLiteral("6"), "L", "NO", "NO", "")};
    // Offer 9 is loaded beforehand to show that the list is replaced by the copy and not added to.
    cargadas().ListaOfertas = {Oferta{}, conHorario(QStringLiteral("9"), "M", "NO", "NO", "")};
    QStringList codigos;
    PartePorAsteriscos(QStringLiteral("5*3*0*4"), codigos);
    CargaOfertasVigentes(t.app(), codigos);
    EXPECT_EQ(nordenes(cargadas().ListaOfertas), QStringList({"3", "4", "5", "6"}));
    // In the order of the list, and 4 lies behind the end mark.
    EXPECT_EQ(nordenes(cargadas().OfertasAplicadas), QStringList({"3", "5"}));

    // Codes of which none is in force leave the former offers in force.
    PartePorAsteriscos(QStringLiteral("6*7"), codigos);
    // Offer 6 is in the list but belongs to Mondays, and 7 matches no offer, so neither code
    // yields anything to apply.
    CargaOfertasVigentes(t.app(), codigos);
    EXPECT_EQ(nordenes(cargadas().OfertasAplicadas), QStringList({"3", "5"}));
}

TEST_F(ListasOfertasTest, TariffOfTheFirstTariffOfferRoundsHalvesToEven)
{
    // DTo carries the tariff number here. Rounding halves upwards would turn 2.5 into 3; the
    // expected 2 and 4 for 2.5 and 3.5 tell the two roundings apart.
    const struct {
        double dto;
        int tarifa;
    } casos[] = {{2.5, 2}, {3.5, 4}, {2.6, 3}, {1, 1}};
    for (const auto &c : casos) {
        Oferta tarifa = conHorario(QStringLiteral("1"), "L", "NO", "NO", "");  // not in force: not tested again
        tarifa.Tipo = QStringLiteral("N PVP");
        tarifa.DTo = c.dto;
        // A second tariff offer with another number follows the first, so a search that kept the
        // last match would return 7.
        Oferta otra = tarifa;
        otra.DTo = 7;
        EXPECT_EQ(DameOfertaNPvp({Oferta{}, conHorario(QStringLiteral("2"), "M", "NO", "NO", ""), tarifa, otra}), c.tarifa)
            << c.dto;
    }
    // Without a tariff offer the result is 0.
    EXPECT_EQ(DameOfertaNPvp({Oferta{}, conHorario(QStringLiteral("2"), "M", "NO", "NO", "")}), 0);
}

TEST_F(ListasOfertasTest, GlobalDiscountIsTheLastInForceOnXxxxWhenOffersAreInUse)
{
    // Only desde can be varied, with 23:00 as the fixed end. Passing an empty desde makes the
    // window unreadable, while the default "NO" leaves the offer without an hour limit.
    auto global = [](const char *norden, const char *articulo, double dto, const char *dias, const char *desde = "NO") {
        Oferta o = conHorario(QString::fromLatin1(norden), dias, "NO", desde, "23:00");
        o.Tipo = QStringLiteral("DTO GLOBAL");
        o.Articulo = QString::fromLatin1(articulo);
        o.DTo = dto;
        return o;
    };
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    // The result 8 shows that the last match replaces the earlier 5 and is not added to it. Offer
    // 3 is for Mondays and offer 4 is on another article, so their larger discounts are passed
    // over.
    cargadas().ListaOfertas = {Oferta{}, global("1", "XXXX", 5, "M"), global("2", "XXXX", 8, "M"),
                               global("3", "XXXX", 20, "L"), global("4", "XXX", 30, "M")};
    EXPECT_DOUBLE_EQ(DameDescuentoGlobal(t.app()), 8);
    cargadas().ListaOfertas = {Oferta{}, global("4", "XXX", 30, "M")};
    EXPECT_DOUBLE_EQ(DameDescuentoGlobal(t.app()), 0);
    // A window that cannot be read gives no discount at all.
    cargadas().ListaOfertas = {Oferta{}, global("1", "XXXX", 5, "M"), global("2", "XXXX", 8, "M", "")};
    // The valid 5 of the first offer is lost as well, and the error does not reach the caller as
    // an exception, unlike in EstaEnDiasHorario.
    EXPECT_DOUBLE_EQ(DameDescuentoGlobal(t.app()), 0);
    cargadas().ListaOfertas = {Oferta{}, global("1", "XXXX", 5, "M")};
    // The list would give 5 on its own, so the 0 comes from the switch alone.
    t->state<ParametrosPantallaVentas>().UsarOfertas = false;
    EXPECT_DOUBLE_EQ(DameDescuentoGlobal(t.app()), 0);
}

} // namespace
} // namespace tpv
