/*
 * Checks date arithmetic inside one month: each test builds a TDateHelper from a calendar and a
 * day, then asks it for positions and for other days of that month. Lunar dates cover 29-day and
 * leap months, and March 2024 covers weekdays. Counts that run past the month are expected to stop
 * at its last or first match.
 */
#include "calendars/DateHelper.h"

#include "CalendarFixture.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

// A set holds weekday n as bit n, with Tuesday as 2 and Sunday as 7.
constexpr TWeekDaySet kTuesday = 1 << 2;
constexpr TWeekDaySet kWeekend = (1 << 6) | (1 << 7);

TEST(DateHelperTest, TwentyNineDayLunarMonth)
{
    const TLunarCalendar lunar;
    ASSERT_EQ(lunar.GetDaysInMonth(2023, 1), 29);
    const TDateHelper day(lunar, LunarDate(2023, 1, 10));
    EXPECT_EQ(day.DaysInMonth(), 29);
    // Both ends count: 29 - 10 + 1 = 20.
    EXPECT_EQ(day.DayFromEnd(), 20);
    EXPECT_EQ(day.DayClamped(30), LunarDate(2023, 1, 29));
    EXPECT_EQ(day.DayFromEndClamped(1), LunarDate(2023, 1, 29));
    EXPECT_EQ(day.DayFromEndClamped(30), LunarDate(2023, 1, 1));
}

TEST(DateHelperTest, LeapMonthIsAMonthOfItsOwn)
{
    const TLunarCalendar lunar;
    const TDateHelper day(lunar, LunarDate(2023, 2 | kLeapMonthFlag, 1));
    EXPECT_EQ(day.GetMonth(), 2 | kLeapMonthFlag);
    EXPECT_EQ(day.DaysInMonth(), 29);
    EXPECT_EQ(day.DayClamped(30), LunarDate(2023, 2 | kLeapMonthFlag, 29));
}

TEST(DateHelperTest, DaysOfASetInAGregorianMonth)
{
    // March 2024 begins on a Friday and has four Tuesdays: 5, 12, 19 and 26.
    const TGregorianCalendar gregorian;
    const TDateHelper day(gregorian, Date(2024, 3, 19));
    EXPECT_EQ(day.NthDayInSet(kTuesday, 2), Date(2024, 3, 12));
    EXPECT_EQ(day.NthDayInSet(kTuesday, 5), Date(2024, 3, 26));
    EXPECT_EQ(day.NthLastDayInSet(kWeekend, 1), Date(2024, 3, 31));
    // March 2024 has ten weekend days, so a count of 20 stops at the earliest, Saturday the 2nd.
    EXPECT_EQ(day.NthLastDayInSet(kWeekend, 20), Date(2024, 3, 2));
    EXPECT_EQ(day.NthDayInSet(0, 1), NullDate);
    EXPECT_EQ(day.OrdinalInSet(kTuesday), 3);
    EXPECT_EQ(day.OrdinalFromEndInSet(kTuesday), 2);
    // The 19th is a Tuesday and not in the set; the weekend days still to come are the 23rd, 24th,
    // 30th and 31st.
    EXPECT_EQ(day.OrdinalFromEndInSet(kWeekend), 4);
    EXPECT_EQ(day.WeekdayOrdinal(), 3);
    EXPECT_EQ(day.FirstWeekdayInMonth(2), Date(2024, 3, 5));
    EXPECT_EQ(day.LastWeekdayInMonth(2), Date(2024, 3, 26));
    EXPECT_EQ(day.NthWeekdayOfMonth(2, 5), Date(2024, 3, 26));
    EXPECT_EQ(day.NthLastWeekdayOfMonth(2, 2), Date(2024, 3, 19));
    EXPECT_EQ(day.NthLastWeekdayOfMonth(2, 5), Date(2024, 3, 5));
    EXPECT_FALSE(day.IsLastWeekdayOfMonth(2));
    EXPECT_TRUE(TDateHelper::IsLastWeekdayOfMonth(gregorian, 2, Date(2024, 3, 26)));
    EXPECT_FALSE(TDateHelper::IsLastWeekdayOfMonth(gregorian, 3, Date(2024, 3, 26)));
}

TEST(DateHelperTest, CountsPastAnyMonthGiveTheLastOrFirstWeekday)
{
    // A count whose week lies past the int range of days must neither overflow nor step back for ever.
    const TGregorianCalendar gregorian;
    const TDateHelper day(gregorian, Date(2024, 3, 19));
    // 6 is just past any month, while 400000000 weeks are 2.8 billion days, more than a 32-bit int
    // holds.
    for (const int n : {6, 400000000, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(day.NthWeekdayOfMonth(2, n), Date(2024, 3, 26)) << n;
        EXPECT_EQ(day.NthLastWeekdayOfMonth(2, n), Date(2024, 3, 5)) << n;
    }
}

} // namespace
