/*
 * Checks the date arithmetic of rules that repeat a task after its completion, and the helpers for
 * units and durations, on objects in memory with no data file. OnCompletion builds a rule from a
 * type, a calendar and a frequency, and the pattern's static functions turn that rule and a date
 * into a due date. The cases dwell on the edges: short months, leap months and the limits of each
 * calendar. The helper tests run without the fixture and its calendars.
 */
#include "CalendarFixture.h"
#include "calendars/LunarCalendar.h"
#include "events/EventTaskUtils.h"
#include "recurrence/RecurrenceOnCompletionTimePattern.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/TaskRecurrenceInfo.h"

#include <gtest/gtest.h>

namespace
{

class TaskRecurrenceTest : public ::testing::Test
{
protected:
    // Built afresh for each test before its body runs, so the calendars are there for the rules
    // and the lunar dates.
    LoadedCalendars calendars;

    static std::unique_ptr<TTaskRecurrenceInfo> OnCompletion(quint8 type, int calendarID, int frequency)
    {
        auto rule = std::make_unique<TTaskRecurrenceInfo>();
        rule->SetRecurrenceType(type);
        rule->SetCalendarID(calendarID);
        rule->SetFrequency(frequency);
        rule->SetRecurrenceOnCompletionTime(true);
        return rule;
    }
};

TEST_F(TaskRecurrenceTest, NextDuePerUnitInBothCalendars)
{
    const TDateTime lunarLast = TLunarCalendar().GetMaxDate();
    struct Case {
        const char* Name;
        quint8 Type;
        int CalendarID;
        int Frequency;
        TDateTime Completed;
        TDateTime Expected;
    };
    // A month or year step keeps the day and falls back to the last day of a shorter month: 31
    // January gives 29 February 2024. The limits differ by unit: ten days from three before the
    // last lunar day stop at that last day, but a lunar year from 2050 gives the null date. A leap
    // month counts as a month of its own, yet a year later its day 10 lands in the plain second
    // month.
    const Case cases[] = {
        {"3 days", rtDaily, kGregorianCalendarID, 3, Date(2024, 2, 27), Date(2024, 3, 1)},
        {"2 weeks", rtWeekly, kGregorianCalendarID, 2, Date(2024, 5, 10), Date(2024, 5, 24)},
        {"1 month from 31 January", rtMonthly, kGregorianCalendarID, 1, Date(2024, 1, 31), Date(2024, 2, 29)},
        {"1 year from 29 February", rtAnnually, kGregorianCalendarID, 1, Date(2024, 2, 29),
            Date(2025, 2, 28)},
        {"a year past 9999", rtAnnually, kGregorianCalendarID, 1, Date(9999, 6, 1), Date(9999, 12, 31)},
        {"lunar days", rtDaily, kLunarCalendarID, 10, LunarDate(2024, 1, 25), LunarDate(2024, 1, 25) + 10},
        {"lunar days past the calendar", rtDaily, kLunarCalendarID, 10, lunarLast - 3, lunarLast},
        {"lunar weeks", rtWeekly, kLunarCalendarID, 1, LunarDate(2024, 1, 25), LunarDate(2024, 1, 25) + 7},
        {"lunar month into a leap month", rtMonthly, kLunarCalendarID, 1, LunarDate(2023, 2, 30),
            LunarDate(2023, 2 | kLeapMonthFlag, 29)},
        {"lunar month out of a leap month", rtMonthly, kLunarCalendarID, 1,
            LunarDate(2023, 2 | kLeapMonthFlag, 10), LunarDate(2023, 3, 10)},
        {"lunar year from a leap month", rtAnnually, kLunarCalendarID, 1,
            LunarDate(2023, 2 | kLeapMonthFlag, 10), LunarDate(2024, 2, 10)},
        {"lunar year past 2050", rtAnnually, kLunarCalendarID, 1, LunarDate(2050, 6, 1), NullDate},
        {"no unit", rtRegular, kGregorianCalendarID, 1, Date(2024, 5, 10), NullDate},
    };
    for (const Case& c : cases) {
        const auto rule = OnCompletion(c.Type, c.CalendarID, c.Frequency);
        EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetNextDue(*rule, c.Completed), c.Expected) << c.Name;
    }
}

TEST_F(TaskRecurrenceTest, NthDueCountsGenerationsFromTheFirstDueDay)
{
    // The first due day is generation 1, so the third is two steps of two weeks on: 10 May plus 28
    // days is 7 June.
    const auto weekly = OnCompletion(rtWeekly, kGregorianCalendarID, 2);
    EXPECT_EQ(
        TRecurrenceOnCompletionTimePattern::GetNthDue(*weekly, 1, Date(2024, 5, 10)), Date(2024, 5, 10));
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetNthDue(*weekly, 3, Date(2024, 5, 10)), Date(2024, 6, 7));
    // Steps count from the first due day, not from the previous result: day 30 is cut to 29 in the
    // third month and is 30 again in the fifth.
    const auto lunarMonthly = OnCompletion(rtMonthly, kLunarCalendarID, 2);
    // 2023 has a leap second month; the third month has 29 days, the fifth 30.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetNthDue(*lunarMonthly, 2, LunarDate(2023, 2, 30)),
        LunarDate(2023, 3, 29));
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetNthDue(*lunarMonthly, 3, LunarDate(2023, 2, 30)),
        LunarDate(2023, 5, 30));
    // 32766 steps of 32767 months run far past the calendar, and the result is held at its last
    // day.
    const auto monthly = OnCompletion(rtMonthly, kGregorianCalendarID, 32767);
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetNthDue(*monthly, 32767, Date(2024, 5, 10)),
        Date(9999, 12, 31));
}

TEST_F(TaskRecurrenceTest, FirstDueIsHeldInTheCalendar)
{
    // A date outside the lunar calendar is pulled to its nearer end; one inside comes back
    // unchanged.
    const auto lunar = OnCompletion(rtDaily, kLunarCalendarID, 1);
    const TLunarCalendar calendar;
    EXPECT_EQ(
        TRecurrenceOnCompletionTimePattern::GetFirstDue(*lunar, Date(1900, 1, 1)), calendar.GetMinDate());
    EXPECT_EQ(
        TRecurrenceOnCompletionTimePattern::GetFirstDue(*lunar, Date(2060, 1, 1)), calendar.GetMaxDate());
    EXPECT_EQ(
        TRecurrenceOnCompletionTimePattern::ClampToCalendar(*lunar, Date(2024, 1, 1)), Date(2024, 1, 1));
}

TEST(EventTaskUtilsTest, CompletionUnitOfEachType)
{
    // Indexed by recurrence type. Units 2 to 5 are day, week, month and year, numbered as in the
    // unit names tested below.
    const quint8 expected[] = {2, 2, 3, 4, 5, 2, 2};
    for (quint8 type = 0; type < 7; ++type)
        EXPECT_EQ(TEventTaskUtils::PatternToCompletionUnit(type), expected[type]) << int(type);
}

TEST(EventTaskUtilsTest, TimeUnitNames)
{
    struct Case {
        quint8 Unit;
        quint8 Form;
        TLetterCase CaseKind;
        const char* Expected;
    };
    // Form 0 is the singular and 1 the plural; 2 and 7 both give the form with "(s)".
    const Case cases[] = {
        {0, 0, TLetterCase::Upper, "MINUTE"},
        {1, 1, TLetterCase::Lower, "hours"},
        {2, 2, TLetterCase::FirstUpper, "Day(s)"},
        {3, 0, TLetterCase::Lower, "week"},
        {4, 1, TLetterCase::FirstUpper, "Months"},
        {5, 7, TLetterCase::Lower, "year(s)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEventTaskUtils::GetTimeUnitName(c.Unit, c.Form, c.CaseKind).toStdString(), c.Expected);
    EXPECT_THROW(TEventTaskUtils::GetTimeUnitName(6, 0, TLetterCase::Lower), EAssertionFailed);
}

struct TimedEvent : IEventTimes {
    TDateTime Start;
    TDateTime End;

    TimedEvent(TDateTime start, TDateTime end)
        : Start(start)
        , End(end)
    {
    }
    TDateTime GetStartTime() const override { return Start; }
    TDateTime GetEndTime() const override { return End; }
};

// The ends lose their seconds before the subtraction: 9:00:59 to 9:01:00 is one minute though one
// second passed, and 9:00:00 to 9:00:59 is none. A missing end, or an end before the start, gives
// 0 and no negative length.
TEST(EventTaskUtilsTest, DurationInWholeMinutes)
{
    const TDateTime day = Date(2024, 5, 1);
    const auto at = [day](int hour, int minute, int second) {
        return day + TDateUtils::EncodeTime(hour, minute, second, 0);
    };
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(TimedEvent(at(9, 0, 0), at(10, 30, 0))), 90);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(TimedEvent(at(9, 0, 59), at(9, 1, 0))), 1);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(TimedEvent(at(9, 0, 0), at(9, 0, 59))), 0);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(TimedEvent(day, day + 3)), 3 * 1440);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(TimedEvent(at(10, 0, 0), at(9, 0, 0))), 0);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(TimedEvent(NullDate, at(9, 0, 0))), 0);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(TimedEvent(at(9, 0, 0), NullDate)), 0);
}

} // namespace
