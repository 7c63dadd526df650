/*
 * Checks the values a recurrence rule starts with, and how rules are copied, compared and
 * validated. The rules come either from their constructors, which read the current options and a
 * clock held at a fixed moment, or from MakeRule, which takes a type, calendar, start date and
 * frequency. The recurrence type decides which sub-field counts: copying, comparing and validating
 * pass over the sub-fields of other types. The last cases cover the end time of day and a rule
 * whose calendar is not loaded.
 */
#include "recurrence/RecurrenceInfo.h"

#include "CalendarFixture.h"
#include "Clock.h"
#include "KoMultiLang.h"
#include "calendars/GregorianCalendar.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/TaskRecurrenceInfo.h"

#include <gtest/gtest.h>

namespace
{

class RecurrenceInfoTest : public ::testing::Test
{
protected:
    // The calendars and the clock are in place before a test body runs, so a rule constructed
    // there can read both. With the real time the expected start time and dates would change from
    // run to run.
    LoadedCalendars calendars;
    // Wednesday 6 March 2024, 10:10.
    SettableClock clock {QDateTime(QDate(2024, 3, 6), QTime(10, 10))};
};

TEST_F(RecurrenceInfoTest, NewRuleIsWeeklyOnTodayFromTheNextHalfHour)
{
    // The options have to be set before the rule is constructed, because its constructor takes the
    // workdays and the first day of the week from them.
    calendars.Options.FirstDayOfWeek = 1;
    calendars.Options.Workdays = 0x7E;
    const TRecurrenceInfo rule;
    const TDateTime today = Date(2024, 3, 6);
    EXPECT_EQ(rule.GetRecurrenceType(), rtWeekly);
    // From 10:10 the next half hour is 10:30. Times are fractions of a day, where an exact
    // comparison could fail on rounding.
    EXPECT_TRUE(TDateUtils::SameTime(rule.GetStartTime(), TDateUtils::EncodeTime(10, 30, 0, 0)));
    EXPECT_EQ(rule.GetDuration(), 30);
    EXPECT_EQ(rule.GetRangeType(), rrtNoEnd);
    EXPECT_EQ(rule.GetRangeStartDate(), today);
    EXPECT_EQ(rule.GetOccurrences(), 10);
    EXPECT_EQ(rule.GetFrequency(), 1);
    // The end date is that of the tenth weekly occurrence: the first falls on today itself, so
    // nine weeks follow, 9 * 7 = 63 days.
    EXPECT_EQ(rule.GetRangeEndDate(), today + 63);
    EXPECT_EQ(rule.GetCalendarID(), kGregorianCalendarID);
    EXPECT_EQ(rule.GetWorkdays(), 0x7E);
    EXPECT_EQ(rule.GetFirstDayOfWeek(), 1);
    // 6 March 2024 is a Wednesday, day 3 when Sunday is day 0, so bit 3 is set.
    EXPECT_EQ(rule.GetWeeklyDays(), 1 << 3);
    EXPECT_EQ(rule.GetDailySubPattern(), dspEveryNDays);
    EXPECT_EQ(rule.GetMonthlySubPattern(), mspSameDay);
    EXPECT_EQ(rule.GetAnnualSubPattern(), mspSameDay);
    EXPECT_EQ(rule.GetFestivalID(), -1);
    EXPECT_EQ(rule.GetCalendarArithmetic()->GetCalendarGUID(), TGregorianCalendar::CalendarGUID());
    EXPECT_EQ(rule.GetEffectiveCalendar(), calendars.Manager().GetMainCalendar());
}

TEST_F(RecurrenceInfoTest, NewTaskRuleStartsTodayWithoutDuration)
{
    const TTaskRecurrenceInfo rule;
    EXPECT_EQ(rule.GetRangeStartDate(), Date(2024, 3, 6));
    // Unlike a plain rule, a task rule takes no start time from the clock. A duration of -1 stands
    // for none, so the end time of day equals the start and is not a minute before it.
    EXPECT_EQ(rule.GetStartTime(), 0);
    EXPECT_EQ(rule.GetDuration(), -1);
    EXPECT_EQ(rule.GetEndTimeOfDay(), 0);
    EXPECT_FALSE(rule.GetRecurrenceOnCompletionTime());
}

TEST_F(RecurrenceInfoTest, CopyWritesOnlyTheSubFieldOfTheType)
{
    auto source = MakeRule(rtMonthly, kLunarCalendarID, Date(2024, 5, 17), 3);
    source->SetMonthlySubPattern(mspNthWeekday);
    // Weekly days and festival belong to other types than monthly. Their values differ from those
    // of a new rule, 0x22 against 0x08 and 4 against -1, so copying them by mistake would show.
    source->SetWeeklyDays(0x22);
    source->SetFestivalID(4);
    TRecurrenceInfo copy(source.get());
    EXPECT_TRUE(copy.Equals(*source));
    EXPECT_EQ(copy.GetMonthlySubPattern(), mspNthWeekday);
    EXPECT_EQ(copy.GetCalendarID(), kLunarCalendarID);
    EXPECT_NE(copy.GetWeeklyDays(), 0x22);
    EXPECT_NE(copy.GetFestivalID(), 4);
}

TEST_F(RecurrenceInfoTest, CopyOfNoRecurrenceWritesOnlyTheType)
{
    auto target = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 5, 17), 4);
    TRecurrenceInfo none;
    none.SetRecurrenceType(rtNone);
    none.SetFrequency(9);
    // With type rtNone the rest of the source has no meaning, so the target keeps its own
    // frequency 4 and does not take the 9.
    target->CopyFrom(none);
    EXPECT_EQ(target->GetRecurrenceType(), rtNone);
    EXPECT_EQ(target->GetFrequency(), 4);
    EXPECT_EQ(target->GetRangeStartDate(), Date(2024, 5, 17));
}

TEST_F(RecurrenceInfoTest, ComparisonLooksAtTheSubFieldOfTheTypeOnly)
{
    auto a = MakeRule(rtMonthly, kGregorianCalendarID, Date(2024, 5, 17));
    auto b = MakeRule(rtMonthly, kGregorianCalendarID, Date(2024, 5, 17));
    a->SetWeeklyDays(0x02);
    b->SetWeeklyDays(0x04);
    EXPECT_TRUE(TRecurrenceInfo::SameRecurrence(*a, *b));
    EXPECT_TRUE(a->IsEqual(*b));

    struct Change {
        const char* Name;
        void (*Apply)(TRecurrenceInfo&);
    };
    // Every row changes one field of a fresh rule, and the name tells which row failed. A row
    // works only while its value differs from what MakeRule gives: a default duration of 31 there
    // would break the duration row. One minute is 1/1440 of a day.
    const Change changes[] = {
        {"type", [](TRecurrenceInfo& r) { r.SetRecurrenceType(rtAnnually); }},
        {"start time", [](TRecurrenceInfo& r) { r.SetStartTime(r.GetStartTime() + 1.0 / 1440); }},
        {"duration", [](TRecurrenceInfo& r) { r.SetDuration(31); }},
        {"range type", [](TRecurrenceInfo& r) { r.SetRangeType(rrtEndByDate); }},
        {"range start", [](TRecurrenceInfo& r) { r.SetRangeStartDate(r.GetRangeStartDate() + 1); }},
        {"range end", [](TRecurrenceInfo& r) { r.SetRangeEndDate(r.GetRangeEndDate() + 1); }},
        {"occurrences", [](TRecurrenceInfo& r) { r.SetOccurrences(r.GetOccurrences() + 1); }},
        {"frequency", [](TRecurrenceInfo& r) { r.SetFrequency(2); }},
        {"calendar", [](TRecurrenceInfo& r) { r.SetCalendarID(kLunarCalendarID); }},
        {"workdays", [](TRecurrenceInfo& r) { r.SetWorkdays(0x7E); }},
        {"first day of week", [](TRecurrenceInfo& r) { r.SetFirstDayOfWeek(7); }},
        {"sub-pattern", [](TRecurrenceInfo& r) { r.SetMonthlySubPattern(mspLastWeekday); }},
    };
    for (const Change& change : changes) {
        auto changed = MakeRule(rtMonthly, kGregorianCalendarID, Date(2024, 5, 17));
        change.Apply(*changed);
        EXPECT_FALSE(TRecurrenceInfo::SameRecurrence(*a, *changed)) << change.Name;
    }

    // Two rules without recurrence are equal whatever else they hold, here different frequencies
    // and weekly days.
    a->SetRecurrenceType(rtNone);
    b->SetRecurrenceType(rtNone);
    b->SetFrequency(5);
    EXPECT_TRUE(TRecurrenceInfo::SameRecurrence(*a, *b));
}

TEST_F(RecurrenceInfoTest, TaskRulesAlsoCompareTheirOnCompletionFlag)
{
    TTaskRecurrenceInfo a;
    TTaskRecurrenceInfo b(&a, &a);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetRecurrenceOnCompletionTime(true);
    EXPECT_FALSE(a.IsEqual(b));
    const TTaskRecurrenceInfo c(&b, &b);
    EXPECT_TRUE(c.GetRecurrenceOnCompletionTime());
    // A plain rule has no on-completion flag to compare, and IsEqual answers that with an
    // assertion exception, not with false.
    const TRecurrenceInfo plain(&a);
    EXPECT_THROW(a.IsEqual(plain), EAssertionFailed);
}

TEST_F(RecurrenceInfoTest, WeeklyRuleNeedsADay)
{
    auto rule = MakeRule(rtWeekly, kGregorianCalendarID, Date(2024, 5, 17));
    rule->SetWeeklyDays(0x04);
    EXPECT_NO_THROW(rule->Validate());
    rule->SetWeeklyDays(0);
    try {
        rule->Validate();
        FAIL() << "an empty weekly rule passed";
    } catch (const EInvalidRecurrenceInfoException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The recurrence pattern is not valid."));
    }
    // The empty day mask is still there, but it no longer matters once the type is daily.
    rule->SetRecurrenceType(rtDaily);
    EXPECT_NO_THROW(rule->Validate());
}

TEST_F(RecurrenceInfoTest, ValueChecksNameTheirLimits)
{
    struct Case {
        void (*Check)(qint64);
        qint64 Value;
        const char* Message;
    };
    // A null message marks a value that must pass. The values sit on both sides of the limits: 0
    // and 32768 fail as a frequency while 1 and 32767 pass.
    const Case cases[] = {
        {&TRecurrenceInfo::CheckFrequency, 0,
            "Please enter a valid recurrence frequency. It can only be between 1 and 32767."},
        {&TRecurrenceInfo::CheckFrequency, 32768,
            "Please enter a valid recurrence frequency. It can only be between 1 and 32767."},
        {&TRecurrenceInfo::CheckDuration, -1,
            "Please enter a valid duration time. It can only be between 0 and 32767."},
        {&TRecurrenceInfo::CheckOccurrences, 0,
            "Please enter a valid repeat count. It can only be between 1 and 32767."},
        {&TRecurrenceInfo::CheckFrequency, 1, nullptr},
        {&TRecurrenceInfo::CheckFrequency, 32767, nullptr},
        {&TRecurrenceInfo::CheckDuration, 0, nullptr},
        {&TRecurrenceInfo::CheckOccurrences, 32767, nullptr},
    };
    for (const Case& c : cases) {
        try {
            c.Check(c.Value);
            EXPECT_EQ(c.Message, nullptr) << c.Value;
        } catch (const EInvalidRecurrenceInfoException& error) {
            // If a value that should pass is refused, its null message becomes an empty text, so
            // the comparison fails and shows the message thrown.
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.Message ? c.Message : "")) << c.Value;
        }
    }
}

TEST_F(RecurrenceInfoTest, EndTimeOfDayWrapsPastMidnight)
{
    auto rule = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 5, 17));
    rule->SetStartTime(TDateUtils::EncodeTime(23, 0, 0, 0));
    rule->SetDuration(90);
    // 23:00 plus 90 minutes is 24:30; the whole day is dropped and 0:30 remains.
    EXPECT_TRUE(TDateUtils::SameTime(rule->GetEndTimeOfDay(), TDateUtils::EncodeTime(0, 30, 0, 0)));
    rule->SetDuration(-1);
    EXPECT_TRUE(TDateUtils::SameTime(rule->GetEndTimeOfDay(), TDateUtils::EncodeTime(23, 0, 0, 0)));
}

TEST_F(RecurrenceInfoTest, CalendarNotLoadedHasNoArithmetic)
{
    // No calendar with ID 9 is loaded. Both lookups then return null and do not fall back on the
    // main calendar, so callers must check.
    auto rule = MakeRule(rtMonthly, 9, Date(2024, 5, 17));
    EXPECT_EQ(rule->GetCalendarArithmetic(), nullptr);
    EXPECT_EQ(rule->GetEffectiveCalendar(), nullptr);
}

} // namespace
