#include "DateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

// A stored number that is no point in time (NaN, an infinity, one of thousands of times the age of the
// universe) is a damaged value: it reads as no date, never as some day near 30 December 1899.
TEST(DateTimeLine, ADamagedValueReadsAsNoDate)
{
    const TDateTimeMSecs noDate = TDateTimeLine::ToMSecs(TDateTimeLine::NoDate);
    const struct {
        const char* name;
        TDateTime value;
    } damaged[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"minus infinity", -std::numeric_limits<double>::infinity()},
        {"1e300", 1e300},
        {"-1e300", -1e300},
        {"just beyond the reach", TDateTimeLine::ReachDays * 1.0000001},
        {"just beyond the reach before day 0", -TDateTimeLine::ReachDays * 1.0000001},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        EXPECT_FALSE(TDateTimeLine::Holds(d.value));
        EXPECT_EQ(TDateTimeLine::ToMSecs(d.value), noDate);
        EXPECT_EQ(TDateTimeLine::FromMSecs(TDateTimeLine::ToMSecs(d.value)), TDateTimeLine::NoDate);
    }
}

TEST(DateTimeLine, PointsKeepTheirPlaceUpToTheReach)
{
    constexpr TDateTimeMSecs msecsPerDay = 86400000;
    const struct {
        TDateTime value;
        TDateTimeMSecs msecs;
    } points[] = {
        {0.0, 0},
        {-36522.375, -36522 * msecsPerDay + 9 * 3600000}, // 1 Jan 1800 09:00
        {TDateTimeLine::NoDate, 3000000 * msecsPerDay},
        {TDateTimeLine::ReachDays, static_cast<TDateTimeMSecs>(TDateTimeLine::ReachDays) * msecsPerDay},
        {-TDateTimeLine::ReachDays, -static_cast<TDateTimeMSecs>(TDateTimeLine::ReachDays) * msecsPerDay},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.value);
        EXPECT_TRUE(TDateTimeLine::Holds(p.value));
        EXPECT_EQ(TDateTimeLine::ToMSecs(p.value), p.msecs);
        EXPECT_EQ(TDateTimeLine::FromMSecs(p.msecs), p.value);
    }
}

} // namespace
