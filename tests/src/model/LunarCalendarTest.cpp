/*
 * Checks the lunar calendar against fixed sample years, solar terms and texts, and against its own
 * inverse over the whole supported range, 19 February 1901 to 10 February 2051. A month is passed
 * as a code: 1 to 12 for ordinary months, with 0x10000 added for a leap month, so 0x10002 is the
 * leap second month. A month's index is its position in the year and counts the leap month, and
 * stepping, counting and listing months go through it. Queries outside the range mostly throw,
 * while date steps that start or end outside it return NullDate.
 */
#include "calendars/LunarCalendar.h"

#include "Exception.h"
#include "calendars/LunarTables.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace
{

TDateTime Date(int year, int month, int day)
{
    return TDateUtils::EncodeDate(year, month, day);
}

// The month lengths of a lunar year in their order, leap month in its place.
QList<int> MonthLengths(const TLunarCalendar& lunar, int year)
{
    QList<int> lengths;
    // Walks positions, not month numbers, so a leap month gets its turn. In 2023 index 3 gives
    // code 0x10002 and index 4 gives month 3.
    for (int index = 1; index <= lunar.GetMonthsInYear(year); ++index)
        lengths.append(lunar.GetDaysInMonth(year, lunar.GetMonthOfIndex(year, index)));
    return lengths;
}

// Word packs the lengths of one year. In these samples its bits, read from the highest, follow
// Lengths with 1 for 30 days and 0 for 29: 0x4AE0 begins 0100 1010, and 1901 begins 29, 30, 29,
// 29, 30, 29, 30, 29. LeapMonth is 0 in a year without one.
struct YearSample {
    int Year;
    quint16 Word;
    int LeapMonth;
    QList<int> Lengths;
    TCalendarYMD NewYear;
};

class LunarYearSampleTest : public ::testing::TestWithParam<YearSample>
{
protected:
    TLunarCalendar lunar;
};

TEST_P(LunarYearSampleTest, MatchesThePublishedCalendar)
{
    const YearSample& sample = GetParam();
    // The table holds one word per year from kLunarFirstYear on, so the year has to be turned into
    // an offset first.
    EXPECT_EQ(LunarMonthLengthTable[sample.Year - kLunarFirstYear], sample.Word);
    EXPECT_EQ(lunar.GetLeapMonth(sample.Year), sample.LeapMonth);
    EXPECT_EQ(MonthLengths(lunar, sample.Year), sample.Lengths);
    EXPECT_EQ(lunar.ToGregorianYMD(sample.Year, 1, 1), sample.NewYear);
}

// The samples take in both ends of the range and years with and without a leap month. A leap year
// lists thirteen lengths, the leap month directly after its namesake: in 2023, with leap month 2,
// the third length belongs to it.
INSTANTIATE_TEST_SUITE_P(Samples, LunarYearSampleTest,
    ::testing::Values(
        YearSample {1901, 0x4AE0, 0, {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29}, {1901, 2, 19}},
        YearSample {2000, 0xC960, 0, {30, 30, 29, 29, 30, 29, 29, 30, 29, 30, 30, 29}, {2000, 2, 5}},
        YearSample {2023, 0x4DA8, 2, {29, 30, 29, 29, 30, 30, 29, 30, 30, 29, 30, 29, 30}, {2023, 1, 22}},
        YearSample {2024, 0x4B60, 0, {29, 30, 29, 29, 30, 29, 30, 30, 29, 30, 30, 29}, {2024, 2, 10}},
        YearSample {2033, 0x4AE8, 11, {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29, 30}, {2033, 1, 31}},
        YearSample {2050, 0x55B0, 3, {29, 30, 29, 30, 29, 30, 29, 30, 30, 29, 30, 30, 29}, {2050, 1, 23}}));

TEST(LunarSolarTermTest, RowOf1901HoldsThePublishedBytes)
{
    const std::array<quint8, 12> expected
        = {0x96, 0xB4, 0x96, 0xA6, 0x97, 0x97, 0x78, 0x79, 0x79, 0x69, 0x78, 0x77};
    // 1901 is the first year of the table, so its row starts at the very beginning, with one byte
    // for each Gregorian month.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), SolarTermTable.begin()));
    const TLunarCalendar lunar;
    EXPECT_EQ(lunar.GetFestivalMonthDay(1901, 1), (TFestivalMonthDay {1, 6}));
    EXPECT_EQ(lunar.GetFestivalMonthDay(1901, 2), (TFestivalMonthDay {1, 21}));
    EXPECT_EQ(lunar.GetFestivalMonthDay(1901, 3), (TFestivalMonthDay {2, 4}));
    EXPECT_EQ(lunar.GetFestivalMonthDay(1901, 4), (TFestivalMonthDay {2, 19}));
}

TEST(LunarSolarTermTest, TermsOf2024FallOnThePublishedDays)
{
    const std::array<int, 24> days
        = {6, 20, 4, 19, 5, 20, 4, 19, 5, 20, 5, 21, 6, 22, 7, 22, 7, 22, 8, 23, 7, 22, 6, 21};
    const std::array<QString, 24> names
        = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
            "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
    const TLunarCalendar lunar;
    for (int id = 1; id <= 24; ++id) {
        // Two terms fall in each Gregorian month, so the month is (id + 1) / 2 in whole numbers: 3
        // and 4 both give 2, and 24 gives 12.
        EXPECT_EQ(lunar.GetFestivalMonthDay(2024, id), (TFestivalMonthDay {(id + 1) / 2, days[id - 1]}))
            << id;
        EXPECT_EQ(lunar.GetFestivalName(id), names[id - 1]);
    }
}

TEST(LunarSolarTermTest, YearsAndIdentifiersOutsideTheTableHaveNoTerm)
{
    const TLunarCalendar lunar;
    // A date query outside the table returns an empty result, whereas the name query below throws.
    // 2051 has no terms even though the lunar range runs on into February of that year.
    EXPECT_FALSE(lunar.GetFestivalMonthDay(1900, 3));
    EXPECT_FALSE(lunar.GetFestivalMonthDay(2051, 3));
    EXPECT_FALSE(lunar.GetFestivalMonthDay(2024, 25));
    EXPECT_FALSE(lunar.GetFestivalMonthDay(2024, 0));
    EXPECT_THROW(lunar.GetFestivalName(25), EAssertionFailed);
}

TEST(LunarSolarTermTest, TermsAreGregorianDatedFrom1901To2050)
{
    const TLunarCalendar lunar;
    EXPECT_EQ(lunar.GetFestivalIDs().size(), 24);
    EXPECT_TRUE(lunar.GetCalendarDatedFestivalIDs().isEmpty());
    EXPECT_FALSE(lunar.HasCalendarDatedFestivals());
    // The first and last dates bound the supported span and are not occurrences of the term: term
    // 5 falls in March, yet its first date is 1 January.
    EXPECT_EQ(lunar.GetFestivalFirstDate(5), Date(1901, 1, 1));
    EXPECT_EQ(lunar.GetFestivalLastDate(5), Date(2050, 12, 29));
    EXPECT_EQ(lunar.GetFestivalDate(2024, 3), Date(2024, 2, 4));
    // Looks up the same term the other way round, from the day to the identifiers that fall on it.
    EXPECT_EQ(lunar.GetFestivalsOn(Date(2024, 2, 4)), QList<int> {3});
}

TEST(LunarConversionTest, ConvertsTheSampleDays)
{
    const TLunarCalendar lunar;
    EXPECT_EQ(lunar.FromGregorianYMD(2024, 2, 10), (TCalendarYMD {2024, 1, 1}));
    EXPECT_EQ(lunar.FromGregorianYMD(2023, 3, 22), (TCalendarYMD {2023, 0x10002, 1}));
    EXPECT_EQ(lunar.FromGregorianYMD(1901, 2, 19), (TCalendarYMD {1901, 1, 1}));
    // The lunar year 2050 runs on into Gregorian 2051, so the two years differ up to its last day,
    // the 29th of month 12.
    EXPECT_EQ(lunar.FromGregorianYMD(2051, 2, 10), (TCalendarYMD {2050, 12, 29}));
    EXPECT_EQ(lunar.ToGregorianYMD(2050, 12, 29), (TCalendarYMD {2051, 2, 10}));
    EXPECT_EQ(lunar.ToGregorianYMD(2033, 0x1000B, 1), (TCalendarYMD {2033, 12, 22}));
}

// Each day of the range is the day after the one before it in lunar terms, the months taking their
// lengths and order, and comes back to itself; the time of day plays no part.
TEST(LunarConversionTest, EveryDayFollowsTheDayBeforeAndComesBack)
{
    const TLunarCalendar lunar;
    // Carries the date the next pass should find, built from month lengths and order alone, so a
    // decoding that skips or repeats a day fails at once.
    TCalendarYMD expected = lunar.GetMinYMD();
    for (TDateTime day = lunar.GetMinDate(); day <= lunar.GetMaxDate(); day += 1) {
        // The added 0.75 is a time of 18:00. Decoding has to ignore it, and encoding has to return
        // the whole day.
        const TCalendarYMD ymd = lunar.DecodeDate(day + 0.75);
        ASSERT_EQ(ymd, expected) << day;
        ASSERT_EQ(lunar.EncodeDate(ymd.Year, ymd.MonthCode, ymd.Day), day);
        const QDate gregorian = TDateUtils::ToQDate(day);
        ASSERT_EQ(lunar.FromGregorianYMD(gregorian.year(), gregorian.month(), gregorian.day()), ymd);
        // Asks for the length with ymd, which has just been confirmed, and not with expected.
        // After the last day expected stands at lunar year 2051, for which the calendar would
        // throw, but the loop ends before that date is used.
        if (++expected.Day <= lunar.GetDaysInMonth(ymd.Year, ymd.MonthCode))
            continue;
        expected.Day = 1;
        // Moving on by index puts a leap month in its place: after month 2 of 2023 (index 2) comes
        // 0x10002, then month 3. Adding 1 to the code would miss it.
        const int index = lunar.GetIndexOfMonth(ymd.Year, ymd.MonthCode);
        if (index < lunar.GetMonthsInYear(ymd.Year)) {
            expected.MonthCode = lunar.GetMonthOfIndex(ymd.Year, index + 1);
        } else {
            ++expected.Year;
            expected.MonthCode = 1;
        }
    }
}

TEST(LunarConversionTest, DatesOutsideTheRangeHaveNoLunarDate)
{
    const TLunarCalendar lunar;
    EXPECT_THROW(lunar.FromGregorianYMD(1901, 2, 18), EAssertionFailed);
    EXPECT_THROW(lunar.FromGregorianYMD(2051, 2, 11), EAssertionFailed);
    EXPECT_THROW(lunar.DayNumberToYMD(-1), EAssertionFailed);
    EXPECT_EQ(lunar.GetMinDate(), Date(1901, 2, 19));
    EXPECT_EQ(lunar.GetMaxDate(), Date(2051, 2, 10));
    // The last day counts in full, up to its final hours, and the half day before the first date
    // is not rounded up into the range.
    EXPECT_TRUE(lunar.IsDateInRange(Date(2051, 2, 10) + 0.99));
    EXPECT_FALSE(lunar.IsDateInRange(Date(2051, 2, 11)));
    EXPECT_FALSE(lunar.IsDateInRange(Date(1901, 2, 18) + 0.5));
}

TEST(LunarMonthTest, LeapMonthsTakeAnIndexOfTheirOwn)
{
    const TLunarCalendar lunar;
    EXPECT_EQ(lunar.GetMonthsInYear(2033), 13);
    EXPECT_EQ(lunar.GetMonthsInYear(2024), 12);
    // The leap month of 2033 follows month 11, so it takes index 12 and pushes month 12 to index
    // 13. Months before the leap month have the same index and number.
    EXPECT_EQ(lunar.GetMonthOfIndex(2033, 11), 11);
    EXPECT_EQ(lunar.GetMonthOfIndex(2033, 12), 0x1000B);
    EXPECT_EQ(lunar.GetMonthOfIndex(2033, 13), 12);
    EXPECT_EQ(lunar.GetIndexOfMonth(2033, 12), 13);
    EXPECT_EQ(lunar.GetIndexOfMonth(2033, 0x1000B), 12);
    EXPECT_EQ(lunar.GetIndexOfMonth(2023, 3), 4);
    EXPECT_EQ(lunar.GetDaysInMonth(2023, 0x10002), 29);
    EXPECT_EQ(lunar.GetDaysInYear(2023), 384);
    // Returns a month number and not an index, so it stays 12 in a year of thirteen months.
    EXPECT_EQ(lunar.LastMonthOfYear(2033), 12);
}

TEST(LunarMonthTest, OnlyTheYearsLeapMonthIsValid)
{
    const TLunarCalendar lunar;
    EXPECT_TRUE(lunar.IsValidMonth(2023, 0x10002));
    // A leap code is valid only for the leap month its year really has: 2024 has none, and in 2023
    // it is month 2 and not 3.
    EXPECT_FALSE(lunar.IsValidMonth(2024, 0x10004));
    EXPECT_FALSE(lunar.IsValidMonth(2023, 0x10003));
    EXPECT_FALSE(lunar.IsValidMonth(2024, 13));
    EXPECT_FALSE(lunar.IsValidMonth(2051, 1));
    EXPECT_THROW(lunar.GetMonthsInYear(1900), EAssertionFailed);
    EXPECT_THROW(lunar.GetDaysInMonth(2051, 1), EAssertionFailed);
}

// Month numbers outside 1..12 have no length, and stepping back past the first month of a year reaches
// one; neither may read a bit outside the year's word.
TEST(LunarMonthTest, MonthNumbersOutsideTheYearHaveNoLength)
{
    const TLunarCalendar lunar;
    // 13 is refused even for 2023, which has thirteen months, because there it is an index and not
    // a month number. 0x10000 and 0x1000D are leap codes of months 0 and 13, and -1 has all bits
    // set, the leap bit among them.
    for (const int monthCode : {0, 13, 17, 0x10000, 0x1000D, -1}) {
        SCOPED_TRACE(monthCode);
        EXPECT_THROW(lunar.GetDaysInMonth(2024, monthCode), EAssertionFailed);
        EXPECT_THROW(lunar.GetDaysInMonth(2023, monthCode), EAssertionFailed);
    }
    EXPECT_EQ(lunar.GetDaysInMonth(2033, 12), 30);
    // Stepping back from month 1 leads to index 0 of the same year and throws; it does not go on
    // to the last month of 2023.
    EXPECT_THROW(lunar.IncMonths(lunar.EncodeDate(2024, 1, 5), -1), EAssertionFailed);
}

// Month 13 names the day after the year's last, whether the year has twelve months or a leap month makes
// thirteen; month 0 names the year's first.
TEST(LunarMonthTest, MonthsBeforeTheFirstAndAfterTheLastAreTheYearsEdges)
{
    const TLunarCalendar lunar;
    for (const int year : {2024, 2023, 2033, 2020}) {
        SCOPED_TRACE(year);
        // EncodeDate accepts 13 and 0 as edges of the year, though GetDaysInMonth refuses both, so
        // 13 can serve as the end of a year whatever its number of months.
        EXPECT_EQ(lunar.EncodeDate(year, 13, 1), lunar.EncodeDate(year + 1, 1, 1));
        EXPECT_EQ(lunar.EncodeDate(year, 0, 1), lunar.EncodeDate(year, 1, 1));
    }
}

TEST(LunarStepTest, MonthStepsCountLeapMonthsAndClampTheDay)
{
    const TLunarCalendar lunar;
    const TDateTime lastOfSecondMonth = Date(2023, 3, 21);
    ASSERT_EQ(lunar.DecodeDate(lastOfSecondMonth), (TCalendarYMD {2023, 2, 30}));
    // The day is cut to the length of the month reached, here from 30 to 29.
    EXPECT_EQ(lunar.DecodeDate(lunar.IncMonths(lastOfSecondMonth, 1)), (TCalendarYMD {2023, 0x10002, 29}));
    EXPECT_EQ(lunar.DecodeDate(lunar.IncMonths(lastOfSecondMonth, 2)), (TCalendarYMD {2023, 3, 29}));
    // The step counts the leap month: index 2 plus 12 is 14, and 2023 has 13 months, which leaves
    // index 1 of 2024.
    EXPECT_EQ(lunar.DecodeDate(lunar.IncMonths(lastOfSecondMonth, 12)), (TCalendarYMD {2024, 1, 29}));
    EXPECT_EQ(lunar.IncMonths(lastOfSecondMonth + 0.75, 0), lastOfSecondMonth);
    // A step past the last lunar year, or from a day outside the range, gives NullDate. NullDate
    // itself as the start is refused with an exception.
    EXPECT_EQ(lunar.IncMonths(lunar.EncodeDate(2050, 12, 1), 1), NullDate);
    EXPECT_EQ(lunar.IncMonths(Date(1901, 2, 18), 1), NullDate);
    EXPECT_THROW(lunar.IncMonths(NullDate, 1), EAssertionFailed);
}

TEST(LunarStepTest, YearStepsLeaveALeapMonthTheNewYearLacks)
{
    const TLunarCalendar lunar;
    const TDateTime inLeapMonth = lunar.EncodeDate(2023, 0x10002, 29);
    // 2024 has no leap second month, so the date falls back to the ordinary month 2. A step of 0
    // years, next, must keep the leap month.
    EXPECT_EQ(lunar.DecodeDate(lunar.IncYears(inLeapMonth, 1)), (TCalendarYMD {2024, 2, 29}));
    EXPECT_EQ(lunar.DecodeDate(lunar.IncYears(lunar.EncodeDate(2033, 0x1000B, 1), 0)),
        (TCalendarYMD {2033, 0x1000B, 1}));
    EXPECT_EQ(
        lunar.DecodeDate(lunar.IncYears(lunar.EncodeDate(2023, 4, 30), 1)), (TCalendarYMD {2024, 4, 29}));
    // 2049 plus 2 is 2051, beyond the last lunar year. The line after it shows that a start
    // outside the range gives NullDate even when the step is 0.
    EXPECT_EQ(lunar.IncYears(lunar.EncodeDate(2049, 5, 5), 2), NullDate);
    EXPECT_EQ(lunar.IncYears(Date(2051, 2, 11), 0), NullDate);
}

TEST(LunarStepTest, MonthsBetweenCountsLeapMonthsInEitherOrder)
{
    const TLunarCalendar lunar;
    const TDateTime second = lunar.EncodeDate(2023, 2, 10);
    const TDateTime third = lunar.EncodeDate(2023, 3, 1);
    // Days play no part: from the 10th of month 2 to the 1st of month 3 is still 2, one step into
    // the leap month and one out of it.
    EXPECT_EQ(lunar.MonthsBetween(second, third), 2);
    EXPECT_EQ(lunar.MonthsBetween(third, second), 2);
    EXPECT_EQ(lunar.MonthsBetween(lunar.EncodeDate(2023, 12, 29), lunar.EncodeDate(2024, 1, 1)), 1);
    // One month leads from month 12 of 2022 to month 1 of 2023, and the thirteen months of 2023
    // make it 14.
    EXPECT_EQ(lunar.MonthsBetween(lunar.EncodeDate(2022, 12, 1), lunar.EncodeDate(2024, 1, 1)), 14);
    // Subtracts the year numbers alone, 2050 - 1901 = 149, although month 12 to month 1 falls
    // short of that many full years.
    EXPECT_EQ(lunar.YearsBetween(lunar.EncodeDate(2050, 1, 1), lunar.EncodeDate(1901, 12, 1)), 149);
}

TEST(LunarTextTest, FormatsMonthsYearsAndDates)
{
    const TLunarCalendar lunar;
    EXPECT_EQ(lunar.GetMonthName(1), "正月");
    EXPECT_EQ(lunar.GetMonthName(0x10004), "闰四月");
    EXPECT_EQ(lunar.GetMonthName(12), "十二月");
    EXPECT_THROW(lunar.GetMonthName(13), EAssertionFailed);
    EXPECT_EQ(lunar.FormatYMD(2024, 1, 1), "2024年正月初一");
    // With true the year is written as its stem, branch and animal. By the usual sixty-year count,
    // (2024 - 4) mod 60 is 40, whose remainders 0 by 10 and 4 by 12 give 甲 and 辰.
    EXPECT_EQ(lunar.FormatYMDEx(2024, 1, 1, true), "甲辰年(龙)正月初一");
    EXPECT_EQ(lunar.FormatYMDEx(2024, 1, 1, false), "2024年正月初一");
    EXPECT_EQ(lunar.FormatDate(Date(2023, 3, 22)), "2023年闰二月初一");
    EXPECT_EQ(lunar.GetYearText(1901), "辛丑年(牛)");
    // The calendar name goes in front of the text, not after it.
    EXPECT_EQ(lunar.AppendCalendarName("初一"), lunar.GetCalendarName() + "初一");
}

TEST(LunarTextTest, NamesEveryDayOfAMonth)
{
    const TLunarCalendar lunar;
    // The tens are irregular: 20 and 30 have forms of their own, while 21 to 29 begin with 廿.
    const QStringList names = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
        "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十", "廿一", "廿二",
        "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    for (int day = 1; day <= 30; ++day)
        EXPECT_EQ(lunar.GetLunarDayName(day), names[day - 1]);
    EXPECT_THROW(lunar.GetLunarDayName(31), EAssertionFailed);
}

TEST(LunarTextTest, NamesTheSexagenaryDay)
{
    const TLunarCalendar lunar;
    // Day 0 is 壬申, place 8 of the sixty counted from 0, and each whole day moves one place on. A
    // time of day is dropped, so 1.5 counts as day 1, and a negative date gives an empty text.
    EXPECT_EQ(lunar.GetDayStemBranch(0.0), "壬申");
    EXPECT_EQ(lunar.GetDayStemBranch(1.5), "癸酉");
    EXPECT_EQ(lunar.GetDayStemBranch(Date(2024, 2, 10)), "甲辰");
    EXPECT_EQ(lunar.GetDayStemBranch(-1.0), "");
}

struct DayTextCase {
    // Holds a Gregorian date, so MonthCode is a plain month number here.
    TCalendarYMD Gregorian;
    quint8 Flags;
    QString Expected;
};

class LunarDayTextTest : public ::testing::TestWithParam<DayTextCase>
{
};

TEST_P(LunarDayTextTest, ComposesTheCellText)
{
    const DayTextCase& c = GetParam();
    const TLunarCalendar lunar;
    EXPECT_EQ(lunar.GetDayTextOfDate(Date(c.Gregorian.Year, c.Gregorian.MonthCode, c.Gregorian.Day), c.Flags),
        c.Expected);
}

// A festival name or the month name takes the place of the day name, and a day without a festival
// keeps its own. On the first day the two month flags together give the month once, not twice. The
// appended stem and branch follow whatever text was chosen, and dtfStemBranchOnly wins over the
// festival name.
INSTANTIATE_TEST_SUITE_P(Flags, LunarDayTextTest,
    ::testing::Values(DayTextCase {{2024, 2, 4}, 0, "廿五"},
        DayTextCase {{2024, 2, 4}, dtfFestivalName, "立春"},
        DayTextCase {{2024, 2, 5}, dtfFestivalName, "廿六"},
        DayTextCase {{2024, 2, 10}, dtfMonthNameOnFirstDay, "正月"},
        DayTextCase {{2024, 2, 14}, dtfPrefixMonthName, "正月初五"},
        DayTextCase {{2024, 2, 10}, dtfPrefixMonthName | dtfMonthNameOnFirstDay, "正月"},
        DayTextCase {{2024, 2, 10}, dtfAppendStemBranch, "初一 甲辰"},
        DayTextCase {{2024, 2, 4}, dtfFestivalName | dtfAppendStemBranch, "立春 戊戌"},
        DayTextCase {{2024, 2, 10}, dtfStemBranchOnly | dtfFestivalName, "甲辰"},
        DayTextCase {{2023, 3, 22}, dtfMonthNameOnFirstDay, "闰二月"}));

} // namespace
