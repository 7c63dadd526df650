/*
 * Checks the civil calendar's arithmetic against fixed dates: when Easter falls, how month and
 * year steps treat short months, how long months are and where the supported range ends. Easter is
 * compared with a few samples, with the output of a Python script for a run of years, and through
 * the calendar's numbered festivals, where it is number 1. Dates are day numbers whose fraction is
 * the time of day.
 */
#include "calendars/GregorianCalendar.h"

#include "Exception.h"
#include "PythonReference.h"
#include "calendars/EasterCalc.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace
{

TDateTime Date(int year, int month, int day)
{
    return TDateUtils::EncodeDate(year, month, day);
}

struct EasterSample {
    int Year;
    int Month;
    int Day;
};

class EasterSampleTest : public ::testing::TestWithParam<EasterSample>
{
};

TEST_P(EasterSampleTest, FallsOnThePublishedSunday)
{
    const EasterSample& sample = GetParam();
    EXPECT_EQ(TEasterCalc::GetEasterDate(sample.Year), Date(sample.Year, sample.Month, sample.Day));
}

INSTANTIATE_TEST_SUITE_P(Samples, EasterSampleTest,
    ::testing::Values(EasterSample {1900, 4, 15}, EasterSample {1954, 4, 18}, EasterSample {2000, 4, 23},
        EasterSample {2016, 3, 27}, EasterSample {2019, 4, 21}, EasterSample {2024, 3, 31},
        EasterSample {2025, 4, 20}, EasterSample {2099, 4, 12}));

TEST(EasterTest, AgreesWithDateutilForEveryYear)
{
    const QStringList reference = RunPythonReference(QStringLiteral("calendar/easter_dates.py"));
    // The years 1900 to 2099 make 200 lines of year, month and day. Checking the count first keeps
    // empty or cut-off script output from passing because the loop had nothing to compare.
    ASSERT_EQ(reference.size(), 200);
    for (const QString& line : reference) {
        const QStringList fields = line.split(u' ');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        const int year = fields[0].toInt();
        EXPECT_EQ(TEasterCalc::GetEasterDate(year), Date(year, fields[1].toInt(), fields[2].toInt())) << year;
    }
}

TEST(EasterTest, DayZeroIsTheLastOfMarch)
{
    // Easter 2024 falls on 31 March, which this count expresses as 0; the years just outside 1900
    // to 2099 fail an assertion instead.
    EXPECT_EQ(TEasterCalc::GetEasterDay(2024), 0);
    EXPECT_THROW(TEasterCalc::GetEasterDay(1899), EAssertionFailed);
    EXPECT_THROW(TEasterCalc::GetEasterDay(2100), EAssertionFailed);
}

TEST(GregorianFestivalTest, EasterIsKnownFrom1900To2099)
{
    const TGregorianCalendar gregorian;
    EXPECT_EQ(gregorian.GetFestivalMonthDay(2024, 1), (TFestivalMonthDay {3, 31}));
    // Unlike the Easter calculation itself, the festival lookup answers a year out of range with
    // an empty result or NullDate; the assertion is kept for an unknown festival number such as 2.
    EXPECT_FALSE(gregorian.GetFestivalMonthDay(1899, 1));
    EXPECT_FALSE(gregorian.GetFestivalMonthDay(2100, 1));
    EXPECT_EQ(gregorian.GetFestivalDate(2100, 1), NullDate);
    EXPECT_EQ(gregorian.GetFestivalFirstDate(1), Date(1900, 1, 1));
    EXPECT_EQ(gregorian.GetFestivalLastDate(1), Date(2099, 12, 31));
    EXPECT_EQ(gregorian.GetFestivalsOn(Date(2025, 4, 20)), QList<int> {1});
    EXPECT_TRUE(gregorian.GetFestivalsOn(Date(2025, 4, 21)).isEmpty());
    // Only the year of the given date counts: 31 December 2019 leads back to April 2019, not on to
    // Easter 2020.
    EXPECT_EQ(gregorian.GetFestivalDateInYearOf(1, Date(2019, 12, 31)), Date(2019, 4, 21));
    EXPECT_THROW(gregorian.GetFestivalMonthDay(2024, 2), EAssertionFailed);
    EXPECT_THROW(gregorian.GetFestivalName(2), EAssertionFailed);
}

struct MonthStepCase {
    TDateTime From;
    int Months;
    TDateTime Expected;
};

class GregorianMonthStepTest : public ::testing::TestWithParam<MonthStepCase>
{
};

TEST_P(GregorianMonthStepTest, KeepsTheDayClampedToTheTargetMonth)
{
    const MonthStepCase& c = GetParam();
    EXPECT_DOUBLE_EQ(TGregorianCalendar().IncMonths(c.From, c.Months), c.Expected);
}

// The clamp applies once, to the target month: 31 January 2024 plus three months is 30 April,
// while stepping through February would end on 29 April. In the last case -1.25 is 29 December
// 1899 at 06:00, because day 0 is 30 December 1899 and the fraction counts forward on negative
// days too.
INSTANTIATE_TEST_SUITE_P(Cases, GregorianMonthStepTest,
    ::testing::Values(MonthStepCase {Date(2023, 1, 31), 1, Date(2023, 2, 28)},
        MonthStepCase {Date(2024, 1, 31), 1, Date(2024, 2, 29)},
        MonthStepCase {Date(2024, 1, 31), 3, Date(2024, 4, 30)},
        MonthStepCase {Date(2023, 11, 15) + 0.25, 2, Date(2024, 1, 15) + 0.25},
        MonthStepCase {Date(2024, 5, 31), 0, Date(2024, 5, 31)},
        MonthStepCase {-1.25, 1, Date(1900, 1, 29) + 0.25}));

TEST(GregorianStepTest, YearStepsClampTheLeapDay)
{
    const TGregorianCalendar gregorian;
    EXPECT_EQ(gregorian.IncYears(Date(2024, 2, 29), 1), Date(2025, 2, 28));
    EXPECT_EQ(gregorian.IncYears(Date(2024, 2, 29), 4), Date(2028, 2, 29));
}

TEST(GregorianStepTest, MonthsBetweenIgnoresTheDaysAndTheOrder)
{
    const TGregorianCalendar gregorian;
    EXPECT_EQ(gregorian.MonthsBetween(Date(2024, 1, 31), Date(2024, 2, 1)), 1);
    EXPECT_EQ(gregorian.MonthsBetween(Date(2024, 2, 1), Date(2024, 1, 31)), 1);
    EXPECT_EQ(gregorian.MonthsBetween(Date(2022, 11, 1), Date(2024, 2, 29)), 15);
    EXPECT_EQ(gregorian.MonthsBetween(Date(2024, 3, 1), Date(2024, 3, 31)), 0);
}

TEST(GregorianMonthTest, DescribesTheCivilMonths)
{
    const TGregorianCalendar gregorian;
    EXPECT_FALSE(gregorian.IsValidMonth(2024, 13));
    EXPECT_FALSE(gregorian.IsValidMonth(2024, 0));
    EXPECT_TRUE(gregorian.IsValidMonth(1, 12));
    // Without a year the longest possible February is meant, hence 29.
    EXPECT_EQ(gregorian.GetMaxDaysOfMonth(2), 29);
    EXPECT_THROW(gregorian.GetMaxDaysOfMonth(13), EAssertionFailed);
    EXPECT_EQ(gregorian.GetDaysInMonth(2023, 2), 28);
    EXPECT_EQ(gregorian.GetDaysInMonth(2000, 2), 29);
    EXPECT_EQ(gregorian.GetDaysInMonth(1900, 2), 28);
    EXPECT_EQ(gregorian.GetMonthOfIndex(2024, 7), 7);
    // 0x10004 is 65536 + 4, so a month cut down to 16 bits would pass as April; the full value has
    // to be rejected.
    EXPECT_THROW(gregorian.GetIndexOfMonth(2024, 0x10004), EAssertionFailed);
    EXPECT_EQ(gregorian.GetDayText(2024, 5, 17, dtfFestivalName), "17");
}

TEST(GregorianMonthTest, CoversTheClassLibrarysDates)
{
    const TGregorianCalendar gregorian;
    EXPECT_EQ(gregorian.GetMinYMD(), (TCalendarYMD {100, 1, 1}));
    EXPECT_EQ(gregorian.GetMaxYMD(), (TCalendarYMD {9999, 12, 31}));
    EXPECT_EQ(gregorian.GetMinDate(), -657434.0);
    EXPECT_EQ(gregorian.GetMaxDate(), 2958465.0);
    // The last day counts up to its final moment, so the range ends just before 2958466, not at
    // 2958465.0.
    EXPECT_TRUE(gregorian.IsDateInRange(2958465.99999));
    EXPECT_FALSE(gregorian.IsDateInRange(2958466.0));
    EXPECT_EQ(gregorian.DecodeDate(Date(2024, 6, 1) + 0.5), (TCalendarYMD {2024, 6, 1}));
}

} // namespace
