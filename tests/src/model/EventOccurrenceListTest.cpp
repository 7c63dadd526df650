/*
 * Checks how the occurrences of a range of days are listed from stored events. Each test saves
 * series or single events, calls TEventOccurrenceList::Find with a first and a last day, and
 * compares the result by position, so the order by start time is tested as well. Series are
 * expanded by their rule, without deleted occurrences and with changed ones at their new time. The
 * table tests empty the event table before each case, because Find looks at every stored event.
 */
#include "events/EventOccurrenceList.h"

#include "EventFile.h"
#include "events/EventItem.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

#include <utility>

namespace morvallin::test
{
namespace
{

constexpr TWeekDaySet kFridays = 1 << 5;

using TMove = std::pair<TDateTime, TDateTime>; // scheduled time, new start

class EventOccurrenceListTest : public EventFileTest
{
protected:
    // Deletes and moves occurrences of the series (each move keeps the occurrence's length) and saves it.
    void Edit(TEvent& series, const QList<TDateTime>& deleted, const QList<TMove>& moves)
    {
        // Deleted occurrences are named by the start the rule gives them, the same key that finds
        // an occurrence to move.
        for (const TDateTime occurrence : deleted)
            series.AddDeletedOccurrence(occurrence);
        for (const auto& [scheduled, start] : moves) {
            TEventItem& item = series.GetChangedOccurrence(scheduled);
            // Taken before the start is set; afterwards the difference would no longer be the
            // occurrence's length.
            const TDateTime length = item.GetEndTime() - item.GetStartTime();
            item.SetStartTime(start);
            item.SetEndTime(start + length);
            // Marks the moved ones, so the test can tell that a result carries the occurrence's
            // own subject and not the series' one.
            item.SetContent(QStringLiteral("Moved"));
        }
        series.Save();
    }
};

TEST_F(EventOccurrenceListTest, SeriesExpandWithDeletedAndChangedOccurrences)
{
    // The 15th day of the first lunar month falls on 24 February in 2024 but on 12 February in
    // 2025. The lunar cases start in 2024 and search three days around the 2025 date, so repeating
    // the Gregorian date would find nothing.
    const TDateTime lantern2024 = LunarDate(2024, 1, 15);
    const TDateTime lantern2025 = LunarDate(2025, 1, 15);
    struct Case {
        const char* name;
        bool lunar; // annual on a lunar day at 19:00, else weekly on Fridays at 09:00
        QList<TDateTime> deleted;
        QList<TMove> moves;
        // Whole days, both included: a search up to 31 May still finds the occurrence at 09:00
        // that day.
        TDateTime from, to;
        QList<TDateTime> expectedStarts;
        // How many of the expected starts come from a changed occurrence; one moved out of the
        // range does not count.
        int expectedChanged;
    };
    const TDateTime lanternEvening = lantern2025 + 19.0 / 24;
    // An occurrence belongs to the range by its actual time, not its scheduled one. Moved to 24
    // May 23:30 and 60 minutes long, it ends on 25 May at 00:30 and so is listed for a range that
    // begins on the 25th. The one of 7 June comes in when moved to 30 May, and the one of 31 May
    // drops out when moved to 3 June.
    const Case cases[] = {
        {"weekly, a month", false, {}, {}, At(2024, 5, 1), At(2024, 5, 31),
            {At(2024, 5, 3, 9), At(2024, 5, 10, 9), At(2024, 5, 17, 9), At(2024, 5, 24, 9),
                At(2024, 5, 31, 9)},
            0},
        {"one deleted", false, {At(2024, 5, 10, 9)}, {}, At(2024, 5, 1), At(2024, 5, 17),
            {At(2024, 5, 3, 9), At(2024, 5, 17, 9)}, 0},
        {"one moved within", false, {}, {{At(2024, 5, 10, 9), At(2024, 5, 11, 14)}}, At(2024, 5, 8),
            At(2024, 5, 17), {At(2024, 5, 11, 14), At(2024, 5, 17, 9)}, 1},
        {"moved in from outside", false, {}, {{At(2024, 6, 7, 9), At(2024, 5, 30, 15)}}, At(2024, 5, 25),
            At(2024, 5, 31), {At(2024, 5, 30, 15), At(2024, 5, 31, 9)}, 1},
        {"moved out", false, {}, {{At(2024, 5, 31, 9), At(2024, 6, 3, 9)}}, At(2024, 5, 25), At(2024, 5, 31),
            {}, 0},
        {"running into the first day", false, {}, {{At(2024, 5, 24, 9), At(2024, 5, 24, 23, 30)}},
            At(2024, 5, 25), At(2024, 5, 30), {At(2024, 5, 24, 23, 30)}, 1},
        {"lunar, its day", true, {}, {}, lantern2025 - 3, lantern2025 + 3, {lanternEvening}, 0},
        {"lunar, deleted", true, {lanternEvening}, {}, lantern2025 - 3, lantern2025 + 3, {}, 0},
        {"lunar, moved a day", true, {}, {{lanternEvening, lanternEvening + 1}}, lantern2025 - 3,
            lantern2025 + 3, {lanternEvening + 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the changed occurrences along with the events, so that no earlier case adds to
        // the result.
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_EventItem"));
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_Event"));
        auto series = c.lunar ? SavedAnnual(lantern2024 + 19.0 / 24, 120, kLunarCalendarID)
                              : SavedWeekly(At(2024, 5, 3, 9), 60, kFridays);
        Edit(*series, c.deleted, c.moves);

        const QList<TCalendarOccurrence> found = TEventOccurrenceList::Find(c.from, c.to);
        // Stops the test on a wrong count, since the loop below uses one index for both lists.
        ASSERT_EQ(found.size(), c.expectedStarts.size());
        int changed = 0;
        for (int i = 0; i < found.size(); ++i) {
            EXPECT_TRUE(TDateUtils::SameDateTime(found[i].StartTime, c.expectedStarts[i])) << i;
            EXPECT_EQ(found[i].EventID, series->GetID());
            // Occurrences that come straight from the rule have no item ID; only changed ones
            // carry the ID of their stored row.
            if (found[i].ItemID != NullInteger) {
                ++changed;
                EXPECT_EQ(found[i].Content, QStringLiteral("Moved"));
            }
        }
        EXPECT_EQ(changed, c.expectedChanged);
    }
}

// The searched day is 3 May. Night starts the evening before but runs until 01:00, so it is
// listed, and first; the event that starts at midnight on 4 May is already outside.
TEST_F(EventOccurrenceListTest, SingleEventsBesideSeriesInStartOrder)
{
    SavedWeekly(At(2024, 5, 3, 9), 60, kFridays);
    SavedSingle(At(2024, 5, 3, 8), At(2024, 5, 3, 8, 30), QStringLiteral("Breakfast"));
    SavedSingle(At(2024, 5, 2, 22), At(2024, 5, 3, 1), QStringLiteral("Night"));
    SavedSingle(At(2024, 5, 4, 0), At(2024, 5, 4, 1), QStringLiteral("Next day"));
    const QList<TCalendarOccurrence> found = TEventOccurrenceList::Find(At(2024, 5, 3), At(2024, 5, 3));
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].Content, QStringLiteral("Night"));
    // A single event has no scheduled time, while an occurrence of a series carries the one its
    // rule gave it.
    EXPECT_TRUE(TDateUtils::IsNullDate(found[0].ScheduledTime));
    EXPECT_EQ(found[1].Content, QStringLiteral("Breakfast"));
    EXPECT_EQ(found[2].Content, QStringLiteral("Series"));
    EXPECT_TRUE(TDateUtils::SameDateTime(found[2].ScheduledTime, At(2024, 5, 3, 9)));
    EXPECT_TRUE(TDateUtils::SameDateTime(found[2].EndTime, At(2024, 5, 3, 10)));
}

TEST_F(EventOccurrenceListTest, SeriesReadWithBitZeroInTheirDaySet)
{
    // Bit 0 is no weekday: a stored set of bit 0 alone is a series without occurrences, and bit 0 beside
    // Friday leaves the Fridays.
    const struct {
        const char* name;
        TWeekDaySet days;
        QList<TDateTime> expectedStarts;
        TDateTime expectedNext;
    } cases[] = {
        {"bit 0 only", 1, {}, NullDate},
        {"bit 0 and Friday", kFridays | 1, {At(2024, 5, 3, 9), At(2024, 5, 10, 9)}, At(2024, 5, 17, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_Event"));
        // Reloaded, so that the rule works from the day set as it was stored and not from the
        // object that was just built.
        const auto series = Reload(*SavedWeekly(At(2024, 5, 3, 9), 60, c.days), false);

        const QList<TCalendarOccurrence> found = TEventOccurrenceList::Find(At(2024, 5, 1), At(2024, 5, 14));
        ASSERT_EQ(found.size(), c.expectedStarts.size());
        for (int i = 0; i < found.size(); ++i)
            EXPECT_TRUE(TDateUtils::SameDateTime(found[i].StartTime, c.expectedStarts[i])) << i;
        // At noon on 10 May that day's occurrence, 09:00 to 10:00, is over, so the next one is 17
        // May. Without any real weekday the search has to end with the null date.
        const TDateTime next = series->GetCurrentOrNextOccurrence(At(2024, 5, 10, 12));
        EXPECT_TRUE(TDateUtils::SameDateTime(next, c.expectedNext)) << next;
    }
}

} // namespace
} // namespace morvallin::test
