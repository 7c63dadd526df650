/*
 * Pins down the calendar arithmetic of the Gregorian and lunar calendars, then the factory and the
 * registry that hand them out by GUID. The arithmetic tests call calendar objects directly and
 * compare lunar results with known Gregorian dates. The registry is static state shared by the
 * whole process, so its tests run in a fixture that empties it around each one.
 */
#include "Exception.h"
#include "calendars/CalendarArithmeticFactory.h"
#include "calendars/CalendarRegistry.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace
{

TDateTime Date(int year, int month, int day)
{
    return TDateUtils::EncodeDate(year, month, day);
}

TEST(CalendarArithmeticTest, MonthCodesCarryTheLeapFlag)
{
    // The leap flag is 0x10000 on top of the month number: 65536 + 4 = 65540. Marking a month that
    // already carries the flag leaves it unchanged.
    EXPECT_EQ(TCalendarArithmetic::MakeLeapMonth(4), 65540);
    EXPECT_EQ(TCalendarArithmetic::MakeLeapMonth(65540), 65540);
    EXPECT_EQ(TCalendarArithmetic::GetMonthNumber(65540), 4);
    EXPECT_TRUE(TCalendarArithmetic::IsLeapMonth(65540));
    EXPECT_FALSE(TCalendarArithmetic::IsLeapMonth(12));
}

TEST(CalendarArithmeticTest, RangeTestIgnoresTheTimeOfDay)
{
    const TLunarCalendar lunar;
    EXPECT_TRUE(lunar.IsDateInRange(Date(1901, 2, 19)));
    // A fraction is the time of day, so 0.999 is still the first day of the range. Both ends
    // belong to it: 19 February 1901 and 10 February 2051.
    EXPECT_TRUE(lunar.IsDateInRange(Date(1901, 2, 19) + 0.999));
    EXPECT_TRUE(lunar.IsDateInRange(Date(2051, 2, 10) + 0.5));
    EXPECT_FALSE(lunar.IsDateInRange(Date(1901, 2, 18) + 0.999));
    EXPECT_FALSE(lunar.IsDateInRange(Date(2051, 2, 11)));
}

TEST(CalendarArithmeticTest, ALeapMonthIsNotTheSameMonthAsItsTwin)
{
    const TLunarCalendar lunar;
    // Lunar 2020 has a fourth month and a leap fourth month right after it, so the last day of the
    // one and the first day of the other are neighbours.
    const TDateTime lastOfFourth = lunar.EncodeDate(2020, 4, lunar.GetDaysInMonth(2020, 4));
    const TDateTime firstOfLeapFourth = lunar.EncodeDate(2020, 0x10004, 1);
    ASSERT_EQ(firstOfLeapFourth, lastOfFourth + 1);
    EXPECT_FALSE(lunar.IsSameMonth(lastOfFourth, firstOfLeapFourth));
    EXPECT_TRUE(lunar.IsSameMonth(firstOfLeapFourth, firstOfLeapFourth + 5.5));
    // Even a date compared with itself gives false here, because 18 February 1901 lies a day
    // before the supported range. The year test below does the same a day past the end.
    EXPECT_FALSE(lunar.IsSameMonth(Date(1901, 2, 18), Date(1901, 2, 18)));
    EXPECT_TRUE(lunar.IsSameYear(lastOfFourth, firstOfLeapFourth));
    EXPECT_FALSE(lunar.IsSameYear(Date(2051, 2, 11), Date(2051, 2, 11)));
}

// One row of the clamp table: the start, the signed number of days to move, whether to stay inside
// the start's year, and the date that must come out.
struct ClampCase {
    TDateTime From;
    int Days;
    bool Clamp;
    TDateTime Expected;
};

class IncDaysInYearTest : public ::testing::TestWithParam<ClampCase>
{
};

TEST_P(IncDaysInYearTest, HoldsTheResultInsideTheYearWhenAsked)
{
    const ClampCase& c = GetParam();
    EXPECT_EQ(TGregorianCalendar().IncDaysInYear(c.From, c.Days, c.Clamp), c.Expected);
}

// With the clamp, 30 December 2024 plus 5 stops at 31 December and 3 January minus 5 stops at 1
// January; without it the first runs on to 4 January 2025. The last row stays within the year, so
// the clamp must not alter it.
INSTANTIATE_TEST_SUITE_P(Gregorian, IncDaysInYearTest,
    ::testing::Values(ClampCase {Date(2024, 12, 30), 5, true, Date(2024, 12, 31)},
        ClampCase {Date(2024, 12, 30), 1, true, Date(2024, 12, 31)},
        ClampCase {Date(2024, 1, 3), -5, true, Date(2024, 1, 1)},
        ClampCase {Date(2024, 12, 30), 5, false, Date(2025, 1, 4)},
        ClampCase {Date(2024, 6, 1), -10, true, Date(2024, 5, 22)}));

TEST(CalendarArithmeticTest, LunarYearClampUsesTheLunarYear)
{
    const TLunarCalendar lunar;
    const TDateTime nearYearEnd = lunar.EncodeDate(2023, 12, 25);
    // Day 25 plus 10 would be day 35, but the twelfth month ends the lunar year on day 30. That is
    // 9 February 2024, so a clamp to the Gregorian year would not have stopped there.
    EXPECT_EQ(lunar.IncDaysInYear(nearYearEnd, 10, true), lunar.EncodeDate(2023, 12, 30));
    EXPECT_EQ(lunar.FirstDayOfYear(nearYearEnd), Date(2023, 1, 22));
    EXPECT_EQ(lunar.LastDayOfYear(nearYearEnd), Date(2024, 2, 9));
}

TEST(CalendarArithmeticTest, FestivalQueriesAnswerNothingOutsideTheirYears)
{
    const TGregorianCalendar gregorian;
    EXPECT_TRUE(gregorian.GetFestivalsOn(Date(2024, 3, 30)).isEmpty());
    // Easter 2024 falls on 31 March; noon of that day still counts, while the day before has no
    // festival.
    EXPECT_TRUE(gregorian.IsFestivalOn(1, Date(2024, 3, 31) + 0.5));
    EXPECT_EQ(gregorian.GetFestivalDate(1899, 1), NullDate);
    EXPECT_EQ(gregorian.GetGregorianDatedFestivalIDs(), QList<int> {1});
    EXPECT_FALSE(gregorian.HasCalendarDatedFestivals());
    const TLunarCalendar lunar;
    // The last supported day, 10 February 2051, closes lunar year 2050, so lunar year 2051 has no
    // dates to offer.
    EXPECT_EQ(lunar.GetFestivalDate(2051, 1), NullDate);
    // 1 January 2021 still belongs to lunar year 2020, yet the answer is in December 2021: the
    // year meant is the Gregorian year of the given date.
    EXPECT_EQ(lunar.GetFestivalDateInYearOf(24, Date(2021, 1, 1)), Date(2021, 12, 21));
}

TEST(CalendarArithmeticTest, FormatsAndNamesThroughTheSubclass)
{
    const TGregorianCalendar gregorian;
    EXPECT_EQ(gregorian.GetCalendarName(), "Gregorian");
    EXPECT_EQ(gregorian.AppendCalendarName("x"), "Gregorian x");
    EXPECT_EQ(TLunarCalendar().GetCalendarName(), "Lunar");
    EXPECT_EQ(gregorian.GetFestivalName(1), "Easter");
    EXPECT_FALSE(gregorian.HasDayTexts());
    EXPECT_TRUE(TLunarCalendar().HasDayTexts());
}

TEST(CalendarFactoryTest, CreatesTheArithmeticOfAKnownGuid)
{
    const auto lunar = TCalendarArithmeticFactory::CreateArithmetic(TLunarCalendar::CalendarGUID());
    ASSERT_TRUE(lunar);
    EXPECT_FALSE(lunar->IsGregorian());
    EXPECT_EQ(lunar->GetCalendarGUID(), QUuid("{F4507597-E5E4-434A-AF5A-7507613FEF82}"));
    const auto gregorian
        = TCalendarArithmeticFactory::CreateArithmetic(QUuid("{18BDB340-2564-4BF5-8C92-B18201693949}"));
    ASSERT_TRUE(gregorian);
    EXPECT_TRUE(gregorian->IsGregorian());
    // An unknown GUID yields a null pointer and no exception, so callers have to test the result.
    EXPECT_EQ(TCalendarArithmeticFactory::CreateArithmetic(QUuid()), nullptr);
}

class CalendarRegistryTest : public ::testing::Test
{
protected:
    // Clearing beforehand as well matters because registering a GUID that is already present
    // throws.
    void SetUp() override { TCalendarRegistry::Clear(); }
    void TearDown() override { TCalendarRegistry::Clear(); }
};

TEST_F(CalendarRegistryTest, RegistersLunarFirstAndGregorianAsDefault)
{
    RegisterCalendarModules();
    EXPECT_EQ(TCalendarRegistry::GetCalendarGUIDs(),
        (QList<QUuid> {TLunarCalendar::CalendarGUID(), TGregorianCalendar::CalendarGUID()}));
    // The registry holds its own display name, which for the lunar calendar differs from the
    // "Lunar" its arithmetic object returns.
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(TLunarCalendar::CalendarGUID()), "农历");
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(TGregorianCalendar::CalendarGUID()), "Gregorian");
    EXPECT_TRUE(TCalendarRegistry::IsDefaultCalendar(TGregorianCalendar::CalendarGUID()));
    EXPECT_FALSE(TCalendarRegistry::IsDefaultCalendar(TLunarCalendar::CalendarGUID()));
    EXPECT_EQ(TCalendarRegistry::IndexOfCalendar(TGregorianCalendar::CalendarGUID()), 1);
}

TEST_F(CalendarRegistryTest, RejectsAGuidTwiceAndUnknownNames)
{
    const QUuid guid("{00000000-0000-0000-0000-000000000001}");
    EXPECT_FALSE(TCalendarRegistry::IsDefaultCalendar(guid));
    // While nothing is registered, the null GUID counts as the default.
    EXPECT_TRUE(TCalendarRegistry::IsDefaultCalendar(QUuid()));
    TCalendarRegistry::RegisterCalendar(guid, "One", false);
    // The GUID alone decides what is a duplicate; a different name and default flag do not help.
    EXPECT_THROW(TCalendarRegistry::RegisterCalendar(guid, "Again", true), EAssertionFailed);
    EXPECT_TRUE(TCalendarRegistry::IsRegistered(guid));
    // An unknown GUID gives -1 when its index is asked for, but throws when its name is.
    EXPECT_EQ(TCalendarRegistry::IndexOfCalendar(QUuid()), -1);
    EXPECT_THROW(TCalendarRegistry::GetCalendarName(QUuid()), EAssertionFailed);
}

} // namespace
