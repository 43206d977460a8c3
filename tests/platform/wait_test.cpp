/*
 * Checks the outcomes of waitUntil (Done, TimedOut, Cancelled) and that both it and
 * sleepKeepingAlive run the Qt event loop while they block.
 */
#include "platform/wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv::platform {
namespace {

// Far beyond what any case needs: reaching it means the wait did not stop.
constexpr int kLongTimeoutMs = 10'000;

TEST(Wait, ConditionAlreadyTrueReturnsAtOnceEvenWithoutTime)
{
    int checks = 0;
    // A limit of 0 still allows one check, so a condition that already holds gives Done, not
    // TimedOut.
    EXPECT_EQ(waitUntil([&] { ++checks; return true; }, 0), WaitResult::Done);
    EXPECT_EQ(checks, 1);
}

TEST(Wait, ConditionBecomingTrueDuringTheWait)
{
    int checks = 0;
    // The calls see 1, 2, 3: the third succeeds, and the exact count shows no further call after
    // success.
    EXPECT_EQ(waitUntil([&] { return ++checks == 3; }, kLongTimeoutMs, 1), WaitResult::Done);
    EXPECT_EQ(checks, 3);
}

TEST(Wait, TimesOutAfterTheLimit)
{
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(waitUntil([] { return false; }, 40, 10), WaitResult::TimedOut);
    // Only a lower bound, since a loaded machine may overrun the 40 ms.
    EXPECT_GE(elapsed.elapsed(), 40);
    EXPECT_EQ(waitUntil([] { return false; }, 0), WaitResult::TimedOut);
}

TEST(Wait, CancelStopsTheWait)
{
    int checks = 0;
    EXPECT_EQ(waitUntil([] { return false; }, kLongTimeoutMs, 1, [&] { return ++checks == 2; }),
              WaitResult::Cancelled);
    // Also with no time limit at all.
    checks = 0;
    // The condition never holds and no limit applies, so cancel is the only way out; if it were
    // ignored, this would hang instead of failing.
    EXPECT_EQ(waitUntil([] { return false; }, kNoTimeLimit, 1, [&] { return ++checks == 2; }),
              WaitResult::Cancelled);
}

TEST(Wait, ConditionWinsOverCancelAtTheSameCheck)
{
    EXPECT_EQ(waitUntil([] { return true; }, kLongTimeoutMs, 1, [] { return true; }), WaitResult::Done);
}

TEST(Wait, EventsAreProcessedWhileWaiting)
{
    // Only the event loop can fire these timers: a busy wait would time out.
    bool answered = false;
    bool cancelPressed = false;
    QTimer::singleShot(5, [&] { answered = true; });
    EXPECT_EQ(waitUntil([&] { return answered; }, kLongTimeoutMs, 5), WaitResult::Done);

    QTimer::singleShot(5, [&] { cancelPressed = true; });
    EXPECT_EQ(waitUntil([] { return false; }, kLongTimeoutMs, 5, [&] { return cancelPressed; }),
              WaitResult::Cancelled);
}

TEST(Wait, SleepKeepsEventsRunning)
{
    bool fired = false;
    // A zero timer fires only once events are processed, here inside the sleep.
    QTimer::singleShot(0, [&] { fired = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    sleepKeepingAlive(20);
    EXPECT_TRUE(fired);
    EXPECT_GE(elapsed.elapsed(), 20);

    bool posted = false;
    QTimer::singleShot(0, [&] { posted = true; });
    // Even a sleep of 0 must process the events already due.
    sleepKeepingAlive(0);
    EXPECT_TRUE(posted);
}

} // namespace
} // namespace tpv::platform
