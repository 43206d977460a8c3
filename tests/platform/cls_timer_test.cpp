/*
 * Runs timers in a real event loop, where a connected lambda counts the ticks. The waits process
 * events, without which no tick would arrive. When ticks are expected, qWaitFor ends as soon as
 * the count is reached and 5 s is only the limit; when none are expected, qWait runs its full
 * time.
 */
#include "platform/cls_timer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace tpv::platform {
namespace {

TEST(ClsTimer, StartsDisabledAtOneMillisecondAndOnlyStoresTheIntervalWhileStopped)
{
    ClsTimer t;
    EXPECT_EQ(t.Interval(), 1);
    EXPECT_FALSE(t.Enabled());
    int ticks = 0;
    QObject::connect(&t, &ClsTimer::Timer, [&] { ++ticks; });
    t.setInterval(5);
    QTest::qWait(40);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(t.Interval(), 5);
}

TEST(ClsTimer, TwoTimersTickEachForItself)
{
    ClsTimer rapido;
    ClsTimer lento;
    int a = 0;
    int b = 0;
    QObject::connect(&rapido, &ClsTimer::Timer, [&] { ++a; });
    QObject::connect(&lento, &ClsTimer::Timer, [&] { ++b; });
    rapido.setInterval(5);
    lento.setInterval(10'000);
    rapido.setEnabled(true);
    lento.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a >= 3; }, 5'000));
    // The first tick of lento is due after 10 s, beyond the 5 s limit of the wait, so a count here
    // would mean it had received a tick of rapido.
    EXPECT_EQ(b, 0);
    // Enabling again changes nothing; a new interval re-arms the running timer.
    lento.setEnabled(true);
    lento.setInterval(5);
    EXPECT_TRUE(lento.Enabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return b >= 1; }, 5'000));
}

TEST(ClsTimer, DisablingOrDroppingItStopsTheTicks)
{
    int ticks = 0;
    auto t = std::make_unique<ClsTimer>();
    QObject::connect(t.get(), &ClsTimer::Timer, [&] { ++ticks; });
    t->setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 5'000));
    t->setEnabled(false);
    // More than one tick may have come by now, so the count is read after stopping and not taken
    // to be 1.
    const int tras = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, tras);
    t->setEnabled(true);
    // Destroyed while still enabled. The lambda refers to ticks, which is declared before the
    // timer and so outlives it.
    t.reset();
    QTest::qWait(30);
    EXPECT_EQ(ticks, tras);
}

// A tick that waits in a nested event loop, as a press opening a modal
// screen does, goes on receiving ticks inside it.
TEST(ClsTimer, TicksGoOnInsideAHandlerThatWaits)
{
    ClsTimer t;
    int ticks = 0;
    int anidados = 0;
    bool esperando = false;
    QObject::connect(&t, &ClsTimer::Timer, [&] {
        ++ticks;
        // Set while the first tick waits. Ticks arriving inside that wait are counted and return
        // at once; otherwise each would open a further nested wait.
        if (esperando) {
            ++anidados;
            return;
        }
        esperando = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return anidados >= 2; }, 5'000));
        esperando = false;
    });
    t.setInterval(5);
    t.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return anidados >= 2; }, 5'000));
    t.setEnabled(false);
    // The outer tick that waited plus at least two nested ones.
    EXPECT_GE(ticks, 3);
}

} // namespace
} // namespace tpv::platform
