/*
 * Checks how the occurrences of a recurrence rule are listed for a span of days. The first test
 * compares OccurrencesInRange with starts worked out by hand. The second hands
 * ForEachOccurrenceInRange a mark that carries over from one span to the next, and compares what
 * it reports with OccurrencesInRange, which is given no mark. It therefore shows that the two ways
 * agree, while the dates themselves are pinned down by the first test. Spans are given as a first
 * and a last day, both included, and times are day numbers whose fraction is the time of day.
 */
#include "events/EventOccurrences.h"

#include "CalendarFixture.h"
#include "calendars/LunarCalendar.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{

// Adds the time of day as a fraction of a day: nine o'clock is 0.375, so 3 May 2024 at nine is
// 45415.375.
TDateTime At(TDateTime day, int hour, int minute = 0)
{
    return day + TDateUtils::EncodeTime(hour, minute, 0, 0);
}

// Keeps order and length, so index i in the result belongs to occurrence i; the end time check
// below relies on that.
QList<TDateTime> StartsOf(const QList<TEventOccurrence>& occurrences)
{
    QList<TDateTime> starts;
    for (const TEventOccurrence& occurrence : occurrences)
        starts.append(occurrence.ScheduledTime);
    return starts;
}

class EventOccurrencesTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture object for each test, so the calendars are there before the test
    // body makes its first rule and go when the test ends.
    LoadedCalendars calendars;
};

TEST_F(EventOccurrencesTest, SeriesInARange)
{
    // The deleted occurrences are written as they are stored: day numbers parted by CRLF.
    // 45422.375 and 45429.375 are 10 and 17 May 2024 at 09:00, which leaves 3 and 24 May of the
    // four Fridays in that case.
    struct Case {
        const char* name;
        std::unique_ptr<TRecurrenceInfo> rule;
        const char* deleted;
        TDateTime from, to;
        QList<TDateTime> expected;
    };
    // Weekly on Fridays at 09:00 from 2024-05-03.
    auto fridays = [] {
        // Each call makes a rule of its own, because a case owns its rule and some callers change
        // theirs before handing it over.
        auto rule = MakeRule(rtWeekly, kGregorianCalendarID, Date(2024, 5, 3));
        // Bit n stands for weekday n, with Monday as 1 and Sunday as 7, so 1 << 5 is Friday; 3 May
        // 2024 is one.
        rule->SetWeeklyDays(1 << 5);
        return rule;
    };
    auto endingFridays = fridays();
    endingFridays->SetRangeType(rrtEndByDate);
    // The end date counts as a whole day: it is given as midnight, yet the occurrence at 09:00 on
    // 17 May is still expected.
    endingFridays->SetRangeEndDate(Date(2024, 5, 17));
    // Every second Friday up to 2024-06-14, and Mondays and Fridays: stepped from an occurrence to the
    // next, and searched for.
    auto secondFridays = fridays();
    // Two weeks at a time from 3 May gives 17 May, 31 May and 14 June; the last falls on the end
    // date and is kept.
    secondFridays->SetFrequency(2);
    secondFridays->SetRangeType(rrtEndByDate);
    secondFridays->SetRangeEndDate(Date(2024, 6, 14));
    auto mondaysAndFridays = fridays();
    // The series starts on a Friday, so its first Monday is 6 May, and the expected order is 3, 6,
    // 10, 13 May.
    mondaysAndFridays->SetWeeklyDays(1 << 1 | 1 << 5);
    // Every day from 23:00 for three hours: the occurrence of the day before still runs at midnight.
    auto nights = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 5, 1));
    nights->SetDailySubPattern(dspEveryNDays);
    // Written with 23.0 because 23 / 24 in integers would be 0 and move the nights to midnight.
    nights->SetStartTime(23.0 / 24);
    // 180 minutes take the night of 1 May to 02:00 on 2 May, so asking for 2 May alone must give
    // two occurrences, the earlier one starting before the span.
    nights->SetDuration(180);
    // Every lunar year on the 15th of the first month (the lantern festival).
    auto lantern = MakeRule(rtAnnually, kLunarCalendarID, LunarDate(2023, 1, 15));
    // The rule starts in lunar year 2023 while the span covers 2024 and 2025, so two occurrences
    // are expected and the first is left out.
    lantern->SetAnnualSubPattern(mspSameDay);

    Case cases[] = {
        {"fridays in May", fridays(), "", Date(2024, 5, 1), Date(2024, 5, 31),
            {At(Date(2024, 5, 3), 9), At(Date(2024, 5, 10), 9), At(Date(2024, 5, 17), 9),
                At(Date(2024, 5, 24), 9), At(Date(2024, 5, 31), 9)}},
        {"deleted occurrences skipped", fridays(), "45422.375\r\n45429.375", Date(2024, 5, 1),
            Date(2024, 5, 24), {At(Date(2024, 5, 3), 9), At(Date(2024, 5, 24), 9)}},
        {"one day", fridays(), "", Date(2024, 5, 10), Date(2024, 5, 10), {At(Date(2024, 5, 10), 9)}},
        {"range end", std::move(endingFridays), "", Date(2024, 5, 1), Date(2024, 6, 30),
            {At(Date(2024, 5, 3), 9), At(Date(2024, 5, 10), 9), At(Date(2024, 5, 17), 9)}},
        {"before the series", fridays(), "", Date(2024, 4, 1), Date(2024, 4, 30), {}},
        {"every second week", std::move(secondFridays), "", Date(2024, 5, 1), Date(2024, 6, 30),
            {At(Date(2024, 5, 3), 9), At(Date(2024, 5, 17), 9), At(Date(2024, 5, 31), 9),
                At(Date(2024, 6, 14), 9)}},
        {"two weekdays", std::move(mondaysAndFridays), "", Date(2024, 5, 1), Date(2024, 5, 14),
            {At(Date(2024, 5, 3), 9), At(Date(2024, 5, 6), 9), At(Date(2024, 5, 10), 9),
                At(Date(2024, 5, 13), 9)}},
        {"running into the range", std::move(nights), "", Date(2024, 5, 2), Date(2024, 5, 2),
            {At(Date(2024, 5, 1), 23), At(Date(2024, 5, 2), 23)}},
        {"lunar annual", std::move(lantern), "", Date(2024, 1, 1), Date(2025, 12, 31),
            {At(LunarDate(2024, 1, 15), 9), At(LunarDate(2025, 1, 15), 9)}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto occurrences
            = OccurrencesInRange(*c.rule, TDeletedEventItems(QString::fromLatin1(c.deleted)), c.from, c.to);
        const QList<TDateTime> starts = StartsOf(occurrences);
        // An assertion that ends the test, since the loop below indexes both lists by the same i.
        ASSERT_EQ(starts.size(), c.expected.size());
        for (qsizetype i = 0; i < starts.size(); ++i) {
            EXPECT_TRUE(TDateUtils::SameDateTime(starts[i], c.expected[i])) << i;
            // Durations are in minutes and times in days, hence the division by 1440; 180 minutes
            // become 0.125.
            EXPECT_TRUE(
                TDateUtils::SameDateTime(occurrences[i].EndTime, starts[i] + c.rule->GetDuration() / 1440.0));
        }
    }
}

// A walk that starts on the day after the last one starts where that one left off (its mark) instead of
// searching from the rule's start: month after month, in steps of any size, after a jump away and back, it
// finds what a walk searching afresh finds, for rules of every kind and occurrences that run past midnight
// or for days.
TEST_F(EventOccurrencesTest, AWalkFromWhereTheLastLeftOffFindsWhatAFreshOneFinds)
{
    // Makes a rule and lets the case shape it before it is moved into the table. The shape runs
    // within the call, so the lambdas that capture everyNDays by reference never outlive it.
    const auto rule = [](quint8 type, int calendarID, TDateTime rangeStart, int frequency,
                          const std::function<void(TRecurrenceInfo&)>& shape) {
        auto made = MakeRule(type, calendarID, rangeStart, frequency);
        shape(*made);
        return made;
    };
    // Returns a lambda that holds the days by value, because the parameter is gone by the time the
    // rule is shaped.
    const auto weekly
        = [](TWeekDaySet days) { return [days](TRecurrenceInfo& r) { r.SetWeeklyDays(days); }; };
    const auto everyNDays = [](TRecurrenceInfo& r) { r.SetDailySubPattern(dspEveryNDays); };
    const struct {
        const char* name;
        std::unique_ptr<TRecurrenceInfo> rule;
        const char* deleted;
    } cases[] = {
        {"every third Wednesday", rule(rtWeekly, kGregorianCalendarID, Date(2024, 1, 3), 3, weekly(1 << 3)),
            ""},
        {"Mondays and Fridays",
            rule(rtWeekly, kGregorianCalendarID, Date(2024, 1, 1), 1, weekly(1 << 1 | 1 << 5)), ""},
        {"every other day at midnight",
            rule(rtDaily, kGregorianCalendarID, Date(2024, 1, 1), 2,
                [&everyNDays](TRecurrenceInfo& r) {
                    everyNDays(r);
                    r.SetStartTime(0);
                }),
            ""},
        {"nights running past midnight",
            rule(rtDaily, kGregorianCalendarID, Date(2024, 1, 1), 1,
                [&everyNDays](TRecurrenceInfo& r) {
                    everyNDays(r);
                    r.SetStartTime(23.0 / 24);
                    r.SetDuration(180);
                }),
            ""},
        {"Sundays for two days, the first deleted",
            rule(rtWeekly, kGregorianCalendarID, Date(2024, 1, 7), 1,
                [](TRecurrenceInfo& r) {
                    r.SetWeeklyDays(1 << 7);
                    // The deleted entry 45298.9166666667 is 7 January 2024 at 22:00, this rule's
                    // first occurrence, with 22/24 rounded to ten places.
                    r.SetStartTime(22.0 / 24);
                    r.SetDuration(2 * 1440);
                }),
            "45298.9166666667"},
        {"a first occurrence of three days",
            rule(rtWeekly, kGregorianCalendarID, Date(2024, 2, 14), 2,
                [](TRecurrenceInfo& r) {
                    r.SetWeeklyDays(1 << 3);
                    // Three days from Wednesday 14 February reach into the 17th, so a span that
                    // begins inside them must still report the occurrence.
                    r.SetDuration(3 * 1440);
                }),
            ""},
        {"the 31st, ended by date",
            rule(rtMonthly, kGregorianCalendarID, Date(2024, 1, 31), 1,
                [](TRecurrenceInfo& r) {
                    r.SetMonthlySubPattern(mspSameDay);
                    r.SetRangeType(rrtEndByDate);
                    r.SetRangeEndDate(Date(2024, 9, 30));
                }),
            ""},
        {"after five occurrences",
            rule(rtWeekly, kGregorianCalendarID, Date(2024, 3, 5), 1,
                [](TRecurrenceInfo& r) {
                    r.SetWeeklyDays(1 << 2);
                    r.SetRangeType(rrtEndAfterOccurrences);
                    // Tuesdays from 5 March end with 2 April. A walk that resumes in the middle
                    // has to keep the count, or it would go on past the fifth.
                    r.SetOccurrences(5);
                }),
            ""},
        {"lunar annual",
            rule(rtAnnually, kLunarCalendarID, LunarDate(2023, 1, 15), 1,
                [](TRecurrenceInfo& r) { r.SetAnnualSubPattern(mspSameDay); }),
            ""},
        {"across day 0", rule(rtWeekly, kGregorianCalendarID, Date(1899, 11, 1), 1, weekly(1 << 6 | 1 << 1)),
            ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One pattern and one search start serve the whole case, so what changes from walk to walk
        // is the span and the mark.
        const auto pattern = TRecurrencePatternFactory::CreatePattern(*c.rule);
        const auto searchStart = pattern->GetSearchStart();
        const TDeletedEventItems deleted(QString::fromLatin1(c.deleted));
        const TDateTime first = TDateUtils::DateOf(c.rule->GetRangeStartDate());
        // From before the series, in steps of one day to two months, then a jump back and on again.
        std::vector<std::pair<TDateTime, TDateTime>> walks;
        // Starting 40 days early means the first walks meet no start of the series. For the rule
        // from 1 November 1899 the spans also pass 30 December 1899, day 0, where day numbers
        // change sign.
        TDateTime from = first - 40;
        // Each span ends the day before the next begins, the condition for resuming from the mark.
        // The steps add up to 374 days, so they reach 333 days past the series start.
        for (const int days : {1, 30, 31, 7, 1, 62, 28, 29, 3, 31, 30, 31, 90})
            walks.emplace_back(from, from + days - 1), from += days;
        // Breaks the chain: this span does not follow the last one, so the mark does not fit it.
        // The next span follows on again.
        walks.emplace_back(first - 3, first + 20);
        walks.emplace_back(first + 21, first + 50);
        // Made anew for each rule but kept across its walks; a mark describes a position in one
        // series.
        TOccurrenceWalkMark mark;
        for (const auto& [fromDay, toDay] : walks) {
            QList<TEventOccurrence> walked;
            ForEachOccurrenceInRange(
                *pattern, searchStart, *c.rule, deleted, fromDay, toDay,
                [&walked](const TEventOccurrence& occurrence) { walked.append(occurrence); }, &mark);
            const QList<TEventOccurrence> fresh = OccurrencesInRange(*c.rule, deleted, fromDay, toDay);
            ASSERT_EQ(walked.size(), fresh.size())
                << TDateUtils::ToQDate(fromDay).toString(Qt::ISODate).toStdString();
            for (qsizetype i = 0; i < walked.size(); ++i) {
                // Compared exactly, not with SameDateTime: resuming must give the very same number
                // as a fresh search, with no drift from step to step.
                EXPECT_EQ(walked[i].ScheduledTime, fresh[i].ScheduledTime) << i;
                EXPECT_EQ(walked[i].EndTime, fresh[i].EndTime) << i;
            }
        }
    }
}

} // namespace
