#include "events/EventOccurrences.h"

#include "CalendarFixture.h"
#include "calendars/LunarCalendar.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <gtest/gtest.h>

namespace
{

TDateTime At(TDateTime day, int hour, int minute = 0)
{
    return day + TDateUtils::EncodeTime(hour, minute, 0, 0);
}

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
    LoadedCalendars calendars;
};

TEST_F(EventOccurrencesTest, SeriesInARange)
{
    struct Case {
        const char* name;
        std::unique_ptr<TRecurrenceInfo> rule;
        const char* deleted;
        TDateTime from, to;
        QList<TDateTime> expected;
    };
    // Weekly on Fridays at 09:00 from 2024-05-03.
    auto fridays = [] {
        auto rule = MakeRule(rtWeekly, kGregorianCalendarID, Date(2024, 5, 3));
        rule->SetWeeklyDays(1 << 5);
        return rule;
    };
    auto endingFridays = fridays();
    endingFridays->SetRangeType(rrtEndByDate);
    endingFridays->SetRangeEndDate(Date(2024, 5, 17));
    // Every second Friday up to 2024-06-14, and Mondays and Fridays: stepped from an occurrence to the
    // next, and searched for.
    auto secondFridays = fridays();
    secondFridays->SetFrequency(2);
    secondFridays->SetRangeType(rrtEndByDate);
    secondFridays->SetRangeEndDate(Date(2024, 6, 14));
    auto mondaysAndFridays = fridays();
    mondaysAndFridays->SetWeeklyDays(1 << 1 | 1 << 5);
    // Every day from 23:00 for three hours: the occurrence of the day before still runs at midnight.
    auto nights = MakeRule(rtDaily, kGregorianCalendarID, Date(2024, 5, 1));
    nights->SetDailySubPattern(dspEveryNDays);
    nights->SetStartTime(23.0 / 24);
    nights->SetDuration(180);
    // Every lunar year on the 15th of the first month (the lantern festival).
    auto lantern = MakeRule(rtAnnually, kLunarCalendarID, LunarDate(2023, 1, 15));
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
        ASSERT_EQ(starts.size(), c.expected.size());
        for (qsizetype i = 0; i < starts.size(); ++i) {
            EXPECT_TRUE(TDateUtils::SameDateTime(starts[i], c.expected[i])) << i;
            EXPECT_TRUE(
                TDateUtils::SameDateTime(occurrences[i].EndTime, starts[i] + c.rule->GetDuration() / 1440.0));
        }
    }
}

} // namespace
