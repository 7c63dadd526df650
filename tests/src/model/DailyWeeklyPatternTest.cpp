#include "CalendarFixture.h"
#include "OccurrenceCheck.h"
#include "PythonReference.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/RecurrenceTypes.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <random>

namespace
{

constexpr TDateTime kTenOClock = 10.0 / 24;

TDateTime At(TDateTime day, int hour, int minute)
{
    return day + TDateUtils::EncodeTime(hour, minute, 0, 0);
}

class DailyWeeklyPatternTest : public ::testing::Test
{
protected:
    LoadedCalendars calendars;
};

TEST_F(DailyWeeklyPatternTest, EveryThreeDays)
{
    auto rule = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 1, 1), 3);
    rule->SetDailySubPattern(dspEveryNDays);
    rule->SetStartTime(kTenOClock);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    EXPECT_EQ(pattern->GetNextStartAfter(At(Date(2024, 1, 2), 12, 0)), Date(2024, 1, 4));
    EXPECT_EQ(pattern->CountOccurrences(Date(2024, 1, 1), Date(2024, 1, 6)), 2);
    EXPECT_EQ(pattern->GetNthOccurrence(4, Date(2024, 1, 1)), Date(2024, 1, 10));
}

TEST_F(DailyWeeklyPatternTest, EveryWorkdayFromAFriday)
{
    auto rule = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 1, 5));
    rule->SetDailySubPattern(dspEveryWorkday);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    EXPECT_EQ(pattern->NthFromAnchor(2, Date(2024, 1, 5)), Date(2024, 1, 8));
    EXPECT_EQ(pattern->CountFromAnchor(Date(2024, 1, 5), Date(2024, 1, 10)), 4);
    EXPECT_EQ(pattern->FirstOnOrAfter(Date(2024, 1, 6)), Date(2024, 1, 8));

    rule->SetDailySubPattern(dspEveryNonWorkday);
    EXPECT_EQ(pattern->GetNthOccurrence(3, Date(2024, 1, 5)), Date(2024, 1, 13));
}

TEST_F(DailyWeeklyPatternTest, OffWeeksAreSkipped)
{
    auto rule = MakeRule(rtWeekly, kGregorianCalendarID, Date(2024, 1, 4), 2);
    rule->SetWeeklyDays((1 << 1) | (1 << 4));
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    EXPECT_EQ(pattern->FirstFromAnchor(Date(2024, 1, 5), Date(2024, 1, 4)), Date(2024, 1, 15));
    // The anchor's week holds only the anchor: the second occurrence is in the next week that is on.
    EXPECT_EQ(pattern->GetNthOccurrence(2, Date(2024, 1, 4)), Date(2024, 1, 15));
    EXPECT_EQ(pattern->GetNthOccurrence(3, Date(2024, 1, 4)), Date(2024, 1, 18));
    EXPECT_EQ(pattern->CountOccurrences(Date(2024, 1, 4), Date(2024, 1, 10)), 1);
    EXPECT_EQ(pattern->CountOccurrences(Date(2024, 1, 4), Date(2024, 1, 17)), 2);
}

TEST_F(DailyWeeklyPatternTest, RunningOccurrenceIsCurrent)
{
    auto rule = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 3, 1));
    rule->SetDailySubPattern(dspEveryNDays);
    rule->SetStartTime(kTenOClock);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    const TDateTime today = Date(2024, 3, 12);
    EXPECT_EQ(pattern->GetCurrentOrNext(At(today, 10, 15)), today);
    EXPECT_EQ(pattern->GetNextStartAfter(At(today, 10, 15)), today + 1);
    EXPECT_EQ(pattern->GetCurrentOrNext(At(today, 10, 30)), today + 1);
    EXPECT_EQ(pattern->GetNextStartAfter(At(Date(2024, 2, 1), 0, 0)), Date(2024, 3, 1));
}

TEST_F(DailyWeeklyPatternTest, NothingAfterTheRangeEnd)
{
    auto rule = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 3, 1));
    rule->SetDailySubPattern(dspEveryNDays);
    rule->SetRangeType(rrtEndByDate);
    rule->SetRangeEndDate(Date(2024, 3, 31));
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    EXPECT_EQ(pattern->GetNextStartAfter(At(Date(2024, 3, 30), 12, 0)), Date(2024, 3, 31));
    EXPECT_EQ(pattern->GetNextStartAfter(At(Date(2024, 3, 31), 9, 0)), NullDate);
    EXPECT_EQ(pattern->GetCurrentOrNext(At(Date(2024, 3, 31), 9, 30)), NullDate);
    EXPECT_EQ(pattern->GetCurrentOrNext(At(Date(2024, 4, 5), 0, 0)), NullDate);
}

TEST_F(DailyWeeklyPatternTest, RangeEndingBeforeTheFirstOccurrenceHasNone)
{
    // Weekly on Monday from Saturday 2024-06-01, ending Sunday 2024-06-02: the first Monday is past the end.
    auto rule = MakeRule(rtWeekly, kGregorianCalendarID, Date(2024, 6, 1));
    rule->SetWeeklyDays(1 << 1);
    rule->SetRangeType(rrtEndByDate);
    rule->SetRangeEndDate(Date(2024, 6, 2));
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    for (const TDateTime moment :
        {At(Date(2024, 5, 1), 0, 0), At(Date(2024, 6, 1), 12, 0), At(Date(2024, 6, 3), 0, 0)}) {
        EXPECT_EQ(pattern->GetNextStartAfter(moment), NullDate);
        EXPECT_EQ(pattern->GetCurrentOrNext(moment), NullDate);
    }
}

TEST_F(DailyWeeklyPatternTest, RulesThatCanMatchNoDayFindNothing)
{
    // Bit 0 of a day set is no weekday: a set holding only it matches no day, as an empty one.
    const struct {
        const char* name;
        quint8 type;
        quint8 subPattern;
        TWeekDaySet days;
    } cases[] = {
        {"weekly without days", rtWeekly, 0, 0},
        {"weekly on bit 0 only", rtWeekly, 0, 1},
        {"every workday of bit 0 only", rtDaily, dspEveryWorkday, 1},
        {"every non-workday of a full week", rtDaily, dspEveryNonWorkday, 0xFF},
        {"nth workday of bit 0 only", rtMonthly, mspNthWorkday, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rule = MakeRule(c.type, kGregorianCalendarID, Date(2024, 3, 1));
        if (c.type == rtWeekly) {
            rule->SetWeeklyDays(c.days);
        } else {
            rule->SetWorkdays(c.days);
            if (c.type == rtDaily)
                rule->SetDailySubPattern(c.subPattern);
            else
                rule->SetMonthlySubPattern(c.subPattern);
        }
        const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
        EXPECT_FALSE(pattern->IsValid());
        EXPECT_EQ(pattern->FirstOnOrAfter(Date(2024, 3, 1)), NullDate);
        EXPECT_EQ(pattern->NextMatch(Date(2024, 3, 1)), NullDate);
        EXPECT_EQ(pattern->GetNthOccurrence(1, Date(2024, 3, 1)), NullDate);
        EXPECT_EQ(pattern->CountOccurrences(Date(2024, 3, 1), Date(2024, 5, 1)), 0);
        EXPECT_EQ(pattern->GetNextStartAfter(At(Date(2024, 3, 1), 0, 0)), NullDate);
        EXPECT_EQ(pattern->GetCurrentOrNext(At(Date(2024, 6, 1), 0, 0)), NullDate);
    }
}

// A frequency below 1 is a damaged row: the rule's first occurrence stands, and no step leads past it.
TEST_F(DailyWeeklyPatternTest, AFrequencyBelowOneGivesTheFirstOccurrenceAlone)
{
    const struct {
        const char* name;
        quint8 type;
        TWeekDaySet days;
        int frequency;
    } cases[] = {
        {"weekly on one day", rtWeekly, 1 << 5, 0},
        {"weekly on two days", rtWeekly, (1 << 1) | (1 << 5), 0},
        {"every -1 days", rtDaily, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rule = MakeRule(c.type, kGregorianCalendarID, Date(2024, 3, 1), c.frequency);
        rule->SetWeeklyDays(c.days);
        rule->SetDailySubPattern(dspEveryNDays);
        rule->SetStartTime(kTenOClock);
        const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
        const TRecurrencePatternBase::TSearchStart start = pattern->GetSearchStart();
        ASSERT_EQ(start.First, Date(2024, 3, 1));
        EXPECT_EQ(pattern->GetCurrentOrNext(At(Date(2024, 2, 1), 0, 0), start), Date(2024, 3, 1));
        EXPECT_EQ(pattern->GetNextAfterOccurrence(Date(2024, 3, 1), start), NullDate);
        EXPECT_EQ(pattern->GetNextStartAfter(At(Date(2024, 3, 1), 10, 0), start), NullDate);
    }
}

TEST_F(DailyWeeklyPatternTest, BitZeroBesideWeekdaysCountsNoDay)
{
    const TDateTime monday = Date(2024, 3, 4);
    const struct {
        const char* name;
        quint8 type;
        TWeekDaySet days;
        int n;
        TDateTime nth;
        int countToNth;
    } cases[] = {
        {"weekly on Mondays", rtWeekly, (1 << 1) | 1, 3, monday + 14, 3},
        {"weekly on Monday and Thursday", rtWeekly, (1 << 1) | (1 << 4) | 1, 4, monday + 10, 4},
        {"every workday", rtDaily, DefaultWorkDays | 1, 6, monday + 7, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rule = MakeRule(c.type, kGregorianCalendarID, monday);
        if (c.type == rtWeekly) {
            rule->SetWeeklyDays(c.days);
        } else {
            rule->SetDailySubPattern(dspEveryWorkday);
            rule->SetWorkdays(c.days);
        }
        const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
        EXPECT_TRUE(pattern->IsValid());
        EXPECT_EQ(pattern->GetNthOccurrence(c.n, monday), c.nth);
        EXPECT_EQ(pattern->CountOccurrences(monday, c.nth), c.countToNth);
    }
}

TEST_F(DailyWeeklyPatternTest, BeyondTheCalendarGivesItsLastDay)
{
    auto rule = MakeRule(rtDaily, kGregorianCalendarID, Date(9999, 12, 1), 7);
    rule->SetDailySubPattern(dspEveryNDays);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    EXPECT_EQ(pattern->GetNthOccurrence(100, Date(9999, 12, 1)), Date(9999, 12, 31));
    EXPECT_EQ(pattern->CountOccurrences(Date(9999, 12, 1), NullDate), 5);
    EXPECT_EQ(pattern->GetNextStartAfter(At(Date(9999, 12, 29), 12, 0)), NullDate);
}

// The search start is the rule's first occurrence with the calendar's range it lies in; without one, the
// range is not known either.
TEST_F(DailyWeeklyPatternTest, TheSearchStartHoldsTheFirstOccurrenceAndTheCalendarsRange)
{
    const TDateTime minDate = calendars.Manager().GetMinDate(kGregorianCalendarID);
    const TDateTime maxDate = calendars.Manager().GetMaxDate(kGregorianCalendarID);
    const struct {
        const char* name;
        int calendarID;
        TDateTime rangeStart;
        TWeekDaySet days;
        TRecurrencePatternBase::TSearchStart expected;
    } cases[] = {
        {"Fridays from a Wednesday", kGregorianCalendarID, Date(2024, 1, 3), 1 << 5,
            {Date(2024, 1, 5), minDate, maxDate}},
        {"Mondays from a Monday", kGregorianCalendarID, Date(2024, 1, 1), 1 << 1,
            {Date(2024, 1, 1), minDate, maxDate}},
        {"past the calendar's last day", kGregorianCalendarID, Date(9999, 12, 31), 1 << 1, {NullDate, 0, 0}},
        {"no weekday", kGregorianCalendarID, Date(2024, 1, 1), 0, {NullDate, 0, 0}},
        {"a calendar not loaded", 999, Date(2024, 1, 1), 1 << 1, {NullDate, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rule = MakeRule(rtWeekly, c.calendarID, c.rangeStart);
        rule->SetWeeklyDays(c.days);
        const auto start = TRecurrencePatternFactory::CreatePattern(*rule)->GetSearchStart();
        EXPECT_EQ(start.First, c.expected.First);
        EXPECT_EQ(start.MinDate, c.expected.MinDate);
        EXPECT_EQ(start.MaxDate, c.expected.MaxDate);
    }
}

TEST_F(DailyWeeklyPatternTest, DaysWithATimeAreRefused)
{
    auto rule = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 3, 1));
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
    EXPECT_THROW(pattern->FirstOnOrAfter(Date(2024, 3, 1) + 0.5), EAssertionFailed);
    EXPECT_THROW(pattern->GetNthOccurrence(1, Date(2024, 3, 1) + 0.5), EAssertionFailed);
}

TEST_F(DailyWeeklyPatternTest, FactoryRefusesARuleWithoutRecurrence)
{
    auto rule = MakeRule(rtNone, kGregorianCalendarID, Date(2024, 3, 1));
    EXPECT_THROW(TRecurrencePatternFactory::CreatePattern(*rule), EAssertionFailed);
    rule->SetRecurrenceType(0x80 | rtWeekly);
    EXPECT_NE(
        dynamic_cast<TWeeklyRecurrence*>(TRecurrencePatternFactory::CreatePattern(*rule).get()), nullptr);
}

// Rules generated for the comparison with dateutil's rrule.
struct GeneratedRule {
    std::unique_ptr<TRecurrenceInfo> Rule;
    QByteArray ReferenceLine;
    TDateTime Until = 0;
};

// The first day on or after Day with a weekday of the set, walking day by day.
TDateTime FirstInSet(TWeekDaySet set, TDateTime day)
{
    while (!TCalendarUtils::IsDayInWeekDays(set, day))
        day += 1;
    return day;
}

QByteArray WeekdayDigits(TWeekDaySet set)
{
    QByteArray digits;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (set & (1 << weekday))
            digits += char('0' + weekday);
    }
    return digits;
}

std::vector<GeneratedRule> GenerateRules(int count)
{
    std::mt19937 random(20240104);
    const auto pick
        = [&random](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const int firstStart = static_cast<int>(Date(1995, 1, 1));
    const int lastStart = static_cast<int>(Date(2035, 12, 31));
    std::vector<GeneratedRule> rules;
    for (int i = 0; i < count; ++i) {
        const TDateTime start = pick(firstStart, lastStart);
        const TDateTime until = start + pick(30, 300);
        const int kind = i % 3;
        GeneratedRule generated;
        QByteArray freq = "DAILY";
        QByteArray weekdays = "-";
        int interval = 1;
        int weekStart = 1;
        TDateTime referenceStart = start;
        if (kind == 0) {
            interval = pick(1, 12);
            generated.Rule = MakeRule(rtDaily, kGregorianCalendarID, start, interval);
            generated.Rule->SetDailySubPattern(dspEveryNDays);
        } else if (kind == 1) {
            const TWeekDaySet workdays = static_cast<TWeekDaySet>(pick(1, 126) << 1);
            const bool onWorkdays = pick(0, 1) == 1;
            generated.Rule = MakeRule(rtDaily, kGregorianCalendarID, start, pick(1, 5));
            generated.Rule->SetWorkdays(workdays);
            generated.Rule->SetDailySubPattern(onWorkdays ? dspEveryWorkday : dspEveryNonWorkday);
            weekdays = WeekdayDigits(onWorkdays ? workdays : TCalendarUtils::GetWeekendDays(workdays));
        } else {
            const TWeekDaySet days = static_cast<TWeekDaySet>(pick(1, 127) << 1);
            interval = pick(1, 6);
            weekStart = pick(1, 7);
            generated.Rule = MakeRule(rtWeekly, kGregorianCalendarID, start, interval);
            generated.Rule->SetWeeklyDays(days);
            generated.Rule->SetFirstDayOfWeek(static_cast<quint8>(weekStart));
            freq = "WEEKLY";
            weekdays = WeekdayDigits(days);
            // The rule's anchor is its first day of the set; rrule starts its weeks from dtstart.
            referenceStart = FirstInSet(days, start);
        }
        generated.Until = until;
        generated.ReferenceLine = freq + ' ' + QByteArray::number(interval) + ' ' + weekdays + ' '
            + QByteArray::number(weekStart) + ' ' + QByteArray::number(static_cast<int>(referenceStart)) + ' '
            + QByteArray::number(static_cast<int>(until)) + '\n';
        rules.push_back(std::move(generated));
    }
    return rules;
}

QList<TDateTime> ParseDays(const QString& line)
{
    QList<TDateTime> days;
    if (line == u"-")
        return days;
    for (const QString& field : line.split(u' '))
        days.append(field.toInt());
    return days;
}

TEST_F(DailyWeeklyPatternTest, AgreesWithDateutilRrule)
{
    const std::vector<GeneratedRule> rules = GenerateRules(3000);
    QByteArray input;
    for (const GeneratedRule& generated : rules)
        input += generated.ReferenceLine;
    const QStringList reference = RunPythonReference(QStringLiteral("recurrence/dateutil_rrule.py"), input);
    ASSERT_EQ(reference.size(), static_cast<qsizetype>(rules.size()));

    int failures = 0;
    for (size_t i = 0; i < rules.size() && failures < 10; ++i) {
        const QList<TDateTime> expected = ParseDays(reference[static_cast<qsizetype>(i)]);
        const std::string context = rules[i].ReferenceLine.trimmed().toStdString();
        ExpectOccurrences(*rules[i].Rule, expected, rules[i].Until, context, failures);
    }
}

} // namespace
