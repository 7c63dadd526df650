/*
 * Checks the English sentences that describe recurrence rules, for appointments and for tasks.
 * Each table row builds a rule, sets the few properties that matter, and compares its description
 * with a text whose date markers are filled in by the rule's own calendar. The fixture holds a
 * British locale and loaded calendars during each test, since times and dates depend on both.
 * Ordinals such as "3rd weekday" are not given to the rule but follow from its start date, so the
 * dates in the tables are chosen to produce them.
 */
#include "CalendarFixture.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/TaskRecurrenceInfo.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The user's time format of these tests: 09:00.
class BritishLocale
{
public:
    BritishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    ~BritishLocale() { QLocale::setDefault(previous_); }
    BritishLocale(const BritishLocale&) = delete;
    BritishLocale& operator=(const BritishLocale&) = delete;

private:
    // Initialised before the constructor body runs, so it holds the default locale from before the
    // change and the destructor can put it back. Copying is ruled out because a second object
    // would restore it at the wrong time.
    QLocale previous_;
};

// The expected text with %1 and %2 replaced by the range start and end as the rule's calendar writes
// them in the user's date format.
QString WithDates(const char* expected, const TRecurrenceInfo& rule)
{
    // The pointer is used without a check, so the rule must already have a type and calendar that
    // give it an arithmetic.
    const TCalendarArithmetic& calendar = *rule.GetEffectiveArithmetic();
    QString text = QString::fromUtf8(expected);
    // Replacing leaves a text without markers as it is. The lunar cases rely on this: they spell
    // out the date themselves and so check the calendar's own wording too.
    text.replace(QLatin1String("%1"), calendar.FormatDate(rule.GetRangeStartDate()));
    return text.replace(QLatin1String("%2"), calendar.FormatDate(rule.GetRangeEndDate()));
}

class RecurrenceDescriptionTest : public ::testing::Test
{
protected:
    // Declared before the calendars, so it is constructed first and destroyed last; the calendars
    // live entirely under the British locale.
    BritishLocale locale;
    LoadedCalendars calendars;
};

// Bit n stands for weekday n, with 1 for Monday and 7 for Sunday. Bit 0 is not used in these sets.
constexpr TWeekDaySet kMondayWednesday = (1 << 1) | (1 << 3);
constexpr TWeekDaySet kSundayMonday = (1 << 7) | (1 << 1);

struct DescriptionCase {
    const char* Expected;
    quint8 Type;
    int CalendarID;
    TDateTime RangeStart;
    int Frequency;
    // Runs after the rule is built and may override what MakeRule has set, such as the start time
    // or duration.
    std::function<void(TRecurrenceInfo&)> Adjust;
};

// The first day of the week decides the order in which the days are named: the same set reads
// "Sunday, Monday" with 7 and "Monday, Sunday" with 1.
void Weekly(TRecurrenceInfo& rule, TWeekDaySet days, quint8 firstDayOfWeek)
{
    rule.SetWeeklyDays(days);
    rule.SetFirstDayOfWeek(firstDayOfWeek);
}

TEST_F(RecurrenceDescriptionTest, EnglishTextPerTypeAndSubPattern)
{
    const auto daily = [](quint8 subPattern) {
        // Captures by value, because the parameter of the outer lambda is gone by the time the
        // case runs.
        return [subPattern](TRecurrenceInfo& rule) { rule.SetDailySubPattern(subPattern); };
    };
    // Only the sub-pattern is set; the number in the text comes from the range start. 5 March 2024
    // is the 3rd weekday after the 1st and the 4th, and 30 January is the last 2nd day of a month
    // of 31 days.
    const auto monthly = [](quint8 subPattern) {
        return [subPattern](TRecurrenceInfo& rule) { rule.SetMonthlySubPattern(subPattern); };
    };
    // Takes the same sub-pattern values as the monthly rules and adds the month. 2 June 2024 is a
    // Sunday after Saturday the 1st, hence the "2nd weekend day of June".
    const auto annual = [](quint8 subPattern) {
        return [subPattern](TRecurrenceInfo& rule) { rule.SetAnnualSubPattern(subPattern); };
    };
    // The distance to the festival is not set either; it is the difference between the range start
    // and the festival's date in that year.
    const auto festival = [](int festivalID) {
        return [festivalID](TRecurrenceInfo& rule) { rule.SetFestivalID(festivalID); };
    };
    const int gregorian = kGregorianCalendarID;
    // Under this calendar the day and month are counted in lunar terms: 10 February 2024 is the
    // first day of the lunar year, so the rule says "1st" and not "10th". A leap month is marked
    // by a flag on the month number and keeps its own name in the text.
    const int lunar = kLunarCalendarID;
    // The reference for the offsets below: a start 2 days later reads "2 day(s) after Easter", one
    // 47 days earlier, 13 February, "47 day(s) before Easter". On the day itself no offset is
    // written.
    const TDateTime easter2024 = Date(2024, 3, 31);
    const DescriptionCase cases[] = {
        {"every week on Monday, Wednesday effective %1 from 09:00 to 09:30.", rtWeekly, gregorian,
            Date(2024, 3, 4), 1, [](TRecurrenceInfo& r) { Weekly(r, kMondayWednesday, 1); }},
        {"every 2 weeks on Sunday, Monday effective %1 from 09:00 to 09:30.", rtWeekly, gregorian,
            Date(2024, 3, 4), 2, [](TRecurrenceInfo& r) { Weekly(r, kSundayMonday, 7); }},
        {"every 2 weeks on Monday, Sunday effective %1 from 09:00 to 09:30.", rtWeekly, gregorian,
            Date(2024, 3, 4), 2, [](TRecurrenceInfo& r) { Weekly(r, kSundayMonday, 1); }},
        {"every day effective %1 from 09:00 to 09:30.", rtDaily, gregorian, Date(2024, 3, 4), 1,
            daily(dspEveryNDays)},
        {"every 3 day(s) effective %1 from 09:00 to 09:30.", rtDaily, gregorian, Date(2024, 3, 4), 3,
            daily(dspEveryNDays)},
        {"every weekday effective %1 from 09:00 to 09:30.", rtDaily, gregorian, Date(2024, 3, 4), 1,
            daily(dspEveryWorkday)},
        {"every weekend day effective %1 from 09:00 to 09:30.", rtDaily, gregorian, Date(2024, 3, 4), 1,
            daily(dspEveryNonWorkday)},
        {"the 31th of every month effective %1 from 09:00 to 09:30.", rtMonthly, gregorian, Date(2024, 1, 31),
            1, monthly(mspSameDay)},
        {"the 4th of every 3 months effective %1 from 09:00 to 09:30.", rtMonthly, gregorian,
            Date(2024, 3, 4), 3, monthly(mspSameDay)},
        {"the last 2nd of every month effective %1 from 09:00 to 09:30.", rtMonthly, gregorian,
            Date(2024, 1, 30), 1, monthly(mspSameDayFromEnd)},
        {"the 3rd weekday of every 2 months effective %1 from 09:00 to 09:30.", rtMonthly, gregorian,
            Date(2024, 3, 5), 2, monthly(mspNthWorkday)},
        {"the last 1st weekday of every month effective %1 from 09:00 to 09:30.", rtMonthly, gregorian,
            Date(2024, 3, 29), 1, monthly(mspNthLastWorkday)},
        {"the 1st weekend day of every month effective %1 from 09:00 to 09:30.", rtMonthly, gregorian,
            Date(2024, 3, 2), 1, monthly(mspNthNonWorkday)},
        {"the last 2nd weekend day of every month effective %1 from 09:00 to 09:30.", rtMonthly, gregorian,
            Date(2024, 3, 30), 1, monthly(mspNthLastNonWorkday)},
        {"the 5th Tuesday of every month effective %1 from 09:00 to 09:30.", rtMonthly, gregorian,
            Date(2024, 1, 30), 1, monthly(mspNthWeekday)},
        {"the last Tuesday of every month effective %1 from 09:00 to 09:30.", rtMonthly, gregorian,
            Date(2024, 1, 30), 1, monthly(mspLastWeekday)},
        {"the 1st of every month by Lunar effective 2024年正月初一 from 09:00 to 09:30.", rtMonthly, lunar,
            Date(2024, 2, 10), 1, monthly(mspSameDay)},
        {"the 1st of every 2 months by Lunar effective 2024年正月初一 from 09:00 to 09:30.", rtMonthly, lunar,
            Date(2024, 2, 10), 2, monthly(mspSameDay)},
        {"the 29th of February of every year effective %1 from 09:00 to 09:30.", rtAnnually, gregorian,
            Date(2024, 2, 29), 1, annual(mspSameDay)},
        {"the 29th of February of every 4 years effective %1 from 09:00 to 09:30.", rtAnnually, gregorian,
            Date(2024, 2, 29), 4, annual(mspSameDay)},
        {"the last 1st of February of every year effective %1 from 09:00 to 09:30.", rtAnnually, gregorian,
            Date(2024, 2, 29), 1, annual(mspSameDayFromEnd)},
        {"the 1st weekday of April of every year effective %1 from 09:00 to 09:30.", rtAnnually, gregorian,
            Date(2024, 4, 1), 1, annual(mspNthWorkday)},
        {"the last 2nd weekday of April of every year effective %1 from 09:00 to 09:30.", rtAnnually,
            gregorian, Date(2024, 4, 29), 1, annual(mspNthLastWorkday)},
        {"the 2nd weekend day of June of every year effective %1 from 09:00 to 09:30.", rtAnnually, gregorian,
            Date(2024, 6, 2), 1, annual(mspNthNonWorkday)},
        {"the last 1st weekend day of June of every year effective %1 from 09:00 to 09:30.", rtAnnually,
            gregorian, Date(2024, 6, 30), 1, annual(mspNthLastNonWorkday)},
        {"the 1st Monday of April of every year effective %1 from 09:00 to 09:30.", rtAnnually, gregorian,
            Date(2024, 4, 1), 1, annual(mspNthWeekday)},
        {"the last Monday of April of every year effective %1 from 09:00 to 09:30.", rtAnnually, gregorian,
            Date(2024, 4, 29), 1, annual(mspLastWeekday)},
        {"the 10th of 闰二月 of every year by Lunar effective 2023年闰二月初十 from 09:00 to 09:30.",
            rtAnnually, lunar, LunarDate(2023, 2 | kLeapMonthFlag, 10), 1, annual(mspSameDay)},
        {"Easter of every year effective %1 from 09:00 to 09:30.", rtRegular, gregorian, easter2024, 1,
            festival(TGregorianCalendar::EasterFestivalID)},
        {"2 day(s) after Easter of every 2 years effective %1 from 09:00 to 09:30.", rtRegular, gregorian,
            easter2024 + 2, 2, festival(TGregorianCalendar::EasterFestivalID)},
        {"47 day(s) before Easter of every year effective %1 from 09:00 to 09:30.", rtRegular, gregorian,
            easter2024 - 47, 1, festival(TGregorianCalendar::EasterFestivalID)},
        {"1 day(s) after 冬至 of every year effective %1 from 09:00 to 09:30.", rtRegular, lunar,
            Date(2024, 12, 22), 1, festival(24)},
        {"every day effective %1 to %2 from 09:00 to 09:30.", rtDaily, gregorian, Date(2024, 3, 4), 1,
            [](TRecurrenceInfo& r) {
                // A rule with an end date names both ends of the range.
                r.SetDailySubPattern(dspEveryNDays);
                r.SetRangeType(rrtEndByDate);
                r.SetRangeEndDate(Date(2024, 6, 30));
            }},
        {"every day effective %1 to %2 from 09:00 to 09:30.", rtDaily, gregorian, Date(2024, 3, 4), 1,
            [](TRecurrenceInfo& r) {
                r.SetDailySubPattern(dspEveryNDays);
                // A rule that ends after a number of occurrences is described by its end date as
                // well, not by the count. The task text for repeating on completion differs here
                // and does give the count.
                r.SetRangeType(rrtEndAfterOccurrences);
                r.SetRangeEndDate(Date(2024, 3, 13));
            }},
        {"every day effective %1.", rtDaily, gregorian, Date(2024, 3, 4), 1,
            [](TRecurrenceInfo& r) {
                r.SetDailySubPattern(dspEveryNDays);
                // 1440 minutes are a full day, so the clock times are left out of the text.
                r.SetDuration(1440);
            }},
        {"every day effective %1.", rtDaily, gregorian, Date(2024, 3, 4), 1,
            [](TRecurrenceInfo& r) {
                r.SetDailySubPattern(dspEveryNDays);
                // A duration of -1 also drops the clock times, instead of giving an end before the
                // start.
                r.SetDuration(-1);
            }},
        {"every day effective %1 from 23:00 to 00:30.", rtDaily, gregorian, Date(2024, 3, 4), 1,
            [](TRecurrenceInfo& r) {
                r.SetDailySubPattern(dspEveryNDays);
                // Times are fractions of a day, so 23.0 / 24 is 23:00. Adding 90 minutes passes
                // midnight and the text shows just the clock time, 00:30, with no hint of the next
                // day.
                r.SetStartTime(23.0 / 24);
                r.SetDuration(90);
            }},
        {"", rtNone, gregorian, Date(2024, 3, 4), 1, [](TRecurrenceInfo&) {}},
    };
    for (const DescriptionCase& c : cases) {
        // Uses the defaults of MakeRule for the time, which the expected texts show as 09:00 to
        // 09:30. The last case, of type rtNone, has an empty description.
        auto rule = MakeRule(c.Type, c.CalendarID, c.RangeStart, c.Frequency);
        c.Adjust(*rule);
        // Compared as std::string, so that a failure prints readable text.
        EXPECT_EQ(rule->GetDescription().toStdString(), WithDates(c.Expected, *rule).toStdString());
    }
}

TEST_F(RecurrenceDescriptionTest, LongSubPatternTexts)
{
    struct Case {
        quint8 SubPattern;
        // One date serves both texts, as the ordinal is the same within the month. In January 2024
        // the weekend days begin 6, 7, 13, so the 13th is the 3rd; counted from the end they are
        // 28, 27, 21, so the 21st is the last 3rd. The 3rd of January is the 3rd weekday, with New
        // Year's Day counted as one.
        TDateTime Date;
        const char* Monthly;
        const char* Annual;
    };
    const Case cases[] = {
        {mspSameDay, Date(2024, 1, 31), "The 31th of the month", "The 31th of January of the year"},
        {mspSameDayFromEnd, Date(2024, 1, 30), "The last 2nd of the month",
            "The last 2nd of January of the year"},
        {mspNthWorkday, Date(2024, 1, 3), "The 3rd weekday of the month",
            "The 3rd weekday of January of the year"},
        {mspNthLastWorkday, Date(2024, 1, 31), "The last 1st weekday of the month",
            "The last 1st weekday of January of the year"},
        {mspNthNonWorkday, Date(2024, 1, 13), "The 3rd weekend day of the month",
            "The 3rd weekend day of January of the year"},
        {mspNthLastNonWorkday, Date(2024, 1, 21), "The last 3rd weekend day of the month",
            "The last 3rd weekend day of January of the year"},
        {mspNthWeekday, Date(2024, 1, 30), "The 5th Tuesday of the month",
            "The 5th Tuesday of January of the year"},
        {mspLastWeekday, Date(2024, 1, 30), "The last Tuesday of the month",
            "The last Tuesday of January of the year"},
    };
    const TGregorianCalendar gregorian;
    for (const Case& c : cases) {
        EXPECT_EQ(TRecurrenceInfo::GetMonthlySubPatternText(c.SubPattern, gregorian, false, c.Date, 62)
                      .toStdString(),
            c.Monthly);
        EXPECT_EQ(TRecurrenceInfo::GetAnnualSubPatternText(c.SubPattern, gregorian, false, c.Date, 62)
                      .toStdString(),
            c.Annual);
    }
    // The value 8 is refused by an assertion and does not yield an empty or a default text.
    EXPECT_THROW(TRecurrenceInfo::GetMonthlySubPatternText(8, gregorian, false, Date(2024, 1, 1), 62),
        EAssertionFailed);
}

TEST_F(RecurrenceDescriptionTest, OnCompletionTaskText)
{
    struct Case {
        const char* Expected;
        quint8 Type;
        int CalendarID;
        // A frequency of 1 is written out with a singular unit, "1 day after", where the fixed
        // rules say "every day".
        int Frequency;
        TRecurrenceRangeType RangeType;
    };
    const Case cases[] = {
        {"3 days after this task is completed effective %1.", rtDaily, kGregorianCalendarID, 3, rrtNoEnd},
        {"1 day after this task is completed effective %1.", rtDaily, kGregorianCalendarID, 1, rrtNoEnd},
        {"2 weeks after this task is completed effective %1.", rtWeekly, kGregorianCalendarID, 2, rrtNoEnd},
        {"1 month after this task is completed effective %1.", rtMonthly, kGregorianCalendarID, 1,
            rrtEndByDate},
        {"5 years after this task is completed effective %1, End after 4 occurrences.", rtAnnually,
            kGregorianCalendarID, 5, rrtEndAfterOccurrences},
        {"2 months after this task is completed effective 2024年正月廿一.", rtMonthly, kLunarCalendarID, 2,
            rrtNoEnd},
    };
    for (const Case& c : cases) {
        TTaskRecurrenceInfo rule;
        rule.SetRecurrenceType(c.Type);
        rule.SetCalendarID(c.CalendarID);
        rule.SetFrequency(c.Frequency);
        // Of the ways to end, only the one by occurrences shows up in this text. The monthly case
        // ends by date, yet its sentence stops after the start.
        rule.SetRangeType(c.RangeType);
        // In the lunar case this day is written as the 21st of the first month, counted from 10
        // February as the 1st.
        rule.SetRangeStartDate(Date(2024, 3, 1));
        // Set for all cases, but the count must appear only where the range type ends after
        // occurrences.
        rule.SetOccurrences(4);
        // The bit for Friday. The weekly case must not name the day, since the next date depends
        // on when the task is completed.
        rule.SetWeeklyDays(1 << 5);
        // This switch selects the "after this task is completed" wording; without it a task uses
        // the text of the fixed rules, as the next test shows.
        rule.SetRecurrenceOnCompletionTime(true);
        EXPECT_EQ(rule.GetDescription().toStdString(), WithDates(c.Expected, rule).toStdString());
    }
}

TEST_F(RecurrenceDescriptionTest, TaskWithFixedDaysUsesTheRuleText)
{
    // Neither the completion switch nor a frequency or calendar is set, so the defaults must give
    // a weekly pattern of workdays in the ordinary wording. Unlike the rules from MakeRule, this
    // one has no clock times in its text.
    TTaskRecurrenceInfo rule;
    rule.SetRecurrenceType(rtDaily);
    rule.SetDailySubPattern(dspEveryWorkday);
    rule.SetRangeStartDate(Date(2024, 3, 1));
    EXPECT_EQ(
        rule.GetDescription().toStdString(), WithDates("every weekday effective %1.", rule).toStdString());
}

} // namespace
