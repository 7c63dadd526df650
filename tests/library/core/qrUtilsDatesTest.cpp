/*
 * Exercises date and calendar arithmetic on date-times held as doubles, where the whole part
 * counts days from 30 December 1899 and the fraction is the time of day. Most expected values are
 * built from calendar parts through one helper, so a table row reads as a date rather than a
 * number. Texts, week rules and date order follow the default locale, which the fixture sets
 * before each test and puts back afterwards. Null and damaged values, days before day zero and
 * month or year ends get rows of their own.
 */
#include "Clock.h"
#include "Exception.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{

// Builds a date-time from calendar parts; omitted time parts mean midnight, so At(2024, 5, 6) is
// also the plain date.
TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
    return TDateUtils::FromQDateAndTime(QDate(y, m, d), QTime(h, n, s, ms));
}

// The default locale is shared by the whole process. Each test starts from US English, and one
// that switches to another locale leaves nothing behind for the next.
class DateUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_F(DateUtilsTest, DayNumbersMatchTheCalendar)
{
    EXPECT_EQ(TDateUtils::EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(TDateUtils::EncodeDate(2008, 1, 1), 39448.0);
    // 39448 is the day and .5 is half of it, hence noon on 1 January 2008.
    EXPECT_EQ(TDateUtils::ToQDate(39448.5), QDate(2008, 1, 1));
    EXPECT_EQ(TDateUtils::ToQTime(39448.5), QTime(12, 0));
    // Before day zero the fraction still counts forward from midnight.
    EXPECT_EQ(TDateUtils::FromQDateAndTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25);
    // -1.25 is day -1 plus a quarter day forward, 29 December 06:00. Read as a plain number it
    // would be 28 December 18:00.
    EXPECT_EQ(TDateUtils::ToQDate(-1.25), QDate(1899, 12, 29));
    EXPECT_EQ(TDateUtils::ToQTime(-1.25), QTime(6, 0));
    // This value lies less than a microsecond before midnight. Rounding it to the millisecond
    // would give 24:00, which is no valid time, so the last millisecond of the day is expected.
    EXPECT_EQ(TDateUtils::ToQTime(0.99999999999), QTime(23, 59, 59, 999));
    // The null date is itself a real calendar day, far beyond the dates in use, so ToQDate
    // converts it like any other and callers have to test for null first.
    EXPECT_EQ(TDateUtils::ToQDate(NullDate).year(), 10113);
    // 2023 is no leap year, and hour 24 does not exist: parts out of range raise an error instead
    // of rolling over.
    EXPECT_THROW(TDateUtils::EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(TDateUtils::EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST_F(DateUtilsTest, NullDatesCompareWithinTheTolerance)
{
    // The tolerance is in days: 0.000001 is about 0.09 seconds and still counts as null, while
    // 0.01 is over 14 minutes and does not.
    EXPECT_TRUE(TDateUtils::IsNullDate(3000000.0 + 0.000001));
    EXPECT_FALSE(TDateUtils::IsNullDate(3000000.01));
    EXPECT_TRUE(TDBUtils::IsNullDateTime(NullDateTime));
    EXPECT_TRUE(TDBUtils::IsNullTime(NullTime));
    // The lowest 32-bit integer marks a null integer, so 0 stays an ordinary value.
    EXPECT_TRUE(TDBUtils::IsNullInteger(-2147483648LL));
    EXPECT_FALSE(TDBUtils::IsNullInteger(0));

    const TDateTime day = At(2024, 5, 6, 10);
    struct Case {
        TDateTime a, b;
        bool sameDate, sameDateTime, sameTime;
    };
    // 86400000 is the number of milliseconds in a day: 0.4 ms apart still counts as equal, 2 ms
    // apart does not. A null date matches another null date within the tolerance, but no part of a
    // real date-time.
    const Case cases[] = {
        {NullDate, NullDate + 0.000001, true, true, true},
        {NullDate, day, false, false, false},
        {day, NullDate, false, false, false},
        {day, day + 0.4 / 86400000.0, true, true, true},
        {day, day + 2.0 / 86400000.0, true, false, false},
        {day, day + 1, false, false, true},
        {day, TDateUtils::EncodeDate(2024, 5, 6), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("%g / %g", {c.a, c.b}).toStdString());
        EXPECT_EQ(TDateUtils::SameDate(c.a, c.b), c.sameDate);
        EXPECT_EQ(TDateUtils::SameDateTime(c.a, c.b), c.sameDateTime);
        EXPECT_EQ(TDateUtils::SameTime(c.a, c.b), c.sameTime);
    }
}

TEST_F(DateUtilsTest, MinutesBetweenDropsSecondsFirst)
{
    struct Case {
        TDateTime a, b;
        qint64 expected;
    };
    // Both values are cut to the whole minute before subtracting b from a: 10:01:00 and 10:00:59
    // are one second apart but give 1, and swapping them gives -1. The row from 1899 ends at day
    // zero, where the sign of the stored number changes. A null on either side gives 0.
    const Case cases[] = {
        {At(2024, 1, 1, 10, 1, 0), At(2024, 1, 1, 10, 0, 59), 1},
        {At(2024, 1, 1, 10, 0, 59), At(2024, 1, 1, 10, 1, 0), -1},
        {At(2024, 1, 2, 0, 0), At(2024, 1, 1, 23, 59, 59, 999), 1},
        {At(2024, 3, 1), At(2024, 2, 1), 29 * 1440},
        {TDateUtils::FromQDateAndTime(QDate(1899, 12, 29), QTime(23, 0)), 0.0, -60},
        {NullDate, At(2024, 1, 1), 0},
        {At(2024, 1, 1), NullDate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("%g / %g", {c.a, c.b}).toStdString());
        EXPECT_EQ(TDateUtils::MinutesBetween(c.a, c.b), c.expected);
    }
}

// A stored number that is no point in time is a damaged value: every date utility reads it as no date.
TEST_F(DateUtilsTest, ADamagedValueReadsAsNoDate)
{
    // The reference is an ordinary date, so each check below pairs one damaged value with one good
    // one.
    const TDateTime day = At(2024, 5, 6, 10);
    for (const TDateTime damaged :
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        SCOPED_TRACE(damaged);
        // NaN compares false with every number, so a bare tolerance comparison would not recognise
        // it as null.
        EXPECT_TRUE(TDateUtils::IsNullDate(damaged));
        EXPECT_TRUE(TDBUtils::IsNullDateTime(damaged));
        EXPECT_EQ(TDateUtils::MinutesBetween(damaged, day), 0);
        EXPECT_EQ(TDateUtils::MinutesBetween(day, damaged), 0);
        EXPECT_TRUE(TDateUtils::SameDate(damaged, NullDate));
        EXPECT_FALSE(TDateUtils::SameDateTime(damaged, day));
        EXPECT_TRUE(TDateUtils::CompareDateTime(damaged, NullDate) == 0);
        // Damaged values sort with the null date, after real dates. That holds for the negative
        // ones too, although as plain numbers they would come first.
        EXPECT_TRUE(TDateUtils::CompareDateTime(day, damaged) < 0);
        EXPECT_FALSE(TDateUtils::ToQDate(damaged).isValid());
        EXPECT_FALSE(TDateUtils::ToQTime(damaged).isValid());
    }
}

// Before 30 December 1899 the time of day follows the minus sign: joined, ordered and moved as plain
// numbers, such date-times lose their day and their time.
TEST_F(DateUtilsTest, DateTimesAreJoinedOrderedAndMovedAlikeOnBothSidesOfDayZero)
{
    // 1 January 1800 is day -36522 and 09:00 is 0.375. The fraction has to extend the number away
    // from zero; simply adding it gives -36521.625, which reads as 2 January 15:00.
    EXPECT_EQ(TDateUtils::CombineDateAndTime(At(1800, 1, 1), At(2000, 6, 1, 9)), -36522.375);
    const auto text = [](TDateTime value) {
        return (TDateUtils::ToQDate(value).toString(Qt::ISODate) + QLatin1Char(' ')
            + TDateUtils::ToQTime(value).toString(QStringLiteral("hh:mm")))
            .toStdString();
    };
    struct Case {
        QDate day;
        QTime time;
        qint64 minutes;
        const char* moved;
    };
    // The rows cross midnight, day zero and both in either direction, with rows after day zero for
    // comparison. For example 29 December 23:00 is about -1.958; adding 120 minutes as a plain
    // number gives -1.875, which reads as 21:00 the same day instead of 01:00 on the 30th.
    const Case cases[] = {
        {{1800, 1, 1}, {9, 0}, 60, "1800-01-01 10:00"},
        {{1800, 1, 1}, {0, 0}, 720, "1800-01-01 12:00"},
        {{1800, 1, 1}, {23, 59}, 1, "1800-01-02 00:00"},
        {{1800, 1, 1}, {12, 0}, -720, "1800-01-01 00:00"},
        {{1799, 12, 31}, {12, 0}, 3 * 1440, "1800-01-03 12:00"},
        {{1899, 12, 29}, {23, 0}, 120, "1899-12-30 01:00"},
        {{1899, 12, 30}, {1, 0}, -120, "1899-12-29 23:00"},
        {{1899, 12, 30}, {0, 0}, -1, "1899-12-29 23:59"},
        {{1899, 12, 28}, {6, 0}, 4 * 1440, "1900-01-01 06:00"},
        {{1899, 12, 29}, {12, 0}, 0, "1899-12-29 12:00"},
        {{2000, 1, 1}, {9, 0}, 60, "2000-01-01 10:00"},
        {{2000, 1, 1}, {23, 59}, 1, "2000-01-02 00:00"},
        {{2000, 1, 1}, {12, 0}, -720, "2000-01-01 00:00"},
    };
    for (const Case& c : cases) {
        const TDateTime start
            = TDateUtils::CombineDateAndTime(TDateUtils::FromQDate(c.day), TDateUtils::FromQTime(c.time));
        SCOPED_TRACE(text(start) + " moved by " + std::to_string(c.minutes));
        // The joined value is checked first, so a wrong start is not mistaken for a wrong move.
        EXPECT_EQ(TDateUtils::ToQDate(start), c.day);
        EXPECT_EQ(TDateUtils::ToQTime(start), c.time);
        const TDateTime moved = TDateUtils::AddMinutes(start, c.minutes);
        EXPECT_EQ(text(moved), c.moved);
        // MinutesBetween must undo AddMinutes exactly, also where the two values lie on different
        // sides of day zero.
        EXPECT_EQ(TDateUtils::MinutesBetween(moved, start), c.minutes);
        // The order must follow the sign of the move: after a positive move start is less than
        // moved, just as 0 is less than the minutes. The row with 0 minutes demands equality.
        EXPECT_TRUE(TDateUtils::CompareDateTime(start, moved) == (0 <=> c.minutes));
        EXPECT_TRUE(TDateUtils::CompareDateTime(moved, start) == (c.minutes <=> 0));
    }
}

TEST_F(DateUtilsTest, NextHalfHourFromTheClock)
{
    struct Case {
        TDateTime now, expected;
    };
    // The result is strictly later than now: exactly 09:30 moves on to 10:00, while 09:29:59 gives
    // 09:30. From 23:30 on it is midnight of the next day, which may be in the next year.
    const Case cases[] = {
        {At(2024, 1, 1, 9, 0), At(2024, 1, 1, 9, 30)},
        {At(2024, 1, 1, 9, 29, 59), At(2024, 1, 1, 9, 30)},
        {At(2024, 1, 1, 9, 30), At(2024, 1, 1, 10, 0)},
        {At(2024, 1, 1, 23, 30), At(2024, 1, 2)},
        {At(2024, 12, 31, 23, 59), At(2025, 1, 1)},
    };
    for (const Case& c : cases) {
        // GetNextHalfHour takes no time argument and reads the clock, so this object is needed
        // before the call even though nothing refers to it by name.
        const SettableClock clock(QDateTime(TDateUtils::ToQDate(c.now), TDateUtils::ToQTime(c.now)));
        EXPECT_EQ(TDateUtils::GetNextHalfHour(), c.expected) << Format("%g", {c.now}).toStdString();
    }
}

TEST_F(DateUtilsTest, PartsAndMonths)
{
    const TDateTime value = At(2024, 2, 14, 13, 45, 30);
    int y = 0, m = 0, d = 0;
    TDateUtils::DecodeDateToIntegers(value, y, m, d);
    EXPECT_EQ(QList<int>({y, m, d}), QList<int>({2024, 2, 14}));
    EXPECT_EQ(TDateUtils::DateOf(value), At(2024, 2, 14));
    EXPECT_DOUBLE_EQ(TDateUtils::TimeOf(value), TDateUtils::EncodeTime(13, 45, 30, 0));
    // The day comes from the first argument and the time from the second; the 08:00 of the first
    // is dropped.
    EXPECT_DOUBLE_EQ(TDateUtils::CombineDateAndTime(At(2020, 7, 1, 8), value), At(2020, 7, 1, 13, 45, 30));
    EXPECT_EQ(TDateUtils::StartOfTheMonth(value), At(2024, 2, 1));
    // The end of a month is midnight at the start of its last day, not its last moment. 2024 is a
    // leap year, so February ends on the 29th here and on the 28th for 2023 below.
    EXPECT_EQ(TDateUtils::EndOfTheMonth(value), At(2024, 2, 29));
    EXPECT_EQ(TDateUtils::FirstDayOfMonth(2023, 12), At(2023, 12, 1));
    EXPECT_EQ(TDateUtils::LastDayOfMonth(2023, 2), At(2023, 2, 28));
}

TEST_F(DateUtilsTest, TextsFollowTheUserLocale)
{
    const TDateTime value = At(2024, 2, 14, 13, 45);
    // The expected text comes from Qt's own locale data, so the check does not depend on how a Qt
    // version writes the short format.
    EXPECT_EQ(TDateUtils::FormatShortTime(value), QLocale().toString(QTime(13, 45), QLocale::ShortFormat));
    EXPECT_EQ(TDateUtils::DateTimeToText(value),
        QLocale().toString(QDate(2024, 2, 14), QLocale::ShortFormat) + " "
            + QLocale().toString(QTime(13, 45), QLocale::ShortFormat));
    EXPECT_TRUE(TDateUtils::FormatLongDateWithWeekday(value).contains("Wednesday"));

    // The same value must now give the German weekday, so the locale has to be read at each call
    // and not kept from the first one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString format = TDateUtils::GetLongDateFormat(true);
    EXPECT_TRUE(format.contains("dddd"));
    EXPECT_TRUE(TDateUtils::FormatLongDateWithWeekday(value).contains("Mittwoch"));
}

TEST_F(DateUtilsTest, AShortTimeShowsNoSecondsInAnyLocale)
{
    const struct {
        QLocale locale;
        QString expected;
    } cases[] = {
        {QLocale::c(), QStringLiteral("09:05")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("09:05")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("9:05 AM")},
    };
    for (const auto& c : cases) {
        // The value carries 30 seconds, which must appear in none of the texts.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(TDateUtils::FormatShortTime(At(2024, 2, 14, 9, 5, 30)), c.expected)
            << c.locale.name().toStdString();
    }
}

TEST_F(DateUtilsTest, WeekdaySets)
{
    const TDateTime friday = At(2024, 5, 10, 15);
    // Weekdays run from 1 for Monday to 7 for Sunday.
    EXPECT_EQ(TCalendarUtils::DayOfTheWeek(friday), 5);
    // Counted, not looked up: the weekday of the day a date falls on, from year 1 to 9999, before day 0 too.
    for (TDateTime day = TDateUtils::FromQDate(QDate(1, 1, 1));
         day <= TDateUtils::FromQDate(QDate(9999, 12, 31)); day += 997.75)
        ASSERT_EQ(TCalendarUtils::DayOfTheWeek(day), TDateUtils::ToQDate(day).dayOfWeek()) << day;
    EXPECT_TRUE(TCalendarUtils::IsWorkDay(DefaultWorkDays, friday));
    EXPECT_FALSE(TCalendarUtils::IsWorkDay(DefaultWorkDays, friday + 1));
    EXPECT_TRUE(TCalendarUtils::IsWeekendDay(TCalendarUtils::GetWeekendDays(DefaultWorkDays), friday + 2));
    // A weekday set holds day n in bit n, so bit 0 stands for no day. 62 is 2+4+8+16+32, Monday to
    // Friday, and its weekend is the rest, 64+128 = 192. With every bit set no weekend is left.
    EXPECT_EQ(TCalendarUtils::GetWeekendDays(62), 192);
    EXPECT_EQ(TCalendarUtils::GetWeekendDays(0xFF), 0);
    EXPECT_EQ(TCalendarUtils::CountWeekDays(62), 5);
    // The search starts the day after the given date and drops the time: Friday 10 May 15:00 leads
    // to Monday 13 May at midnight. With only Friday in the set the answer is a week later, and an
    // empty set gives the null date.
    EXPECT_EQ(TCalendarUtils::NextDateInWeekDays(DefaultWorkDays, friday), At(2024, 5, 13));
    EXPECT_EQ(TCalendarUtils::NextDateInWeekDays(1 << 5, friday), At(2024, 5, 17));
    EXPECT_EQ(TCalendarUtils::NextDateInWeekDays(0, friday), NullDate);
    // Days 4 to 7 are Thursday to Sunday, of which two are in the set. A range whose start lies
    // after its end counts nothing; it does not wrap into the next week.
    EXPECT_EQ(TCalendarUtils::CountWeekDaysInRange(62, 4, 7), 2);
    EXPECT_EQ(TCalendarUtils::CountWeekDaysInRange(62, 5, 4), 0);
    EXPECT_EQ(TCalendarUtils::NextDayOfTheWeek(7), 1);
    EXPECT_EQ(TCalendarUtils::NextDayOfTheWeek(3), 4);
    EXPECT_EQ(TCalendarUtils::GetDayName(1), "Monday");
    // The second argument is the day the list starts with, so the names run from Saturday round to
    // Monday, not in bit order.
    EXPECT_EQ(TCalendarUtils::WeekDaysToText((1 << 1) | (1 << 6) | (1 << 7), 6), "Saturday, Sunday, Monday");

    // The stale entry proves that the list is cleared before it is filled. Starting from day 7,
    // the names run from Sunday to Saturday.
    QList<std::pair<QString, int>> names {{"stale", 0}};
    TCalendarUtils::FillWeekDayNames(names, 7);
    ASSERT_EQ(names.size(), 7);
    EXPECT_EQ(names.first(), std::make_pair(QString("Sunday"), 7));
    EXPECT_EQ(names.last(), std::make_pair(QString("Saturday"), 6));
}

TEST_F(DateUtilsTest, FindWeekDayNear)
{
    // Weekday A is Monday (1), B is Friday (5); 2024-05-06 is a Monday.
    struct Case {
        TDateTime date, expected;
    };
    const Case cases[] = {
        {At(2024, 5, 6), At(2024, 5, 6)}, // the date itself is A
        {At(2024, 5, 8), At(2024, 5, 6)}, // stepping back meets A first
        {At(2024, 5, 11), At(2024, 5, 13)}, // stepping back meets B first: the next A
        {At(2024, 5, 10), At(2024, 5, 13)}, // the date itself is B
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCalendarUtils::FindWeekDayNear(1, 5, c.date), c.expected) << c.date;
    // Weekdays start at 1, so 0 is refused.
    EXPECT_THROW(TCalendarUtils::FindWeekDayNear(0, 5, At(2024, 5, 6)), EAssertionFailed);
}

TEST_F(DateUtilsTest, WeekOfYear)
{
    struct Case {
        int firstDay, rule;
        TDateTime date;
        int expected;
    };
    // Under rule 1 the week holding 1 January is week 1, so Monday 30 December 2013 already counts
    // as week 1. Under rule 2 it is the first full week: in 2010 that starts on 4 January, and the
    // days before it also give 1. Under rule 3 it is the first week with at least four days in the
    // year, which can give a week 53.
    const Case cases[] = {
        {1, 2, At(2010, 1, 1), 1},
        {1, 2, At(2010, 1, 4), 1},
        {1, 2, At(2010, 1, 11), 2},
        {1, 1, At(2013, 12, 30), 1},
        {1, 1, At(2013, 12, 29), 52},
        {1, 3, At(2015, 12, 31), 53},
        {1, 3, At(2014, 12, 29), 1},
        {1, 3, At(2010, 1, 4), 1},
        {7, 1, At(2024, 1, 7), 2},
        {1, 2, At(2021, 12, 31), 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("first %d rule %d date %g", {c.firstDay, c.rule, c.date}).toStdString());
        EXPECT_EQ(TCalendarUtils::WeekOfYear(c.firstDay, c.rule, c.date), c.expected);
    }
    EXPECT_EQ(TCalendarUtils::GetLocaleFirstWeekOfYear(), 1);
    // In the US locale rule 0 gives the same week for this date as rule 1 does in the table.
    EXPECT_EQ(TCalendarUtils::WeekOfYear(1, 0, At(2013, 12, 30)), 1);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TCalendarUtils::GetLocaleFirstWeekOfYear(), 3);
    // Only whole days are accepted: noon here, and one minute past midnight for DayOfYear below,
    // trip the assertion.
    EXPECT_THROW(TCalendarUtils::WeekOfYear(1, 1, At(2010, 1, 1, 12)), EAssertionFailed);

    EXPECT_EQ(TCalendarUtils::DayOfYear(At(2024, 1, 1)), 1);
    EXPECT_EQ(TCalendarUtils::DayOfYear(At(2024, 12, 31)), 366);
    EXPECT_THROW(TCalendarUtils::DayOfYear(At(2024, 1, 1, 0, 1)), EAssertionFailed);
}

TEST_F(DateUtilsTest, DateOrderOfTheShortFormat)
{
    struct Case {
        QLocale locale;
        int expected;
    };
    // The US short format starts with the month, the German one with the day and the Chinese one
    // with the year, so each has its own number.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 4},
        {QLocale(QLocale::German, QLocale::Germany), 6},
        {QLocale(QLocale::Chinese, QLocale::China), 1},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(TCalendarUtils::GetDateOrder(), c.expected) << c.locale.name().toStdString();
    }
}
