/*
 * Tests events as they live in the file: the weekly series with its deleted and changed
 * occurrences, reminders, anniversary events tied to a contact, the recycle bin, and the queries
 * that find events by day, reminder or holiday label. Series tests mostly start from Fridays,
 * which saves the series and loads it again, so that changes are told from stored values. Results
 * are often read with direct SQL, past the event object, to show what Save really wrote. The later
 * tests save rows and compare the IDs a gateway query returns, which IDsOf sorts, so expected
 * lists are in the order of saving.
 */
#include "events/Event.h"

#include "Clock.h"
#include "EventFile.h"
#include "Ko2AccessDBFileUpgrade.h"
#include "events/EventGateway.h"
#include "events/EventItem.h"
#include "events/EventMapper.h"
#include "qrUtils.h"
#include "records/InfoObjectMapperBase.h"
#include "recurrence/RecurrenceTypes.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvallin::test
{
namespace
{

// Bit 5 of the weekday set, counted from Monday as 1.
constexpr TWeekDaySet kFridays = 1 << 5;

class EventTest : public EventFileTest
{
protected:
    // Reads the stored column and not the value held by an event object.
    QVariant EventColumn(int id, const char* column)
    {
        return ValueOf(QStringLiteral("T_Event"), id, QLatin1String(column));
    }
    // Changed occurrences are rows of their own in T_EventItem, tied to the event by its ID, so
    // they can be counted apart from it.
    int ChangedRows(int eventID)
    {
        return CountRows(QStringLiteral("T_EventItem"), QStringLiteral("C_EventID = %1").arg(eventID));
    }
    // The Friday series from 3 May 2024 09:00 for an hour, with the given occurrences deleted.
    TDomainPtr<TEvent> Fridays(std::initializer_list<TDateTime> deleted)
    {
        auto event = SavedWeekly(At(2024, 5, 3, 9), 60, kFridays);
        for (const TDateTime occurrence : deleted)
            event->AddDeletedOccurrence(occurrence);
        event->Save();
        // Handing back a newly loaded event means it starts unmodified, with the stored rule as
        // the one its edits are compared with.
        return Reload(*event);
    }
    // The event's reminder dismissed at its occurrence scheduled at the moment, on the event loaded anew.
    static void DismissedAt(int eventID, TDateTime scheduled)
    {
        const auto event = TDomainObject::Create<TEvent>(eventID);
        event->AdvanceReminderPast(scheduled);
        event->Save();
    }
    // The sorted IDs of the rows.
    static QList<int> IDsOf(const IDataSetSourcePtr& rows)
    {
        // The cursor is set to the first row before the walk and stands at the end after it.
        // Sorting makes the comparison independent of the query's order, so order shows only
        // through a row limit.
        QList<int> found;
        for (rows->First(); !rows->Eof(); rows->Next())
            found.append(rows->FieldByName(QStringLiteral("C_ID")).AsInteger());
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(EventTest, NextOccurrenceSkipsDeletedOnes)
{
    // The arrays behind the deleted lists live as long as the cases table, so a Case must not be
    // copied out to outlive it.
    struct Case {
        const char* name;
        std::initializer_list<TDateTime> deleted;
        bool currentOrNext;
        TDateTime moment;
        TDateTime expected;
    };
    const Case cases[] = {
        {"none deleted", {}, false, At(2024, 5, 3, 9), At(2024, 5, 10, 9)},
        {"next deleted", {At(2024, 5, 10, 9)}, false, At(2024, 5, 3, 9), At(2024, 5, 17, 9)},
        {"two in a row", {At(2024, 5, 10, 9), At(2024, 5, 17, 9)}, false, At(2024, 5, 3, 9),
            At(2024, 5, 24, 9)},
        {"running", {}, true, At(2024, 5, 10, 9, 30), At(2024, 5, 10, 9)},
        {"running but deleted", {At(2024, 5, 10, 9)}, true, At(2024, 5, 10, 9, 30), At(2024, 5, 17, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto event = Fridays(c.deleted);
        // At 09:30 on 10 May the occurrence of 09:00 is running and is returned, unless it is
        // deleted; then the search goes on to 17 May. The other method looks strictly after the
        // moment, so 09:00 on 3 May gives 10 May.
        const TDateTime found = c.currentOrNext ? event->GetCurrentOrNextOccurrence(c.moment)
                                                : event->GetNextOccurrenceAfter(c.moment);
        EXPECT_TRUE(TDateUtils::SameDateTime(found, c.expected)) << found;
    }
}

TEST_F(EventTest, DeletedOccurrencesAreStoredLocaleFree)
{
    const auto event = Fridays({At(2024, 5, 3, 9), At(2024, 5, 10, 9)});
    // Day numbers with a point as the decimal mark, parted by CRLF: 45415 is 3 May 2024 and .375
    // is 09:00. A decimal comma from the user's locale would make the file unreadable elsewhere.
    EXPECT_EQ(EventColumn(event->GetID(), "C_DeletedEventItems").toString(),
        QStringLiteral("45415.375\r\n45422.375"));
    EXPECT_TRUE(event->IsDeletedOccurrence(At(2024, 5, 10, 9)));
    // Deleting an occurrence a second time changes nothing, so the event is not marked as modified
    // and needs no save.
    event->AddDeletedOccurrence(At(2024, 5, 3, 9));
    EXPECT_FALSE(event->GetModified());
}

TEST_F(EventTest, RuleChangesDropDeletedAndChangedOccurrences)
{
    using TEdit = void (*)(TEvent&);
    struct Case {
        const char* edit;
        TEdit apply;
        bool dropped;
    };
    // Exceptions to a series are tied to the scheduled times of its occurrences. An edit that can
    // shift those times or their length drops them; a new subject leaves them in place.
    const Case cases[] = {
        {"subject", [](TEvent& e) { e.SetContent(QStringLiteral("Renamed")); }, false},
        {"interval", [](TEvent& e) { e.GetRecurrenceInfo().SetFrequency(2); }, true},
        {"range",
            [](TEvent& e) {
                e.GetRecurrenceInfo().SetRangeType(rrtEndAfterOccurrences);
                e.GetRecurrenceInfo().SetOccurrences(10);
            },
            true},
        {"start time", [](TEvent& e) { e.SetOccurrenceStartTime(TDateUtils::EncodeTime(10, 0, 0, 0)); },
            true},
        {"duration", [](TEvent& e) { e.SetOccurrenceDuration(90); }, true},
        {"calendar", [](TEvent& e) { e.GetRecurrenceInfo().SetCalendarID(kLunarCalendarID); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto event = Fridays({At(2024, 5, 17, 9)});
        // Asking for a changed occurrence makes one where none exists yet; it is written as a row
        // when the event is saved.
        event->GetChangedOccurrence(At(2024, 5, 10, 9)).SetContent(QStringLiteral("Moved"));
        event->SetNextRemindTime(At(2024, 5, 10, 8, 30));
        event->Save();
        // Ends the test if the setup did not take, since the checks for dropped rows would
        // otherwise pass with nothing there to drop.
        ASSERT_EQ(ChangedRows(event->GetID()), 1);
        ASSERT_TRUE(EventColumn(event->GetID(), "C_HasSpecialItem").toBool());

        // The edit goes to a new copy of the event, so its rule is compared with the one just
        // stored.
        auto edited = Reload(*event);
        c.apply(*edited);
        edited->Save();
        EXPECT_EQ(ChangedRows(event->GetID()), c.dropped ? 0 : 1);
        EXPECT_EQ(EventColumn(event->GetID(), "C_HasSpecialItem").toBool(), !c.dropped);
        EXPECT_EQ(EventColumn(event->GetID(), "C_DeletedEventItems").isNull(), c.dropped);
        // The reminder at 08:30 on 10 May belonged to the old series, so it goes together with the
        // exceptions.
        EXPECT_EQ(EventColumn(event->GetID(), "C_NextRemindTime").isNull(), c.dropped);
    }
}

TEST_F(EventTest, MovingTheRangeStartMovesTheFirstOccurrenceAndKeepsItsDuration)
{
    // The second case ends at 01:30 on the next day and the third spans two full days. Both would
    // come out wrong if the end kept its date or just its time of day when the start moves.
    const struct {
        const char* name;
        TDateTime start;
        qint64 minutes;
    } cases[] = {
        {"an hour", At(2024, 5, 3, 9), 60},
        {"past midnight", At(2024, 5, 3, 23), 150},
        {"two whole days", At(2024, 5, 3, 0), 2 * 1440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = Reload(*SavedWeekly(c.start, c.minutes, kFridays));
        event->GetRecurrenceInfo().SetRangeStartDate(At(2024, 6, 14, 0));
        // The new date is a Friday too, and the time of day is kept: 3 May 23:00 becomes 14 June
        // 23:00.
        const TDateTime movedStart = At(2024, 6, 14, 0) + TDateUtils::TimeOf(c.start);
        EXPECT_TRUE(TDateUtils::SameDateTime(event->GetStartTime(), movedStart)) << event->GetStartTime();
        EXPECT_EQ(event->GetOccurrenceDuration(), c.minutes);
        event->Save();
        // The duration must also survive the save, which stores the moved start and end.
        EXPECT_EQ(Reload(*event)->GetOccurrenceDuration(), c.minutes);
    }
}

// An event on a list's cursor finds the columns it reads often once for the list's fields; when the list
// is read again with its columns in another order, it reads them where they are now.
TEST_F(EventTest, AnEventOnAListReadsItsColumnsAfterTheListIsReadWithTheColumnsReordered)
{
    auto series = SavedWeekly(At(2024, 5, 3, 9), 60, kFridays);
    // Makes the series differ from the single event in its reminder type as well, so a value read
    // from the wrong row or column is more likely to show.
    series->SetRemindType(rmtBeforeEnd);
    series->Save();
    auto single = SavedSingle(At(2024, 5, 1, 10), At(2024, 5, 1, 11), QStringLiteral("Single"));
    const auto reads = [](const TEvent& event) {
        QVariantList values {event.GetID(), event.GetStartTime(), event.GetEndTime(),
            static_cast<int>(event.GetRemindType()), event.GetNextRemindTime(), event.GetRecurrenceType(),
            event.GetRecurrenceInfo().GetCalendarID()};
        // The weekdays belong to the weekly type, and their getter may raise for another, so they
        // are read from the series alone.
        if (event.IsRecurring())
            values.append(event.GetRecurrenceInfo().GetWeeklyDays());
        return values;
    };
    // The column names are listed explicitly so that the same set can be asked for in reverse
    // order later.
    QStringList columns = connection_.GetFieldNames(QStringLiteral("T_Event"), TFieldNamesKind::AllButBlobs)
                              .split(QLatin1Char(','));
    const IDataSetSourcePtr list = connection_.OpenQuery(
        QStringLiteral("SELECT %1 FROM T_Event ORDER BY C_ID").arg(columns.join(QLatin1Char(','))),
        TQueryKind::Disconnected);
    // The event is bound to the list and not to one row: after Next the same object gives the
    // values of the next row.
    const TDomainPtr<> current = TEvent::ClassType().CreateOnSource(list, false, false, true);
    const auto& event = dynamic_cast<const TEvent&>(*current);
    EXPECT_EQ(reads(event), reads(*series));
    list->Next();
    EXPECT_EQ(reads(event), reads(*single));

    // Both orders are reversed. The single event was saved second and has the higher ID, so it now
    // comes first, and each column stands at a new position; positions remembered from the first
    // read would now point at other columns.
    std::reverse(columns.begin(), columns.end());
    connection_.Requery(*list,
        QStringLiteral("SELECT %1 FROM T_Event ORDER BY C_ID DESC").arg(columns.join(QLatin1Char(','))));
    EXPECT_EQ(reads(event), reads(*single));
    list->Next();
    EXPECT_EQ(reads(event), reads(*series));
}

TEST_F(EventTest, NewEventStartsAtTheNextHalfHour)
{
    struct Case {
        QTime now;
        TDateTime start;
    };
    // The next half hour is strictly later: at 10:30 sharp it is 11:00. From 23:45 it passes into
    // the next day, so the date has to move along with the time.
    const Case cases[] = {
        {QTime(10, 10), At(2024, 5, 1, 10, 30)},
        {QTime(10, 30), At(2024, 5, 1, 11)},
        {QTime(23, 45), At(2024, 5, 2)},
    };
    for (const Case& c : cases) {
        // Set before the event is created, because a new event takes its times from the clock at
        // that moment.
        SettableClock clock(QDateTime(QDate(2024, 5, 1), c.now));
        const auto event = TDomainObject::Create<TEvent>(NullInteger);
        EXPECT_TRUE(TDateUtils::SameDateTime(event->GetStartTime(), c.start))
            << c.now.toString().toStdString();
        // A new event lasts 30 minutes, written as a fraction of a day.
        EXPECT_TRUE(TDateUtils::SameDateTime(event->GetEndTime(), c.start + 30.0 / 1440));
        EXPECT_EQ(event->GetRemindType(), rmtBeforeStart);
        EXPECT_EQ(event->GetRemindBeforeMinutes(), 30);
    }
}

TEST_F(EventTest, EventStartingWhenItEndsIsNotWholeDay)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetStartTime(At(2024, 5, 1));
    event->SetEndTime(At(2024, 5, 1));
    event->SetWholeDayFlag(true);
    // Both times are midnight, which would make an event whole-day, but with no length there is no
    // day to fill, so the flag set by hand is taken back.
    event->UpdateWholeDayFlag();
    EXPECT_FALSE(event->GetWholeDayFlag());
    event->Save();
    EXPECT_FALSE(EventColumn(event->GetID(), "C_WholeDayFlag").toBool());
}

TEST_F(EventTest, DismissedReminderMovesPastTheOccurrence)
{
    struct Case {
        const char* name;
        TRemindType remindType;
        bool endsOnFirst;
        TDateTime expectedNext;
        TRemindType expectedType;
    };
    // The occurrence of 10 May is deleted, so after 3 May the next is 17 May, 09:00 to 10:00; 15
    // minutes before its end is 09:45, before its start 08:45. A reminder at a set time does not
    // move with the series. With no occurrence left, the reminder is switched off altogether.
    const Case cases[] = {
        {"before the end", rmtBeforeEnd, false, At(2024, 5, 17, 9, 45), rmtBeforeEnd},
        {"before the start", rmtBeforeStart, false, At(2024, 5, 17, 8, 45), rmtBeforeStart},
        {"at a set time", rmtSpecialTime, false, At(2024, 4, 1, 12), rmtSpecialTime},
        {"last occurrence", rmtBeforeEnd, true, NullDate, rmtNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = Fridays({At(2024, 5, 10, 9)});
        event->SetRemindType(c.remindType);
        event->SetRemindBeforeMinutes(15);
        event->SetRemindSpecialTime(At(2024, 4, 1, 12));
        if (c.endsOnFirst) {
            // Ending the series on 3 May makes the dismissed occurrence the last one.
            event->GetRecurrenceInfo().SetRangeType(rrtEndByDate);
            event->GetRecurrenceInfo().SetRangeEndDate(At(2024, 5, 3));
        }
        event->Save();
        DismissedAt(event->GetID(), At(2024, 5, 3, 9));
        const auto saved = Reload(*event, false);
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetNextRemindTime(), c.expectedNext));
        EXPECT_EQ(saved->GetRemindType(), c.expectedType);
    }
}

TEST_F(EventTest, DismissingAChangedOccurrenceSilencesOnlyIt)
{
    auto event = Fridays({});
    event->GetChangedOccurrence(At(2024, 5, 10, 9)).SetContent(QStringLiteral("Moved"));
    event->Save();
    // The row ID is known only after the save, so it is looked up in a loaded copy by the
    // occurrence's scheduled time.
    const int itemID = Reload(*event)->GetSpecialItems().Find(At(2024, 5, 10, 9))->GetID();

    DismissedAt(event->GetID(), At(2024, 5, 10, 9));
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_EventItem"), itemID, QStringLiteral("C_RemindType")).toInt(), rmtNone);
    // The series keeps its own reminder; just the changed occurrence falls silent.
    EXPECT_EQ(EventColumn(event->GetID(), "C_RemindType").toInt(), rmtBeforeStart);

    // Turns the occurrence's reminder back on behind the event's back, so the second way of
    // silencing it, by row ID, has something to clear. The event must be loaded after this to see
    // it.
    connection_.ExecSQL(
        QStringLiteral("UPDATE T_EventItem SET C_RemindType = 1 WHERE C_ID = %1").arg(itemID));
    const auto loaded = TDomainObject::Create<TEvent>(event->GetID());
    loaded->ClearChangedOccurrenceReminderOf(itemID);
    loaded->Save();
    EXPECT_EQ(
        ValueOf(QStringLiteral("T_EventItem"), itemID, QStringLiteral("C_RemindType")).toInt(), rmtNone);
    EXPECT_TRUE(EventColumn(event->GetID(), "C_NextRemindTime").isNull());
}

TEST_F(EventTest, BirthdayEventFollowsTheContact)
{
    // Born in 1980, so the series starts long before any day a user looks at, at midnight on the
    // birthday itself.
    const TestEventContact contact = SavedContact(QStringLiteral("Ann Lee"), At(1980, 3, 15));
    TEventMapper().AddAnniversaryEvent(contact, atBirthday, 1440);
    const IDataSetSourcePtr rows
        = TEventGateway::FindAnniversaryEvent(contact.ID, atBirthday, false, TQueryKind::ReadOnly);
    rows->First();
    ASSERT_FALSE(rows->Eof());
    const auto event
        = TDomainObject::Create<TEvent>(rows->FieldByName(QStringLiteral("C_ID")).AsInteger(), false);
    EXPECT_EQ(event->GetContent(), QStringLiteral("Ann Lee's Birthday"));
    EXPECT_EQ(event->GetLabelID(), 9);
    EXPECT_EQ(event->GetRecurrenceType(), rtAnnually);
    // 100 yearly occurrences from 1980 end in 2079, as 1980 + 99 gives, and that date is stored as
    // the range end although the range type says the series has no end.
    EXPECT_EQ(event->GetRecurrenceInfo().GetOccurrences(), 100);
    EXPECT_EQ(event->GetRecurrenceInfo().GetRangeType(), rrtNoEnd);
    EXPECT_TRUE(TDateUtils::SameDate(event->GetRecurrenceInfo().GetRangeEndDate(), At(2079, 3, 15)));
    EXPECT_TRUE(TDateUtils::SameDateTime(event->GetStartTime(), At(1980, 3, 15)));
    // A whole-day event ends at midnight of the following day, not on the same date.
    EXPECT_TRUE(TDateUtils::SameDateTime(event->GetEndTime(), At(1980, 3, 16)));
    EXPECT_TRUE(event->GetWholeDayFlag());
    EXPECT_EQ(event->GetRemindBeforeMinutes(), 1440);
    EXPECT_EQ(event->GetFolders().GetIDs().size(), 1);
}

TEST_F(EventTest, AnniversaryEventsKeepTheContactsFlagsInStep)
{
    const TestEventContact contact = SavedContact(QStringLiteral("Bo Chen"), At(1975, 7, 1));
    // Reads the contact's row each time it is called, so it shows the effect of the step just
    // before it.
    const auto remindFlag = [this, &contact] {
        return ValueOf(QStringLiteral("T_Contact"), contact.ID, QStringLiteral("C_RemindBirthday")).toBool();
    };
    TEventMapper().AddAnniversaryEvent(contact, atBirthday, 60);
    auto event = TEvent::CreateForAnniversary(contact.ID, atBirthday, true);
    const int id = event->GetID();
    event->GetChangedOccurrence(At(2024, 7, 1)).SetPlace(QStringLiteral("Home"));
    event->Save();
    ASSERT_EQ(ChangedRows(id), 1);

    // The first delete moves the event to the recycle bin and switches off the contact's birthday
    // reminder, so the contact does not promise a reminder that will not come. Restoring switches
    // it on again.
    event->Delete();
    EXPECT_FALSE(remindFlag());
    TInfoObjectMapper::RestoreInfo(*Reload(*event));
    EXPECT_TRUE(remindFlag());
    // Moved with others, as a list page moves its selection.
    TInfoObjectMapper::MoveAcrossRecycleBin(TEvent::ClassType(), {id}, true);
    EXPECT_FALSE(remindFlag());
    TInfoObjectMapper::MoveAcrossRecycleBin(TEvent::ClassType(), {id}, false);
    EXPECT_TRUE(remindFlag());
    // Puts the event back into the bin, the state the next step starts from.
    Reload(*event)->Delete();

    // Switching the reminder on again brings the same event out of the recycle bin.
    TEventMapper().UpdateAnniversaryEvent(contact, atBirthday, 60);
    // The event is reused and not added again: the same ID is no longer deleted, and there is
    // still one row.
    EXPECT_FALSE(EventColumn(id, "C_DeletedFlag").toBool());
    EXPECT_EQ(CountRows(QStringLiteral("T_Event")), 1);

    // Switching it off removes the row with its changed occurrences.
    TEventMapper().DeleteAnniversaryEvents(contact, atBirthday);
    EXPECT_EQ(CountRows(QStringLiteral("T_Event")), 0);
    EXPECT_EQ(ChangedRows(id), 0);
    TEventMapper().UpdateAnniversaryEvent(contact, atBirthday, 60);
    // With the row gone for good, switching on makes a new event, seen by its different ID.
    EXPECT_NE(TEvent::CreateForAnniversary(contact.ID, atBirthday, false)->GetID(), id);
}

TEST_F(EventTest, PurgingAnEventTakesItsChangedOccurrences)
{
    auto event = Fridays({});
    event->GetChangedOccurrence(At(2024, 5, 10, 9)).SetContent(QStringLiteral("Moved"));
    event->Save();
    // Deleting takes two steps: the first call moves the event to the recycle bin, the second, on
    // the event loaded from there, removes the row. Its changed occurrences must go with it, or
    // they would be left without an event.
    event->Delete();
    Reload(*event)->Delete();
    EXPECT_EQ(CountRows(QStringLiteral("T_Event")), 0);
    EXPECT_EQ(ChangedRows(event->GetID()), 0);
}

TEST_F(EventTest, DueRemindersAndRangeQueries)
{
    // With a reminder 30 minutes ahead, these three remind at 09:30 on 1 May, 21:30 on 30 April
    // and 23:30 on 1 May. The overnight event is saved second but reminds first.
    auto single = SavedSingle(At(2024, 5, 1, 10), At(2024, 5, 1, 11), QStringLiteral("Single"));
    auto overnight = SavedSingle(At(2024, 4, 30, 22), At(2024, 5, 1, 2), QStringLiteral("Overnight"));
    auto later = SavedSingle(At(2024, 5, 2), At(2024, 5, 2, 1), QStringLiteral("Later"));
    auto series = Fridays({});
    const auto ids = &EventTest::IDsOf;
    // The overnight event counts for 1 May because it runs until 02:00. The series, which starts
    // on 3 May, does not show up yet.
    EXPECT_EQ(ids(TEventGateway::FindInDateRange(TQueryKind::ReadOnly, At(2024, 5, 1), At(2024, 5, 1))),
        (QList<int> {single->GetID(), overnight->GetID()}));
    EXPECT_EQ(ids(TEventGateway::FindInDateRange(TQueryKind::ReadOnly, At(2024, 5, 3), At(2024, 5, 3))),
        QList<int> {series->GetID()});
    // Single events by their next reminder (30 minutes before), after the first bound and by the second,
    // both exactly; series whenever they remind.
    const TDateTime longAgo = At(2000, 1, 1);
    // The upper bound is exactly the single event's reminder, so it is included.
    EXPECT_EQ(ids(TEventGateway::FindDueReminders(longAgo, At(2024, 5, 1, 9, 30))),
        (QList<int> {single->GetID(), overnight->GetID(), series->GetID()}));
    EXPECT_EQ(ids(TEventGateway::FindDueReminders(longAgo, At(2024, 5, 2))),
        (QList<int> {single->GetID(), overnight->GetID(), later->GetID(), series->GetID()}));
    const TDateTime singleReminds = single->GetNextRemindTime();
    // The lower bound is the same moment and here it is excluded: the single event drops out and
    // the overnight one lies before it.
    EXPECT_EQ(ids(TEventGateway::FindDueReminders(singleReminds, At(2024, 5, 2))),
        (QList<int> {later->GetID(), series->GetID()}));
    // The entries' rows, single events only, from the first bound on, in the order of their reminders, as
    // many as asked for.
    EXPECT_EQ(ids(TEventGateway::FindDueReminderEntries(longAgo, At(2024, 5, 2), 0)),
        (QList<int> {single->GetID(), overnight->GetID(), later->GetID()}));
    // 0 above means no limit. A limit of 2 keeps the two earliest reminders, which leaves out the
    // later event and shows the rows are ordered before they are cut.
    EXPECT_EQ(ids(TEventGateway::FindDueReminderEntries(longAgo, At(2024, 5, 2), 2)),
        (QList<int> {single->GetID(), overnight->GetID()}));
    // Unlike FindDueReminders, this query includes its lower bound, so a span of a single moment
    // still finds the reminder at that moment.
    EXPECT_EQ(ids(TEventGateway::FindDueReminderEntries(singleReminds, singleReminds, 0)),
        QList<int> {single->GetID()});
    EXPECT_EQ(ids(TEventGateway::FindDueReminderEntries(singleReminds, At(2024, 5, 2), 0)),
        (QList<int> {single->GetID(), later->GetID()}));
}

// A single event begun before a range and still running at its start is found however long it runs,
// each saved after shorter ones, the longest last.
TEST_F(EventTest, RangeQueriesFindSingleEventsRunningIntoTheRange)
{
    // The last day counts to its end: an event starting at 23:59 on 12 May is found, one starting
    // at midnight of the 13th is not. An event ending at midnight of the 10th has not reached the
    // range, while one ending a minute later has.
    const TDateTime first = Date(2024, 5, 10);
    const TDateTime last = Date(2024, 5, 12);
    const struct {
        const char* Name;
        TDateTime Start;
        TDateTime End;
        bool Found;
    } cases[] {
        {"EndsBeforeTheRange", At(2024, 5, 8, 9), At(2024, 5, 9, 17), false},
        {"EndsAtTheRangesStart", At(2024, 5, 9, 22), Date(2024, 5, 10), false},
        {"RunsIntoTheRange", At(2024, 5, 9, 22), At(2024, 5, 10, 1), true},
        {"StartsAtTheRangesStart", Date(2024, 5, 10), At(2024, 5, 10, 1), true},
        {"StartsOnTheLastDay", At(2024, 5, 12, 23, 59), At(2024, 5, 13, 1), true},
        {"StartsAfterTheRange", Date(2024, 5, 13), At(2024, 5, 13, 1), false},
        {"RunsForAFortnight", At(2024, 4, 27, 8), At(2024, 5, 11, 8), true},
        {"EndsAMinuteIntoTheRange", At(2024, 3, 10, 0, 1), At(2024, 5, 10, 0, 1), true},
        {"LongerEndedBefore", Date(2023, 1, 1), At(2024, 5, 9, 23, 59), false},
        {"RunsForYears", Date(2015, 1, 1), Date(2035, 1, 1), true},
        {"RunsForMillennia", Date(1, 1, 1), Date(9999, 12, 31), true},
    };
    QList<int> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int id = SavedSingle(c.Start, c.End, QLatin1String(c.Name))->GetID();
        if (c.Found)
            expected.append(id);
        // Asked again after each save and compared with everything found so far, so a longer event
        // added later must not push out one that was found before.
        EXPECT_EQ(IDsOf(TEventGateway::FindInDateRange(TQueryKind::ReadOnly, first, last)), expected);
    }
}

// A single event whose start is damaged (an infinity, a number beyond any day, text, a blob) is found for no
// day, one whose end is damaged for the day it starts; the others of a range are found beside them, the
// longest too.
TEST_F(EventTest, RangeQueriesPassDamagedTimesBy)
{
    const TDateTime first = Date(2024, 5, 10);
    const TDateTime last = Date(2024, 5, 12);
    // Two sound events, one running for twenty years and one overnight, have to stay findable
    // after each row of damage is added.
    QList<int> expected {SavedSingle(Date(2015, 1, 1), Date(2035, 1, 1), QStringLiteral("Years"))->GetID(),
        SavedSingle(At(2024, 5, 9, 23), At(2024, 5, 10, 1), QStringLiteral("Night"))->GetID()};
    // The length of the blob is given because it begins with a zero byte, where a plain string
    // would end.
    const QVariant damages[]
        = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e300, -1e300,
            QStringLiteral("damaged"), QByteArray("\x00\xff", 2)};
    for (const QVariant& damage : damages) {
        SCOPED_TRACE(damage.toString().toStdString());
        for (const char* column : {"C_StartTime", "C_EndTime"}) {
            const int id
                = SavedSingle(At(2024, 5, 10, 9), At(2024, 5, 10, 10), QStringLiteral("Damaged"))->GetID();
            // Written by SQL with bound values, so the damage reaches the file as it is, without
            // the checks or rounding of an event's own setters and Save.
            connection_.ExecSQL(
                QStringLiteral("UPDATE T_Event SET %1 = ? WHERE C_ID = ?").arg(QLatin1String(column)),
                {damage, id});
            // With its end damaged the event still starts at 09:00 on 10 May, inside the range,
            // and so is expected. With its start damaged it is not.
            if (QLatin1String(column) == QLatin1String("C_EndTime"))
                expected.append(id);
        }
        // Checked through the query for single events and then through the one that also covers
        // series, since both must cope with the damaged rows.
        const QList<int> singles = IDsOf(TEventGateway::FindSinglesInDateRange(
            TQueryKind::ReadOnly, first, last, QStringLiteral("C_ID, C_StartTime, C_EndTime")));
        EXPECT_EQ(QSet<int>(singles.begin(), singles.end()), QSet<int>(expected.begin(), expected.end()));
        const QList<int> all = IDsOf(TEventGateway::FindInDateRange(TQueryKind::ReadOnly, first, last));
        EXPECT_EQ(QSet<int>(all.begin(), all.end()), QSet<int>(expected.begin(), expected.end()));
    }
}

// A file of the revision before the span of its single events was indexed finds them once upgraded, a long
// one saved before among them.
TEST_F(EventTest, AnUpgradedFileFindsTheSingleEventsItHad)
{
    // Takes a new file back to the older layout by dropping the indexes that came later and,
    // below, creating the one they replaced.
    for (const char* index : {"Event_PatternSpanIndex", "EventItem_ScheduledTimeIndex",
             "EventItem_StartTimeIndex", "EventItem_SpanIndex"})
        connection_.ExecSQL(QStringLiteral("DROP INDEX ") + QLatin1String(index));
    connection_.ExecSQL(
        QStringLiteral("CREATE INDEX Event_PatternEndTimeIndex ON T_Event (C_RecurrencePattern, C_EndTime)"));
    const int sabbatical
        = SavedSingle(Date(2023, 1, 1), Date(2025, 1, 1), QStringLiteral("Sabbatical"))->GetID();
    const int night = SavedSingle(At(2024, 5, 9, 23), At(2024, 5, 10, 1), QStringLiteral("Night"))->GetID();
    // Runs after both events are saved, so the upgrade has to cover rows that already exist. 5 is
    // the revision the file is said to have.
    TKo2AccessDBFileUpgrade::Run(connection_, 5, QString());
    EXPECT_EQ(
        IDsOf(TEventGateway::FindInDateRange(TQueryKind::ReadOnly, Date(2024, 5, 10), Date(2024, 5, 12))),
        (QList<int> {sabbatical, night}));
}

TEST_F(EventTest, HolidayChecksFindTheImportedHoliday)
{
    // The Holiday label kind 11 is the row with the key 12.
    constexpr int kHolidayLabelID = 12;
    // A new file has no holiday events, so what is found later comes from the event saved below.
    EXPECT_FALSE(TEventGateway::HasHolidayEvents());
    auto holiday = SavedAnnual(At(2024, 3, 17), 1440, kGregorianCalendarID);
    holiday->SetContent(QStringLiteral("St. Patrick's Day"));
    // The query goes by the label's row key, so the key is set here and not the kind.
    holiday->SetLabelID(kHolidayLabelID);
    holiday->Save();
    EXPECT_TRUE(TEventGateway::HasHolidayEvents());
    const auto holidays = [] {
        // Joins the subject, the recurrence type and the calendar of each row into one text, so a
        // single comparison covers the number of rows and their values.
        QStringList found;
        const IDataSetSourcePtr rows = TEventGateway::FindHolidays(kHolidayLabelID, 1);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            found.append(QStringLiteral("%1|%2|%3")
                             .arg(rows->FieldByName(QStringLiteral("C_Content")).AsString(),
                                 rows->FieldByName(QStringLiteral("C_RecurrencePattern")).AsString(),
                                 rows->FieldByName(QStringLiteral("C_CalendarID")).AsString()));
        }
        return found;
    };
    EXPECT_EQ(holidays(),
        QStringList {QStringLiteral("St. Patrick's Day|%1|%2").arg(rtAnnually).arg(kGregorianCalendarID)});
    // The same label with 2 as the second argument finds nothing; the cursor is at its end from
    // the start.
    EXPECT_TRUE(TEventGateway::FindHolidays(kHolidayLabelID, 2)->Eof());
    // Deleting once moves the holiday to the recycle bin. Its row still exists there, yet neither
    // query may count it.
    holiday->Delete();
    EXPECT_FALSE(TEventGateway::HasHolidayEvents());
    EXPECT_TRUE(holidays().isEmpty());
}

} // namespace
} // namespace morvallin::test
