// Stopwatch lines of every open table brought up to the clock.
#include "orders/cronometro_mesas.h"

#include "core/lineas_mesa.h"
#include "orders/tiempo_mesas.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Each test stores lines, moves the test clock, runs RecalculaArticulosCronometro over the open
// tables and reads the lines back. Only a server engine has the shared line table: elsewhere the
// first test checks that nothing changes and the others are skipped.
class CronometroMesasTest : public test::AppTest
{
protected:
    void reloj(int hora, int minuto) { t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(hora, minuto))); }

    // Stores a line with quantity 0, porMinuto as its unit price and precio as the amount already
    // charged, and returns its line number as text. It is dated the day before the test clock, so
    // a charge that counted the date would come out a day too long.
    QString linea(const QString &mesa, const QString &tipo, const QString &hora, double porMinuto, double precio)
    {
        LineaMesaNueva l = test::LineaDeMesa(mesa, QStringLiteral("BILLAR"), QStringLiteral("Billar"), 0, porMinuto);
        l.Precio = precio;
        l.Caja = QStringLiteral("1");
        l.Fecha = QStringLiteral("04/03/24");
        l.Hora = hora;
        l.Grupo = QStringLiteral("0");
        l.TipoArticulo = tipo;
        return QString::number(InsertaLineaMesa(t.app(), l));
    }

    std::pair<double, double> guardada(const QString &mesa, const QString &n)
    {
        const auto rs = DameLineaMesa(t.app(), mesa, n);
        return {rs.value(QStringLiteral("Cantidad")).toDouble(), rs.value(QStringLiteral("Precio")).toDouble()};
    }
};

TEST_P(CronometroMesasTest, TheChargeGrowsOnTheServerAndNeverGoesDown)
{
    const QString billar = linea(QStringLiteral("5"), QStringLiteral("J"), QStringLiteral("10:00:00"), 0.05, 0);
    // At 10:30 the charge is 30 x 0.05 = 1.50, below this line's 5.00, so the line is left alone,
    // quantity included. At 12:00 it is 120 x 0.05 = 6.00 and both fields are written.
    const QString otra = linea(QStringLiteral("6"), QStringLiteral("J"), QStringLiteral("10:00:00"), 0.05, 5);
    // Type N has a unit price too but is not charged by time.
    const QString cana = linea(QStringLiteral("5"), QStringLiteral("N"), QStringLiteral("10:00:00"), 0.05, 0);
    reloj(10, 30);
    RecalculaArticulosCronometro(t.app());
    if (!isServer()) {
        // The desktop database keeps no shared line table: nothing changes.
        EXPECT_EQ(guardada(QStringLiteral("5"), billar), std::make_pair(0.0, 0.0));
        return;
    }
    EXPECT_EQ(guardada(QStringLiteral("5"), billar), std::make_pair(30.0, 1.5));
    // A price above the time charge stays until the charge passes it.
    EXPECT_EQ(guardada(QStringLiteral("6"), otra), std::make_pair(0.0, 5.0));
    EXPECT_EQ(guardada(QStringLiteral("5"), cana), std::make_pair(0.0, 0.0));

    // The same minute again writes nothing: a quantity changed meanwhile stays.
    db().execute(QStringLiteral("UPDATE mesas SET cantidad = 999 WHERE nlinea = ?"), {billar.toLongLong()});
    RecalculaArticulosCronometro(t.app());
    EXPECT_EQ(guardada(QStringLiteral("5"), billar), std::make_pair(999.0, 1.5));

    reloj(12, 0);
    RecalculaArticulosCronometro(t.app());
    EXPECT_EQ(guardada(QStringLiteral("5"), billar), std::make_pair(120.0, 6.0));
    EXPECT_EQ(guardada(QStringLiteral("6"), otra), std::make_pair(120.0, 6.0));
}

// The plan charges a line what the open table charges it: across midnight
// every minute counts, the date is not looked at, and a line recomputed on
// the sales screen is not put back a minute by the plan.
TEST_P(CronometroMesasTest, ThePlanChargesTheMinutesTheOpenTableCharges)
{
    if (!isServer())
        GTEST_SKIP() << "the server's line table only";
    // Minutes wrap at midnight: 22:30 to 00:10 is 90 + 10 = 100. Seconds of the start are dropped,
    // so 10:00:59 to 10:01 counts one minute.
    const struct {
        const char *hora;
        int reloj, minuto;
        double minutos;
    } casos[] = {
        {"23:50:00", 0, 5, 15},
        {"23:50:00", 0, 10, 20},
        {"22:30:00", 0, 10, 100},
        {"23:59:00", 0, 0, 1},
        {"10:00:00", 11, 0, 60},
        {"10:00:59", 10, 1, 1},
    };
    // Each case gets a table of its own. Lines of earlier cases may be charged again on later
    // turns, but each was checked before the clock moved.
    int mesa = 10;
    for (const auto &c : casos) {
        const QString m = QString::number(mesa++);
        const QString n = linea(m, QStringLiteral("J"), QString::fromLatin1(c.hora), 0.10, 0);
        reloj(c.reloj, c.minuto);
        RecalculaArticulosCronometro(t.app());
        // With 0 charged so far any charge is a rise, so a value is expected; the assert keeps an
        // empty one from being dereferenced. The amount is in cents: 15 minutes at 0.10 give 150,
        // stored as 1.50.
        const auto cargo = CargoCronometroMayor(*HoraMinutos(QString::fromLatin1(c.hora)), QTime(c.reloj, c.minuto), 0.10, 0);
        ASSERT_TRUE(cargo) << c.hora;
        EXPECT_EQ(cargo->minutos, c.minutos) << c.hora;
        EXPECT_EQ(guardada(m, n), std::make_pair(c.minutos, DeCentimos(cargo->importe))) << c.hora;
    }
}

TEST_P(CronometroMesasTest, ALineThatCannotBeReadIsLoggedAndTheOthersGoOn)
{
    if (!isServer())
        GTEST_SKIP() << "the server's line table only";
    const QString mala = linea(QStringLiteral("5"), QStringLiteral("J"), QStringLiteral("10:00:00"), 0.05, 0);
    const QString buena = linea(QStringLiteral("6"), QStringLiteral("J"), QStringLiteral("10:00:00"), 0.10, 0);
    // Without a start time this line cannot be charged; the other must still reach 10 x 0.10 =
    // 1.00.
    db().execute(QStringLiteral("UPDATE mesas SET hora = NULL WHERE nlinea = ?"), {mala.toLongLong()});
    reloj(10, 10);
    RecalculaArticulosCronometro(t.app());
    EXPECT_EQ(guardada(QStringLiteral("5"), mala), std::make_pair(0.0, 0.0));
    EXPECT_EQ(guardada(QStringLiteral("6"), buena), std::make_pair(10.0, 1.0));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("error recalcula mesa "))) << t.dayLog().toStdString();
}

TPV_ENGINE_TEST_SUITE(CronometroMesasTest);

} // namespace
