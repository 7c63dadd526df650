/*
 * Tests monthly and annual recurrence rules in two ways: fixed examples with hand-written dates,
 * and a comparison with a slow reference that applies the definition of each sub-pattern day by
 * day. The reference walks a calendar once into a MonthTable, finds the first day with the right
 * shape, then takes the matching day from the later months or years the rule reaches.
 * CheckAgainstReference varies anchor, sub-pattern, frequency and workday set, and hands the rule
 * and the reference list to ExpectOccurrences. The two month tables are function-local statics, so
 * the tests that need them share one copy built on first use.
 */
#include "CalendarFixture.h"
#include "OccurrenceCheck.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "recurrence/MonthlyAnnuallyRecurrence.h"
#include "recurrence/RecurrenceTypes.h"

#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

class MonthlyAnnualPatternTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each test, so this is constructed before the test
    // body runs and destroyed after it.
    LoadedCalendars calendars;

    // The caller owns the rule. The tests keep it in a local declared before the pattern, so it
    // outlives the pattern built from it.
    static std::unique_ptr<TRecurrenceInfo> Monthly(TDateTime start, quint8 subPattern, int frequency = 1)
    {
        auto rule = MakeRule(rtMonthly, kGregorianCalendarID, start, frequency);
        rule->SetMonthlySubPattern(subPattern);
        return rule;
    }
};

TEST_F(MonthlyAnnualPatternTest, SameDayIsClampedInShortMonthsOnly)
{
    auto rule = Monthly(Date(2024, 1, 31), mspSameDay);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    // Occurrences count from 1, and number 1 is the anchor itself. The clamp to 29 February must
    // not carry over: March goes back to day 31 because the day comes from the anchor, not from
    // the previous occurrence.
    EXPECT_EQ(pattern->GetNthOccurrence(2, Date(2024, 1, 31)), Date(2024, 2, 29));
    EXPECT_EQ(pattern->GetNthOccurrence(3, Date(2024, 1, 31)), Date(2024, 3, 31));
    EXPECT_EQ(pattern->GetNthOccurrence(4, Date(2024, 1, 31)), Date(2024, 4, 30));
}

TEST_F(MonthlyAnnualPatternTest, SubPatternExamples)
{
    struct Case {
        const char* Name;
        quint8 SubPattern;
        TDateTime Anchor;
        int N;
        TDateTime Expected;
    };
    // Each anchor fixes a rank that February, March or April must reproduce. 30 January 2024 is
    // the fifth Tuesday, but February has only the 6th, 13th, 20th and 27th, so the last one is
    // taken. 3 January is the third workday after the 1st and 2nd; February's workdays start on
    // the 1st, 2nd and 5th, which gives the 5th.
    const Case cases[] = {
        {"second last day", mspSameDayFromEnd, Date(2024, 1, 30), 2, Date(2024, 2, 28)},
        {"fifth Tuesday becomes the last", mspNthWeekday, Date(2024, 1, 30), 2, Date(2024, 2, 27)},
        {"March 2024 has four Tuesdays", mspNthWeekday, Date(2024, 1, 30), 3, Date(2024, 3, 26)},
        {"third workday", mspNthWorkday, Date(2024, 1, 3), 2, Date(2024, 2, 5)},
        {"23rd workday of a month with 22", mspNthWorkday, Date(2024, 1, 31), 2, Date(2024, 2, 29)},
        {"last Wednesday", mspLastWeekday, Date(2024, 1, 31), 2, Date(2024, 2, 28)},
        {"second last weekend day", mspNthLastNonWorkday, Date(2024, 3, 30), 2, Date(2024, 4, 27)},
    };
    for (const Case& c : cases) {
        auto rule = Monthly(c.Anchor, c.SubPattern);
        const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
        EXPECT_EQ(pattern->GetNthOccurrence(c.N, c.Anchor), c.Expected) << c.Name;
    }
}

TEST_F(MonthlyAnnualPatternTest, EveryTwoMonthsFindsTheNextMonthThatIsOn)
{
    auto rule = Monthly(Date(2024, 1, 15), mspSameDay, 2);
    const TMonthlyRecurrence pattern(*rule);
    // The months that are on are January, March and May. 20 February lies in a month that is off,
    // so March follows; 16 March is one day past that month's occurrence, so the search must skip
    // April and reach May.
    EXPECT_EQ(pattern.FirstFromAnchor(Date(2024, 2, 20), Date(2024, 1, 15)), Date(2024, 3, 15));
    EXPECT_EQ(pattern.FirstFromAnchor(Date(2024, 3, 16), Date(2024, 1, 15)), Date(2024, 5, 15));
}

TEST_F(MonthlyAnnualPatternTest, CountStopsAtTheEndDay)
{
    auto rule = Monthly(Date(2024, 1, 15), mspSameDay);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    // The end day is inclusive: 15 March counts when the range ends on it, but a range ending on
    // 10 March holds only January and February. An end before the start gives 0.
    EXPECT_EQ(pattern->CountOccurrences(Date(2024, 1, 15), Date(2024, 3, 10)), 2);
    EXPECT_EQ(pattern->CountOccurrences(Date(2024, 1, 15), Date(2024, 3, 15)), 3);
    EXPECT_EQ(pattern->CountOccurrences(Date(2024, 1, 15), Date(2024, 1, 14)), 0);
}

TEST_F(MonthlyAnnualPatternTest, AnnualLeapDay)
{
    auto rule = MakeRule(rtAnnually, kGregorianCalendarID, Date(2024, 2, 29));
    rule->SetAnnualSubPattern(mspSameDay);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    // 2025 has no 29 February, so the day is clamped to the 28th. The fifth occurrence falls in
    // 2028, a leap year, and is the 29th again.
    EXPECT_EQ(pattern->GetNthOccurrence(2, Date(2024, 2, 29)), Date(2025, 2, 28));
    EXPECT_EQ(pattern->GetNthOccurrence(5, Date(2024, 2, 29)), Date(2028, 2, 29));
}

TEST_F(MonthlyAnnualPatternTest, LunarLeapMonthAnchorUsesTheOrdinaryMonthInOtherYears)
{
    // A leap month's code is its month number with kLeapMonthFlag set. Lunar 2023 has a leap
    // second month and 2024 does not, so the next occurrence has to fall back to the plain month
    // 2.
    const TDateTime anchor = LunarDate(2023, 2 | kLeapMonthFlag, 10);
    auto rule = MakeRule(rtAnnually, kLunarCalendarID, anchor);
    rule->SetAnnualSubPattern(mspSameDay);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    EXPECT_EQ(pattern->GetNthOccurrence(2, anchor), LunarDate(2024, 2, 10));
    EXPECT_EQ(pattern->GetNextStartAfter(anchor + 1), LunarDate(2024, 2, 10));
}

TEST_F(MonthlyAnnualPatternTest, LunarRuleEndsWithTheCalendar)
{
    const TLunarCalendar lunar;
    // The dates expected below rest on these two month lengths, so the test stops here if the
    // calendar tables disagree.
    ASSERT_EQ(lunar.GetDaysInMonth(2050, 11), 30);
    ASSERT_EQ(lunar.GetDaysInMonth(2050, 12), 29);
    const TDateTime anchor = LunarDate(2050, 10, 30);
    auto rule = MakeRule(rtMonthly, kLunarCalendarID, anchor);
    rule->SetMonthlySubPattern(mspSameDay);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    const TDateTime last = lunar.GetMaxDate();
    EXPECT_EQ(last, LunarDate(2050, 12, 29));
    EXPECT_EQ(pattern->GetNthOccurrence(2, anchor), LunarDate(2050, 11, 30));
    // Month 12 has 29 days, so day 30 is clamped to the calendar's last day. Asking for a fourth
    // occurrence still gives the third.
    EXPECT_EQ(pattern->GetNthOccurrence(3, anchor), last);
    EXPECT_EQ(pattern->GetNthOccurrence(4, anchor), last);
    EXPECT_EQ(pattern->CountOccurrences(anchor, last), 3);
    // NullDate as the end means no end day, so the count runs to the end of the calendar.
    EXPECT_EQ(pattern->CountOccurrences(anchor, NullDate), 3);
    // A start equal to the given time is still returned; only half a day later is nothing left.
    EXPECT_EQ(pattern->GetNextStartAfter(last), last);
    EXPECT_EQ(pattern->GetNextStartAfter(last + 0.5), NullDate);
}

TEST_F(MonthlyAnnualPatternTest, UnknownSubPatternFindsNothing)
{
    // The sub-patterns run from 0 to 7, so 8 is the first value outside them. IsValid reports it
    // by throwing, while the searches return NullDate.
    auto rule = Monthly(Date(2024, 1, 15), 8);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    EXPECT_THROW(pattern->IsValid(), EAssertionFailed);
    EXPECT_EQ(pattern->FirstOnOrAfter(Date(2024, 1, 15)), NullDate);
    EXPECT_EQ(pattern->GetNextStartAfter(Date(2024, 1, 15)), NullDate);
}

// The reference: every day of a calendar walked once and grouped into its months.
struct CalendarMonth {
    int Year = 0;
    int MonthCode = 0;
    TDateTime First = 0;
    int Length = 0;

    // The index is zero-based, so the last day of the month is Day(Length - 1).
    TDateTime Day(int index) const { return First + index; }
};

// Looks up months by position, by day and by year and month code. The first day given must start a
// month, because First and Length are taken from the days walked.
class MonthTable
{
public:
    MonthTable(const TCalendarArithmetic& arithmetic, TDateTime from, TDateTime to)
    {
        for (TDateTime day = from; day <= to; day += 1) {
            const TCalendarYMD ymd = arithmetic.DecodeDate(day);
            // A leap month has a code of its own, so it opens a new entry even though it follows
            // the ordinary month of the same number.
            if (months_.isEmpty() || months_.last().Year != ymd.Year
                || months_.last().MonthCode != ymd.MonthCode) {
                // Taken before the append, so the current size is the index that the new month is
                // about to get.
                indexOfMonth_.insert(Key(ymd.Year, ymd.MonthCode), static_cast<int>(months_.size()));
                months_.append({ymd.Year, ymd.MonthCode, day, 0});
            }
            // A new month starts at length 0 and its first day is counted here like the others.
            ++months_.last().Length;
            monthOfDay_.append(static_cast<int>(months_.size() - 1));
        }
        first_ = from;
    }

    int Size() const { return static_cast<int>(months_.size()); }
    const CalendarMonth& operator[](int index) const { return months_[index]; }
    TDateTime LastDay() const { return first_ + static_cast<double>(monthOfDay_.size()) - 1; }
    // The day must lie between first_ and LastDay(). The cast drops any time of day.
    int IndexOfDay(TDateTime day) const { return monthOfDay_[static_cast<qsizetype>(day - first_)]; }
    // -1 when the year has no such month.
    int IndexOfMonth(int year, int monthCode) const { return indexOfMonth_.value(Key(year, monthCode), -1); }

private:
    // The year fills the upper 32 bits and the month code the lower ones, so different pairs
    // cannot collide as long as the code is not negative.
    static qint64 Key(int year, int monthCode) { return static_cast<qint64>(year) << 32 | monthCode; }

    QList<CalendarMonth> months_;
    QList<int> monthOfDay_;
    QHash<qint64, int> indexOfMonth_;
    TDateTime first_ = 0;
};

const MonthTable& GregorianMonths()
{
    static const MonthTable table(TGregorianCalendar(), Date(1990, 1, 1), Date(2200, 12, 31));
    return table;
}

const MonthTable& LunarMonths()
{
    const TLunarCalendar lunar;
    // The table copies what it needs from the calendar while it is built and keeps no reference to
    // it, so the local calendar may go away.
    static const MonthTable table(lunar, lunar.GetMinDate(), lunar.GetMaxDate());
    return table;
}

bool InSet(TWeekDaySet set, TDateTime day)
{
    return TCalendarUtils::IsDayInWeekDays(set, day);
}

// The day of the month that the sub-pattern takes from the template, by its definition; none (3000000.0)
// when the month has no day of the set.
TDateTime SelectInMonth(quint8 subPattern, const CalendarMonth& month, const CalendarMonth& templateMonth,
    int templateIndex, TWeekDaySet workdays)
{
    const TDateTime templateDay = templateMonth.Day(templateIndex);
    const int weekday = TCalendarUtils::DayOfTheWeek(templateDay);
    const auto daysOf = [](const CalendarMonth& m, auto accept) {
        QList<TDateTime> days;
        for (int i = 0; i < m.Length; ++i) {
            if (accept(m.Day(i)))
                days.append(m.Day(i));
        }
        return days;
    };
    // n counts from 1, and a rank beyond the list takes its last entry: rank 5 among four Tuesdays
    // gives index 3.
    const auto nthOrLast = [](const QList<TDateTime>& days, int n) {
        return days.isEmpty() ? NullDate : days[std::min<qsizetype>(n, days.size()) - 1];
    };
    // The template day itself is counted, so the rank is at least 1 whenever that day is accepted.
    // ReferenceFirst only supplies templates that are.
    const auto rankFromStart = [&](auto accept) {
        return static_cast<int>(
            daysOf(templateMonth, [&](TDateTime d) { return d <= templateDay && accept(d); }).size());
    };
    const auto rankFromEnd = [&](auto accept) {
        return static_cast<int>(
            daysOf(templateMonth, [&](TDateTime d) { return d >= templateDay && accept(d); }).size());
    };
    // For the sub-patterns that use neither workdays nor weekend days this set is computed but not
    // read.
    const TWeekDaySet set = subPattern == mspNthWorkday || subPattern == mspNthLastWorkday
        ? workdays
        : TCalendarUtils::GetWeekendDays(workdays);
    const auto inSet = [set](TDateTime d) { return InSet(set, d); };
    const auto sameWeekday = [weekday](TDateTime d) { return TCalendarUtils::DayOfTheWeek(d) == weekday; };
    switch (subPattern) {
    case mspSameDay:
        return month.Day(std::min(templateIndex, month.Length - 1));
    case mspSameDayFromEnd:
        // Keeps the distance from the month's end. 30 January has index 29 of 31, a distance of 2,
        // so a 29-day February gives index 27, the 28th. The lower bound of 0 covers a template
        // near the start of a longer month: the 1st of 31 days would give 29 - 31 = -2.
        return month.Day(std::max(month.Length - (templateMonth.Length - templateIndex), 0));
    case mspNthWorkday:
    case mspNthNonWorkday:
        return nthOrLast(daysOf(month, inSet), rankFromStart(inSet));
    case mspNthLastWorkday:
    case mspNthLastNonWorkday: {
        QList<TDateTime> days = daysOf(month, inSet);
        // With the list reversed, nthOrLast counts from the month's end, and a rank that is too
        // high takes the earliest matching day.
        std::reverse(days.begin(), days.end());
        return nthOrLast(days, rankFromEnd(inSet));
    }
    case mspNthWeekday:
        return nthOrLast(daysOf(month, sameWeekday), rankFromStart(sameWeekday));
    default:
        // A month has at least 28 days, so each weekday occurs in it and the list is not empty.
        return daysOf(month, sameWeekday).last();
    }
}

// The first occurrence by definition: the first day on or after the range start that has the shape.
TDateTime ReferenceFirst(const TRecurrenceInfo& rule, quint8 subPattern, const MonthTable& months)
{
    const TDateTime start = rule.GetRangeStartDate();
    const int weekday = TCalendarUtils::DayOfTheWeek(start);
    for (TDateTime day = start; day <= months.LastDay(); day += 1) {
        switch (subPattern) {
        case mspNthWorkday:
        case mspNthLastWorkday:
            if (InSet(rule.GetWorkdays(), day))
                return day;
            break;
        case mspNthNonWorkday:
        case mspNthLastNonWorkday:
            if (InSet(TCalendarUtils::GetWeekendDays(rule.GetWorkdays()), day))
                return day;
            break;
        case mspLastWeekday: {
            const CalendarMonth& month = months[months.IndexOfDay(day)];
            // It is the last such weekday when a week later lies beyond the month. In January
            // 2024, 24 + 7 = 31 is still inside, so Wednesday the 24th fails and the 31st passes.
            if (TCalendarUtils::DayOfTheWeek(day) == weekday && day + 7 > month.Day(month.Length - 1))
                return day;
            break;
        }
        // The remaining sub-patterns can describe any day, so the range start itself is the first
        // occurrence.
        default:
            return day;
        }
    }
    return NullDate;
}

// The occurrences of a monthly or annual rule up to Until, by the definition of its sub-pattern.
QList<TDateTime> ReferenceOccurrences(const TRecurrenceInfo& rule, const MonthTable& months, TDateTime until)
{
    const bool annual = rule.GetRecurrenceType() == rtAnnually;
    const quint8 subPattern = annual ? rule.GetAnnualSubPattern() : rule.GetMonthlySubPattern();
    const TDateTime first = ReferenceFirst(rule, subPattern, months);
    QList<TDateTime> days;
    if (TDateUtils::IsNullDate(first))
        return days;
    // The template is the first occurrence, not the range start. A workday rule that starts on a
    // day off can move into the next month, and its rank is then taken there.
    const int templateMonthIndex = months.IndexOfDay(first);
    const CalendarMonth& templateMonth = months[templateMonthIndex];
    const int templateIndex = static_cast<int>(first - templateMonth.First);
    const auto add = [&](int monthIndex) {
        const TDateTime day
            = SelectInMonth(subPattern, months[monthIndex], templateMonth, templateIndex, rule.GetWorkdays());
        // NullDate is greater than the until dates used here, so a month without a matching day
        // ends the list as well.
        if (day > until)
            return false;
        days.append(day);
        return true;
    };
    if (!annual) {
        // Steps over table entries, so in the lunar calendar a leap month counts as a month of its
        // own.
        for (int index = templateMonthIndex; index < months.Size(); index += rule.GetFrequency()) {
            if (!add(index))
                break;
        }
        return days;
    }
    // The loop has no limit of its own: it ends when the day passes until or when the year is no
    // longer in the table.
    for (int year = templateMonth.Year;; year += rule.GetFrequency()) {
        int index = months.IndexOfMonth(year, templateMonth.MonthCode);
        // Only a leap month code gains from the second lookup, which tries the ordinary month of
        // that number. For an ordinary code it repeats the same search.
        if (index < 0)
            index = months.IndexOfMonth(year, TCalendarArithmetic::GetMonthNumber(templateMonth.MonthCode));
        if (index < 0 || !add(index))
            return days;
    }
}

std::string Describe(const TRecurrenceInfo& rule)
{
    const bool annual = rule.GetRecurrenceType() == rtAnnually;
    return std::string(annual ? "annual" : "monthly") + " calendar " + std::to_string(rule.GetCalendarID())
        + " sub-pattern " + std::to_string(annual ? rule.GetAnnualSubPattern() : rule.GetMonthlySubPattern())
        + " every " + std::to_string(rule.GetFrequency()) + " from day "
        + std::to_string(static_cast<int>(rule.GetRangeStartDate())) + " workdays "
        + std::to_string(rule.GetWorkdays());
}

// Anchors on the month shapes that matter: the first days, the days that short months lack and the last
// day of each month of the given years.
const QList<int> kMonthlyAnchorDays {1, 8, 22, 28, 29, 30, 31};
const QList<int> kAnnualAnchorDays {1, 29, 30, 31};

QList<TDateTime> AnchorsIn(
    const MonthTable& months, int firstYear, int lastYear, const QList<int>& daysOfMonth)
{
    QList<TDateTime> anchors;
    for (int index = 0; index < months.Size(); ++index) {
        const CalendarMonth& month = months[index];
        if (month.Year < firstYear || month.Year > lastYear)
            continue;
        for (const int day : daysOfMonth) {
            // Days that a month lacks are left out rather than clamped, so 30 gives an anchor only
            // in months that have it.
            if (day <= month.Length)
                anchors.append(month.Day(day - 1));
        }
    }
    return anchors;
}

// Runs the eight sub-patterns for each anchor and stops starting new cases once failures reaches
// 10.
void CheckAgainstReference(quint8 type, int calendarID, const MonthTable& months,
    const QList<TDateTime>& anchors, const QList<int>& frequencies, int spanDays)
{
    const TWeekDaySet workdaySets[] = {62, 0x82, 0x7E, 0x40};
    int failures = 0;
    int variant = 0;
    for (const TDateTime anchor : anchors) {
        for (quint8 subPattern = 0; subPattern < 8 && failures < 10; ++subPattern, ++variant) {
            // The variant number runs on across anchors, so the frequencies rotate instead of
            // multiplying the number of cases. With five frequencies, sub-pattern 0 takes entry 0
            // for the first anchor and entry 8 % 5 = 3 for the second.
            const int frequency = frequencies[variant % frequencies.size()];
            auto rule = MakeRule(type, calendarID, anchor, frequency);
            rule->SetWorkdays(workdaySets[variant % 4]);
            if (type == rtAnnually)
                rule->SetAnnualSubPattern(subPattern);
            else
                rule->SetMonthlySubPattern(subPattern);
            // The comparison ends at least 40 days before the table does. Anchors later than that
            // are skipped, which includes those in the last month of lunar 2050;
            // LunarRuleEndsWithTheCalendar covers that end.
            const TDateTime until = std::min(anchor + spanDays, months.LastDay() - 40);
            if (anchor > until)
                continue;
            ExpectOccurrences(
                *rule, ReferenceOccurrences(*rule, months, until), until, Describe(*rule), failures);
        }
    }
}

TEST_F(MonthlyAnnualPatternTest, GregorianMonthlyAgreesWithTheDefinition)
{
    CheckAgainstReference(rtMonthly, kGregorianCalendarID, GregorianMonths(),
        AnchorsIn(GregorianMonths(), 2024, 2024, kMonthlyAnchorDays), {1, 2, 3, 5, 12}, 800);
    // 2100 is not a leap year, so here February has 28 days, against 29 in the 2024 run.
    CheckAgainstReference(rtMonthly, kGregorianCalendarID, GregorianMonths(),
        AnchorsIn(GregorianMonths(), 2100, 2100, kMonthlyAnchorDays), {1, 4}, 500);
}

TEST_F(MonthlyAnnualPatternTest, LunarMonthlyAgreesWithTheDefinition)
{
    // 2020, 2023 and 2033 contain a leap month, so both stepping across one and starting in one
    // are compared.
    for (const int year : {1901, 2020, 2023, 2033, 2050})
        CheckAgainstReference(rtMonthly, kLunarCalendarID, LunarMonths(),
            AnchorsIn(LunarMonths(), year, year, kMonthlyAnchorDays), {1, 2, 3, 13}, 700);
}

TEST_F(MonthlyAnnualPatternTest, GregorianAnnualAgreesWithTheDefinition)
{
    // The anchors include 29 February 2024. With frequency 4 the rule meets only leap years within
    // this span, while 1 and 2 also meet years that need the clamp.
    CheckAgainstReference(rtAnnually, kGregorianCalendarID, GregorianMonths(),
        AnchorsIn(GregorianMonths(), 2024, 2024, kAnnualAnchorDays), {1, 2, 4}, 30 * 366);
}

TEST_F(MonthlyAnnualPatternTest, LunarAnnualAgreesWithTheDefinition)
{
    // Forty years from any of these anchors passes the end of the lunar table, so until is cut to
    // 40 days before it.
    for (const int year : {2020, 2023, 2025, 2033, 2049})
        CheckAgainstReference(rtAnnually, kLunarCalendarID, LunarMonths(),
            AnchorsIn(LunarMonths(), year, year, kAnnualAnchorDays), {1, 2, 3}, 40 * 366);
}

} // namespace
