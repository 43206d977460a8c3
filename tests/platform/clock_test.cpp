/*
 * Checks a clock with two modes: fixed at a set moment, or following the system time plus a shift.
 * The moment used is half a minute before the end of a leap day, so a small step changes both day
 * and month. A subclass with a settable system time lets the shifted mode be checked exactly,
 * without waiting.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace tpv::platform {
namespace {

const QDateTime kMoment(QDate(2024, 2, 29), QTime(23, 59, 30));

TEST(Clock, FixedTimeIsReturnedExactly)
{
    Clock clock;
    EXPECT_FALSE(clock.isFixed());
    clock.set(kMoment);
    EXPECT_TRUE(clock.isFixed());
    EXPECT_EQ(clock.now(), kMoment);
    EXPECT_EQ(clock.today(), QDate(2024, 2, 29));
    EXPECT_EQ(clock.time(), QTime(23, 59, 30));
}

TEST(Clock, AdvanceMovesAFixedTimeAcrossMidnight)
{
    Clock clock;
    clock.set(kMoment);
    // The step is in milliseconds: 45 s after 23:59:30 is 00:00:15 on 1 March.
    clock.advance(45'000);
    EXPECT_EQ(clock.today(), QDate(2024, 3, 1));
    EXPECT_EQ(clock.time(), QTime(0, 0, 15));
    clock.advance(-45'000);
    EXPECT_EQ(clock.now(), kMoment);
}

// The system time replaced by a known one, to check the shifted mode.
class ClockOverKnownSystemTime : public Clock
{
public:
    QDateTime system = kMoment;

protected:
    QDateTime systemNow() const override { return system; }
};

TEST(Clock, AdvanceOnSystemTimeShiftsLaterReadings)
{
    ClockOverKnownSystemTime clock;
    clock.advance(60'000);
    EXPECT_FALSE(clock.isFixed());
    EXPECT_EQ(clock.now(), kMoment.addSecs(60));
    clock.system = kMoment.addSecs(10);  // time keeps flowing under the shift
    EXPECT_EQ(clock.now(), kMoment.addSecs(70));
}

TEST(Clock, UseSystemTimeDropsFixedTimeAndShift)
{
    ClockOverKnownSystemTime clock;
    clock.advance(60'000);
    // Fixing the time on top of a shift leaves both in place, so going back to system time has to
    // drop the two of them to read kMoment again.
    clock.set(kMoment.addDays(3));
    clock.useSystemTime();
    EXPECT_FALSE(clock.isFixed());
    EXPECT_EQ(clock.now(), kMoment);
}

} // namespace
} // namespace tpv::platform
