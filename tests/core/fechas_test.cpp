/*
 * Checks the date, time-window and server-clock helpers of the tpv namespace against literal
 * results. Tests that need a clock or settings build their own TestApp, so a change made in one
 * does not reach the next. They set the app's clock or state first and then call the helper with
 * t.app(), which takes the current time from that clock. The other helpers are called without an
 * app, and the last two tests also touch the file system and the Qt event loop.
 */
#include "core/error_programa.h"
#include "core/fechas.h"
#include "state/parametros_cierre.h"
#include "support/test_app.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using tpv::test::TestApp;

void ponHora(TestApp &t, int h, int m, int s = 0)
{
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(h, m, s)));
}

TEST(Fechas, StoredDaysReadAlikeFromEitherEngine)
{
    // Day and month are both below 13, so a reader that swapped them would return 3 May and fail
    // the day-first row.
    const QDate dia(2024, 3, 5);
    const struct {
        const char *caso;
        QVariant valor;
        QDate esperado;
    } casos[] = {
        {"date", QVariant(dia), dia},
        {"date and time", QVariant(QDateTime(dia, QTime(23, 59))), dia},
        {"ISO text with time", QVariant(QStringLiteral("2024-03-05 10:00:00")), dia},
        {"day first text", QVariant(QStringLiteral(" 05/03/2024")), dia},
        {"not a day", QVariant(QStringLiteral("mañana")), QDate()},
        {"null", QVariant(), QDate()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tpv::DiaGuardado(c.valor), c.esperado) << c.caso;
}

TEST(Fechas, ElapsedTimeOfATable)
{
    const QDate hoy(2024, 3, 5);
    const QDate manana = hoy.addDays(1);
    EXPECT_EQ(tpv::CalculaTiempoTranscurrido(hoy, manana, QTime(22, 30), QTime(1, 15)), "02:45");
    EXPECT_EQ(tpv::CalculaTiempoTranscurrido(hoy, hoy, QTime(10, 0), QTime(10, 45, 59)), "00:45");
    EXPECT_EQ(tpv::CalculaTiempoTranscurrido(hoy, manana, QTime(10, 0), QTime(11, 0)), "01:00")
        << "25 hours show as a time of day";
    // From 23:00 to 00:30 three days later is 49 h 30 min. Whole days drop out (49:30 - 48:00),
    // which leaves 01:30.
    EXPECT_EQ(tpv::CalculaTiempoTranscurrido(hoy, hoy.addDays(3), QTime(23, 0), QTime(0, 30)), "01:30");
    // Each part is cut to whole minutes first: 00:01 + 01:28 (23:59 - 22:30:40)
    // + 01:15 (01:15:50), not the 02:45 of the minutes alone.
    EXPECT_EQ(tpv::CalculaTiempoTranscurrido(hoy, manana, QTime(22, 30, 40), QTime(1, 15, 50)), "02:44");
}

TEST(Fechas, WindowsWithinADayAndAcrossMidnightAreStrict)
{
    TestApp t;
    struct Caso {
        QString inicio, fin;
        int h, m;
        bool dentro;
    };
    // Both ends lie outside the window. A window that wraps behaves as two open pieces, start to
    // 23:59 and 0:00 to end, so 23:59 and 0:00 are outside 20:00-5:00 as well. Equal ends count as
    // wrapping, so 9:00-9:00 takes in 9:01.
    const std::vector<Caso> casos = {
        {"07:00", "15:00", 7, 0, false}, {"07:00", "15:00", 7, 1, true},   {"07:00", "15:00", 14, 59, true},
        {"07:00", "15:00", 15, 0, false}, {"20:00", "5:00", 23, 59, false}, {"20:00", "5:00", 0, 0, false},
        {"20:00", "5:00", 23, 58, true},  {"20:00", "5:00", 0, 1, true},    {"20:00", "5:00", 5, 0, false},
        {"20:00", "5:00", 12, 0, false},  {"9:00", "9:00", 9, 0, false},    {"9:00", "9:00", 9, 1, true},
    };
    for (const auto &c : casos) {
        ponHora(t, c.h, c.m, 30);  // seconds do not count
        EXPECT_EQ(tpv::EstaEnHorario(t.app(), c.inicio, c.fin), c.dentro)
            << c.inicio.toStdString() << "-" << c.fin.toStdString() << " at " << c.h << ":" << c.m;
    }
    EXPECT_FALSE(tpv::EstaEnHorario(t.app(), "nunca", "5:00"));
}

TEST(Fechas, HoursTextsFallBackToTheirDefaultWindow)
{
    TestApp t;
    ponHora(t, 22, 0);
    // Both halves around the dash are unreadable, so the default window decides. Text without a
    // dash gets no default: "2000" is false although 22:00 lies inside that window.
    EXPECT_TRUE(tpv::EstaEnRangoHoras(t.app(), "abc-def")) << "tests 20:00 to 5:00";
    EXPECT_FALSE(tpv::EstaEnRangoHoras(t.app(), "2000"));
    EXPECT_FALSE(tpv::EstaEnRangoHoras(t.app(), ""));
    EXPECT_FALSE(tpv::EstaEnRangoHoras(t.app(), "8:00 - 12:00"));
    EXPECT_TRUE(tpv::EstaEnRangoHorasEnvio(t.app(), "x-y")) << "tests 07:00 to 03:00";
    // 04:00 tells the two defaults apart: it is inside 20:00-5:00 but in the gap between 03:00 and
    // 07:00.
    ponHora(t, 4, 0);
    EXPECT_FALSE(tpv::EstaEnRangoHorasEnvio(t.app(), "x-y"));
    EXPECT_TRUE(tpv::EstaEnRangoHoras(t.app(), "x-y"));
}

TEST(Fechas, ShutdownHoursKeepTheirTextsOrTakeTheDefaults)
{
    TestApp t;
    auto &st = t->state<tpv::HorasApagado>();
    tpv::LeeHorasApagado(t.app(), "21:30 - 6:00");
    EXPECT_EQ(st.HoraInicioApagado, "21:30");
    EXPECT_EQ(st.HoraFinApagado, "6:00");
    // Anything but exactly two non-empty parts replaces both hours together, so the good start of
    // "21:30-" is not kept. The first pass also shows that the values stored above are
    // overwritten.
    for (const QString texto : {"x", "", "21:30-", "21:30-6:00-7:00"}) {
        tpv::LeeHorasApagado(t.app(), texto);
        EXPECT_EQ(st.HoraInicioApagado, "20:00") << texto.toStdString();
        EXPECT_EQ(st.HoraFinApagado, "5:00");
    }
}

TEST(Fechas, NightHoursBelongToThePreviousDay)
{
    TestApp t;
    EXPECT_TRUE(tpv::EsHoraDiaAnterior(t.app(), QTime(0, 0)));
    EXPECT_TRUE(tpv::EsHoraDiaAnterior(t.app(), QTime(5, 58)));
    EXPECT_FALSE(tpv::EsHoraDiaAnterior(t.app(), QTime(5, 59)));
    EXPECT_FALSE(tpv::EsHoraDiaAnterior(t.app(), QTime(23, 0)));
    // The limit is read from the state at the time of the call, and text that is no time raises an
    // error instead of giving an answer.
    t->state<tpv::ParametrosCierre>().HoraFinNoche = "nada";
    EXPECT_THROW(tpv::EsHoraDiaAnterior(t.app(), QTime(1, 0)), tpv::ErrorPrograma);
}

TEST(Fechas, TodaysDayLetter)
{
    TestApp t;
    t->clock().set(QDateTime(QDate(2024, 3, 9), QTime(12, 0)));  // a Saturday
    EXPECT_FALSE(tpv::HoyEnDias(t.app(), "LMXJV"));
    EXPECT_TRUE(tpv::HoyEnDias(t.app(), "SD"));
    EXPECT_FALSE(tpv::HoyEnDias2(t.app(), "lmxjvsd")) << "letters compare exactly";
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(12, 0)));  // a Wednesday
    EXPECT_TRUE(tpv::HoyEnDias(t.app(), "LMXJV"));
    EXPECT_TRUE(tpv::HoyEnDias2(t.app(), "X"));
    EXPECT_FALSE(tpv::HoyEnDias(t.app(), ""));
}

TEST(Fechas, ServerNameIsThePathUpToItsThirdBackslash)
{
    // Unescaped, this is \\SRV\a\b: two leading backslashes, and the third ends the name.
    // C:\datos\ventas has only two, so it comes back whole.
    EXPECT_EQ(tpv::DameNombreServidor("\\\\SRV\\a\\b"), "\\\\SRV");
    EXPECT_EQ(tpv::DameNombreServidor("SRV"), "SRV");
    EXPECT_EQ(tpv::DameNombreServidor("C:\\datos\\ventas"), "C:\\datos\\ventas");
}

TEST(Fechas, ClockFollowsTheServerOfAReachableFolderOnly)
{
    TestApp t;
    const QDateTime antes = t->clock().now();
    for (const QString servidor : {"\\\\SERVIDOR\\datos", "/no/existe", "LOCAL", ""}) {
        EXPECT_TRUE(tpv::DameHoraServidor(servidor).vacia()) << servidor.toStdString();
        EXPECT_FALSE(tpv::SincronizaHoraServidor(t.app(), servidor).isValid());
        EXPECT_EQ(t->clock().now(), antes) << "the clock stays as it was";
    }

    const tpv::HoraServidor hora = tpv::DameHoraServidor(t.folder().path());
    ASSERT_FALSE(hora.vacia());
    const QDateTime nueva = tpv::SincronizaHoraServidor(t.app(), t.folder().path());
    ASSERT_TRUE(nueva.isValid());
    EXPECT_EQ(t->clock().now(), nueva);
    EXPECT_NE(nueva.date(), antes.date());
    EXPECT_EQ(QDir(t.folder().path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList())
        << "the probe file is removed";
}

TEST(Fechas, WaitShowsTheBusyPointerAndLeavesTheArrow)
{
    // Starts as the arrow, so the test fails if Espera blocks without running the event loop: the
    // zero timer would then not fire during the wait.
    Qt::CursorShape durante = Qt::ArrowCursor;
    QTimer::singleShot(0, [&] {
        if (const QCursor *c = QGuiApplication::overrideCursor())
            durante = c->shape();
    });
    tpv::Espera(20);
    EXPECT_EQ(durante, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
