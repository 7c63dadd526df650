#include "Clock.h"

#include "TestSupport.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>

using morvallin::test::TimeZoneScope;

// The cheap stamp must show the wall clock Now() shows, also where the offset is not whole hours.
TEST(SystemClockTest, NowAtOffsetShowsTheLocalWallClock)
{
    const TimeZoneScope zone("NST+3:30");
    const SystemClock clock;
    const QDateTime local = clock.Now();
    const QDateTime atOffset = clock.NowAtOffset();
    EXPECT_EQ(atOffset.offsetFromUtc(), -(3 * 3600 + 30 * 60));
    const QDateTime wallClock(atOffset.date(), atOffset.time());
    EXPECT_LE(std::abs(QDateTime(local.date(), local.time()).secsTo(wallClock)), 1);
}
