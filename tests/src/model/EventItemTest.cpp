/*
 * Checks single occurrences of a series that are changed on their own. An occurrence starts as a
 * copy of its event, and on saving the event only those that differ from it are expected to leave
 * a T_EventItem row, with flags telling which groups of values are their own. Most tests edit
 * through the event, save it, and then count rows or reload to see what was kept. The later tests
 * check that reads limited to a range of days still find changed occurrences by their scheduled
 * time, also around 30 December 1899.
 */
#include "events/EventItem.h"

#include "EventFile.h"
#include "events/ChangedOccurrenceTimes.h"
#include "events/EventItemGateway.h"
#include "events/EventTaskLabel.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

constexpr TWeekDaySet kFridays = 1 << 5;
constexpr int kLabelColor = 0x8496FC;

class EventItemTest : public EventFileTest
{
protected:
    // The base set-up goes first, as the update needs the file it provides. Label 3 gets a known
    // colour here so that the tests can compare an occurrence's colour with it.
    void SetUp() override
    {
        EventFileTest::SetUp();
        connection_.ExecSQL(
            QStringLiteral("UPDATE T_EventLabel SET C_Color = %1 WHERE C_ID = 3").arg(kLabelColor));
    }

    // Fridays from 3 May 2024, 09:00 to 10:30, label 3, with a comment and a reminder.
    TDomainPtr<TEvent> Series()
    {
        // The series is saved once by the helper and again with its extra fields, then reloaded,
        // so that tests start from an unmodified event and can tell whether their own steps modify
        // it.
        auto event = SavedWeekly(At(2024, 5, 3, 9), 90, kFridays);
        event->SetLabelID(3);
        event->SetPlace(QStringLiteral("Room 1"));
        event->SetRemindSoundFile(QStringLiteral("Bell.wav"));
        event->SetAttachments(QStringLiteral("agenda.txt"));
        event->GetCommentField()->SetAsBytes(QByteArray("comment"));
        event->Save();
        return Reload(*event);
    }
    int ItemRows(const TEvent& event)
    {
        // Counts stored rows, so occurrences held only in memory do not show until the event is
        // saved.
        return CountRows(QStringLiteral("T_EventItem"), QStringLiteral("C_EventID = %1").arg(event.GetID()));
    }
    QList<TEventItemGroup> OwnGroups(const TEventItem& item)
    {
        // Collected in the order of the enum's values; lists compared with this one must name the
        // groups in that order.
        QList<TEventItemGroup> own;
        for (int group = 0; group < kEventItemGroupCount; ++group) {
            if (item.GetUseOwn(static_cast<TEventItemGroup>(group)))
                own.append(static_cast<TEventItemGroup>(group));
        }
        return own;
    }
};

// Asking for an occurrence must not by itself count as a change: neither the item nor the event
// becomes modified, and saving leaves no row. The end is the scheduled start plus the series' 90
// minutes, 09:00 to 10:30.
TEST_F(EventItemTest, NewOccurrenceIsACopyOfTheEventAtItsTime)
{
    auto event = Series();
    TEventItem& item = event->GetChangedOccurrence(At(2024, 5, 10, 9));
    EXPECT_TRUE(TDateUtils::SameDateTime(item.GetStartTime(), At(2024, 5, 10, 9)));
    EXPECT_TRUE(TDateUtils::SameDateTime(item.GetEndTime(), At(2024, 5, 10, 10, 30)));
    EXPECT_EQ(item.GetContent(), QStringLiteral("Series"));
    EXPECT_EQ(item.GetLabelID(), 3);
    EXPECT_EQ(item.GetColor(), kLabelColor);
    EXPECT_EQ(item.GetRemindType(), rmtBeforeStart);
    EXPECT_EQ(item.GetCommentField()->AsBytes(), QByteArray("comment"));
    EXPECT_TRUE(item.GetAttachmentFlag());
    EXPECT_TRUE(OwnGroups(item).isEmpty());
    EXPECT_FALSE(item.GetModified());
    EXPECT_FALSE(event->GetModified());
    event->Save();
    EXPECT_EQ(ItemRows(*event), 0);
}

// The time group is compared with the event's own start, 3 May 09:00. The occurrence of 10 May
// therefore keeps its time as its own after a save, and its row stays even when the subject is put
// back. The one of 3 May has the same time as the event, so restoring the subject leaves nothing
// that differs; the row goes and C_HasSpecialItem is cleared.
TEST_F(EventItemTest, OccurrenceKeepsOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        TDateTime scheduled;
        QList<TEventItemGroup> ownAfterChange;
        bool keptAfterRestore;
    };
    const Case cases[] = {
        {"later occurrence", At(2024, 5, 10, 9), {TEventItemGroup::Content, TEventItemGroup::TimeSetting},
            true},
        {"first occurrence", At(2024, 5, 3, 9), {TEventItemGroup::Content}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = Series();
        event->GetChangedOccurrence(c.scheduled).SetContent(QStringLiteral("Moved"));
        event->Save();
        // A fresh object, so the flags checked below are those that were stored.
        auto reloaded = Reload(*event);
        TEventItem* item = reloaded->FindChangedOccurrence(c.scheduled);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(OwnGroups(*item), c.ownAfterChange);

        // Equal to the event's subject again, which makes the content group no longer the
        // occurrence's own.
        item->SetContent(QStringLiteral("Series"));
        reloaded->Save();
        EXPECT_EQ(ItemRows(*event), c.keptAfterRestore ? 1 : 0);
        EXPECT_EQ(
            ValueOf(QStringLiteral("T_Event"), event->GetID(), QStringLiteral("C_HasSpecialItem")).toBool(),
            c.keptAfterRestore);
    }
}

TEST_F(EventItemTest, LetterCaseCountsForTextsButNotForFiles)
{
    using TEdit = void (*)(TEventItem&);
    struct Case {
        const char* edit;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        TEdit apply;
        TEventItemGroup group;
        bool own;
    };
    const Case cases[] = {
        {"subject", [](TEventItem& i) { i.SetContent(QStringLiteral("SERIES")); }, TEventItemGroup::Content,
            true},
        {"place", [](TEventItem& i) { i.SetPlace(QStringLiteral("room 1")); }, TEventItemGroup::Place, true},
        {"sound file", [](TEventItem& i) { i.SetRemindSoundFile(QStringLiteral("BELL.WAV")); },
            TEventItemGroup::RemindSoundFile, false},
        {"attachments", [](TEventItem& i) { i.SetAttachments(QStringLiteral("Agenda.TXT")); },
            TEventItemGroup::Attachments, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto event = Series();
        // The first occurrence is used, whose time equals the event's, and nothing is saved:
        // UpdateUseOwnFlags compares the item with its event in memory.
        TEventItem& item = event->GetChangedOccurrence(At(2024, 5, 3, 9));
        c.apply(item);
        item.UpdateUseOwnFlags();
        EXPECT_EQ(item.GetUseOwn(c.group), c.own);
    }
}

// The event is edited after its occurrence was stored. The place was never changed on the
// occurrence, so it must follow from Room 1 to Room 2, while the subject is its own and must stay
// Moved.
TEST_F(EventItemTest, OccurrencesTakeOverTheEventsLaterValues)
{
    auto event = Series();
    event->GetChangedOccurrence(At(2024, 5, 10, 9)).SetContent(QStringLiteral("Moved"));
    event->Save();
    auto edited = Reload(*event);
    edited->SetLabelID(NullInteger);
    edited->SetPlace(QStringLiteral("Room 2"));
    edited->Save();

    const auto reloaded = Reload(*event);
    const TEventItem* item = reloaded->FindChangedOccurrence(At(2024, 5, 10, 9));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetLabelID(), 3);
    // The event has no label any more, and the occurrence shows the default colour although it
    // still reports label ID 3.
    EXPECT_EQ(item->GetColor(), kDefaultLabelColor);
    EXPECT_EQ(item->GetPlace(), QStringLiteral("Room 2"));
    EXPECT_EQ(item->GetContent(), QStringLiteral("Moved"));

    // Loaded by its key alone, it finds its event itself.
    const auto alone = TDomainObject::Create<TEventItem>(item->GetID(), false);
    EXPECT_EQ(alone->GetPlace(), QStringLiteral("Room 2"));
    EXPECT_FALSE(alone->GetModified());
}

// Marking hides an occurrence from Find at once, but it stays in the list and in its count until
// the event is saved. Then one of the two leaves a row, and since that one remains the event is
// still flagged as having special items.
TEST_F(EventItemTest, MarkedOccurrenceIsHiddenAndGoesOnSave)
{
    auto event = Series();
    TSpecialEventItems& items = event->GetSpecialItems();
    items.GetOrCreate(At(2024, 5, 10, 9)).SetContent(QStringLiteral("Kept"));
    TEventItem& dropped = items.GetOrCreate(At(2024, 5, 17, 9));
    dropped.SetContent(QStringLiteral("Dropped"));
    items.MarkDeleted(dropped);
    EXPECT_EQ(items.GetCount(), 2);
    EXPECT_EQ(items.Find(At(2024, 5, 17, 9)), nullptr);
    event->Save();
    EXPECT_EQ(ItemRows(*event), 1);
    EXPECT_TRUE(
        ValueOf(QStringLiteral("T_Event"), event->GetID(), QStringLiteral("C_HasSpecialItem")).toBool());
}

// One that ended days before the day cannot be current on it or later, and is not read.
TEST_F(EventItemTest, TheTimesFromADayLeaveOutOccurrencesEndedBeforeIt)
{
    // The occurrence ends on 10 May at 10:30: a read from 13 May leaves it out, one from 10 May
    // has it.
    auto event = Series();
    event->GetChangedOccurrence(At(2024, 5, 10, 9)).SetContent(QStringLiteral("Changed"));
    event->Save();
    EXPECT_FALSE(
        TChangedOccurrenceTimes::Read(Date(2024, 5, 13)).Contains(event->GetID(), At(2024, 5, 10, 9)));
    EXPECT_TRUE(
        TChangedOccurrenceTimes::Read(Date(2024, 5, 10)).Contains(event->GetID(), At(2024, 5, 10, 9)));
}

// An event without an ID has no stored series behind it. Looking for an occurrence simply gives
// null, whereas asking to get one is a broken precondition and throws.
TEST_F(EventItemTest, NewEventHasNoOccurrencesToChange)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    EXPECT_EQ(event->FindChangedOccurrence(At(2024, 5, 10, 9)), nullptr);
    EXPECT_THROW(event->GetChangedOccurrence(At(2024, 5, 10, 9)), EAssertionFailed);
}

// An occurrence its rule schedules before the first day searched and still running at its start, moved far
// away: the search of the days' changed occurrences finds it by its scheduled time, reaching back as far as
// the series last, also from a day after 30 December 1899 to one before it, where a stored span may read up
// to two days shorter than it runs. Each case on a file of its own: a longer series would widen the search.
struct ChangedOccurrenceReachCase {
    // Also the last part of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* Name;
    TDateTime SeriesStart;
    // Length of every occurrence; it decides how far back the search has to reach from FromDay.
    qint64 Minutes;
    TWeekDaySet Days;
    // Must be a start that the weekly rule really produces, on one of Days and at the time of
    // SeriesStart.
    TDateTime Scheduled;
    TDateTime FromDay;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// failures then show the name instead of raw bytes.
void PrintTo(const ChangedOccurrenceReachCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ChangedOccurrenceReachTest : public EventFileTest,
                                   public ::testing::WithParamInterface<ChangedOccurrenceReachCase>
{
};

TEST_P(ChangedOccurrenceReachTest, TheSearchOfTheDaysFindsIt)
{
    const ChangedOccurrenceReachCase& c = GetParam();
    auto series = SavedWeekly(c.SeriesStart, c.Minutes, c.Days);
    TEventItem& moved = series->GetChangedOccurrence(c.Scheduled);
    // With its new time in 1850 the occurrence is nowhere near the searched day, so only its
    // scheduled time can bring it into the result.
    moved.SetStartTime(At(1850, 1, 1, 9));
    moved.SetEndTime(At(1850, 1, 1, 10));
    series->Save();
    // Both ends are the same day, which leaves the reach back before it as the only way to the
    // scheduled start.
    const IDataSetSourcePtr rows = TEventItemGateway::FindInDateRange(
        c.FromDay, c.FromDay, QStringLiteral("C_EventID, C_ScheduledTime"));
    bool found = false;
    // Other rows may come back too, so the loop looks for the one with this event and scheduled
    // time.
    for (rows->First(); !rows->Eof(); rows->Next())
        found = found
            || (rows->FieldByName(QStringLiteral("C_EventID")).AsInteger() == series->GetID()
                && TDateUtils::SameDateTime(
                    rows->FieldByName(QStringLiteral("C_ScheduledTime")).AsFloat(), c.Scheduled));
    EXPECT_TRUE(found);
}

// The times read for the reminders and the Today page from the day on hold it as well.
TEST_P(ChangedOccurrenceReachTest, TheTimesFromTheDayHoldIt)
{
    const ChangedOccurrenceReachCase& c = GetParam();
    auto series = SavedWeekly(c.SeriesStart, c.Minutes, c.Days);
    // Only the subject changes here; the occurrence keeps its scheduled time and is still running
    // when FromDay begins.
    series->GetChangedOccurrence(c.Scheduled).SetContent(QStringLiteral("Changed"));
    series->Save();
    EXPECT_TRUE(TChangedOccurrenceTimes::Read(c.FromDay).Contains(series->GetID(), c.Scheduled));
}

constexpr TWeekDaySet kThursdays = 1 << 4;

INSTANTIATE_TEST_SUITE_P(Reaches, ChangedOccurrenceReachTest,
    ::testing::Values(ChangedOccurrenceReachCase {"OnTheDayBefore", At(2030, 1, 3, 23), 120, kThursdays,
                          At(2030, 1, 31, 23), Date(2030, 2, 1)},
        ChangedOccurrenceReachCase {"OnTheDayBeforeIn1899", At(1899, 11, 2, 23), 120, kThursdays,
            At(1899, 11, 30, 23), Date(1899, 12, 1)},
        // Friday 22:00 to Saturday 23:00.
        ChangedOccurrenceReachCase {"On29December1899Into30December", At(1899, 12, 1, 22), 1500, kFridays,
            At(1899, 12, 29, 22), Date(1899, 12, 30)},
        // Thursday 01:00 to Monday 23:00.
        ChangedOccurrenceReachCase {"On28December1899Into1January1900", At(1899, 11, 30, 1), 7080, kThursdays,
            At(1899, 12, 28, 1), Date(1900, 1, 1)}),
    [](const ::testing::TestParamInfo<ChangedOccurrenceReachCase>& info) { return info.param.Name; });

} // namespace
} // namespace morvallin::test
