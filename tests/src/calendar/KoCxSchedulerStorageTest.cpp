#include "CalendarPageFixture.h"
#include "KoDataGatewayBase.h"
#include "SchedulerStorage.h"
#include "events/EventItem.h"
#include "events/EventTaskLabel.h"
#include "forms/qrGraphicsUtils.h"
#include "qrDomainNotificationMgr.h"
#include "qrDomainTransaction.h"
#include "qrUtils.h"
#include "records/InfoObjectMapperBase.h"
#include "recurrence/RecurrenceTypes.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace morvallin::test
{
namespace
{

constexpr TWeekDaySet Monday = 1 << 1;
constexpr TWeekDaySet Tuesday = 1 << 2;

// The days of a weekday from first to last, inclusive, at a time of day.
QStringList WeekdaysBetween(QDate first, QDate last, int weekday, const QString& timeAndCaption)
{
    QStringList days;
    for (QDate day = first; day <= last; day = day.addDays(1))
        if (day.dayOfWeek() == weekday)
            days.append(day.toString(Qt::ISODate) + QLatin1Char(' ') + timeAndCaption);
    return days;
}

// Moves the series' occurrence scheduled at that time to start..end, with the content when one is given;
// the caller saves the series.
void MoveOccurrence(
    TEvent& series, TDateTime scheduled, TDateTime start, TDateTime end, const QString& content = QString())
{
    TEventItem& moved = series.GetChangedOccurrence(scheduled);
    if (!content.isEmpty())
        moved.SetContent(content);
    moved.SetStartTime(start);
    moved.SetEndTime(end);
}

using SchedulerBridgeTest = CalendarPageFixture;

// Today's month with a query of its own: the events of its days tell how many of the others the storage
// takes in.
TEST_F(SchedulerBridgeTest, LoadsTodaysMonthThenTheMonthsAroundItAndAShownMonthWithNoQuery)
{
    const auto bridge = CountingBridge();
    EXPECT_EQ(queries_, 2);
    EXPECT_TRUE(bridge->IsMonthLoaded(2025, 10));
    EXPECT_TRUE(bridge->IsMonthLoaded(2026, 9));
    EXPECT_FALSE(bridge->IsMonthLoaded(2025, 9));
    EXPECT_FALSE(bridge->IsMonthLoaded(2026, 10));

    bridge->LoadRange(Date(2026, 4, 30), Date(2026, 3, 1));
    EXPECT_EQ(queries_, 2);
}

TEST_F(SchedulerBridgeTest, ASpanWithItsMiddleLoadedRunsOneQueryAndAddsNothingTwice)
{
    const int weekly = SavedWeekly(At(2025, 1, 6, 9), 60, Monday)->GetID();
    const int single
        = SavedSingle(At(2026, 6, 3, 14), At(2026, 6, 3, 15), QStringLiteral("Dentist"))->GetID();
    const auto bridge = CountingBridge();
    const int queriesBefore = queries_;

    bridge->LoadRange(Date(2025, 8, 15), Date(2026, 11, 15));

    EXPECT_EQ(queries_, queriesBefore + 1);
    EXPECT_FALSE(HasDuplicates(*bridge));
    EXPECT_EQ(
        ShownOf(*bridge, weekly), WeekdaysBetween(QDate(2025, 8, 1), QDate(2026, 11, 30), 1, "09:00 Weekly"));
    EXPECT_EQ(ShownOf(*bridge, single), QStringList {"2026-06-03 14:00 Dentist"});
    EXPECT_EQ(bridge->GetLoadedRanges().size(), 1);
}

TEST_F(SchedulerBridgeTest, AWeeklyEventShowsEachOccurrenceAndOnlyTheOneNotEndedReminds)
{
    auto event = SavedWeekly(At(2026, 1, 5, 9), 30, Monday);
    event->SetRemindType(rmtBeforeStart);
    event->SetRemindBeforeMinutes(15);
    event->Save();
    // A series with changed occurrences is read anew for each month.
    auto changed = SavedWeekly(At(2026, 1, 6, 9), 30, Tuesday);
    changed->SetRemindType(rmtBeforeStart);
    changed->SetRemindBeforeMinutes(15);
    changed->GetChangedOccurrence(At(2026, 3, 17, 9)).SetPlace(QStringLiteral("Room 2"));
    changed->Save();
    const auto bridge = CountingBridge();
    EXPECT_EQ(ShownOf(*bridge, event->GetID()),
        WeekdaysBetween(QDate(2026, 1, 5), QDate(2026, 9, 30), 1, "09:00 Weekly"));

    // The page stays open while the clock goes on.
    const struct {
        QDateTime Now;
        QStringList Reminding;
    } moments[] = {
        {QDateTime(QDate(2026, 3, 10), QTime(12, 0)), {"2026-03-16", "2026-03-17"}},
        {QDateTime(QDate(2026, 3, 16), QTime(9, 29)), {"2026-03-16", "2026-03-17"}},
        {QDateTime(QDate(2026, 3, 16), QTime(9, 30)), {"2026-03-17", "2026-03-23"}},
        {QDateTime(QDate(2026, 3, 17), QTime(9, 30)), {"2026-03-23", "2026-03-24"}},
    };
    for (const auto& moment : moments) {
        clock_.Set(moment.Now);
        QStringList reminding;
        for (int i = 0; i < bridge->Storage().EventCount(); ++i) {
            const SchedulerEvent& shown = *bridge->Storage().Event(i);
            EXPECT_TRUE(bridge->IsOccurrence(shown));
            if (bridge->HasReminder(shown))
                reminding.append(TDateUtils::ToQDate(shown.Start()).toString(Qt::ISODate));
        }
        reminding.sort();
        EXPECT_EQ(reminding, moment.Reminding) << moment.Now.toString(Qt::ISODate).toStdString();
    }
}

// A parsed series finds the occurrence that shows the bell from its rule, as the record finds it: deleted
// occurrences are skipped, one still running keeps it.
TEST_F(SchedulerBridgeTest, TheBellOfAParsedSeriesSkipsDeletedOccurrencesAsTheRecordDoes)
{
    auto event = SavedWeekly(At(2026, 1, 5, 9), 30, Monday);
    event->SetRemindType(rmtBeforeStart);
    event->AddDeletedOccurrence(At(2026, 3, 16, 9));
    event->AddDeletedOccurrence(At(2026, 3, 23, 9));
    event->Save();
    const auto bridge = CountingBridge();

    const QDateTime moments[] = {QDateTime(QDate(2026, 3, 10), QTime(12, 0)),
        QDateTime(QDate(2026, 3, 30), QTime(9, 10)), QDateTime(QDate(2026, 3, 30), QTime(9, 30))};
    for (const QDateTime& now : moments) {
        clock_.Set(now);
        QStringList reminding;
        for (int i = 0; i < bridge->Storage().EventCount(); ++i) {
            const SchedulerEvent& shown = *bridge->Storage().Event(i);
            if (bridge->HasReminder(shown))
                reminding.append(TDateUtils::ToQDate(shown.Start()).toString(Qt::ISODate));
        }
        const TDateTime expected
            = Reload(event->GetID())->GetCurrentOrNextOccurrence(TDateUtils::FromQDateTime(now));
        EXPECT_EQ(reminding, QStringList {TDateUtils::ToQDate(expected).toString(Qt::ISODate)})
            << now.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(SchedulerBridgeTest, ChangingASeriesMovesItsOccurrencesWithoutLosingOrDoublingThem)
{
    auto event = SavedWeekly(At(2026, 1, 5, 9), 30, Monday);
    const auto bridge = CountingBridge();
    const QDate last(2026, 9, 30);

    event->GetRecurrenceInfo().SetWeeklyDays(Tuesday);
    event->SetStartTime(At(2026, 1, 6, 10));
    event->SetEndTime(At(2026, 1, 6, 10, 30));
    event->Save();
    EXPECT_EQ(ShownOf(*bridge, event->GetID()), WeekdaysBetween(QDate(2026, 1, 6), last, 2, "10:00 Weekly"));

    // A save that changes nothing of the rule keeps every occurrence.
    event->SetContent(QStringLiteral("Standup"));
    event->Save();
    EXPECT_EQ(ShownOf(*bridge, event->GetID()), WeekdaysBetween(QDate(2026, 1, 6), last, 2, "10:00 Standup"));
    EXPECT_FALSE(HasDuplicates(*bridge));
}

// Events saved as one unit of work are announced once: the scheduler hears of the change once, and shows
// each event as its own save would have it shown.
TEST_F(SchedulerBridgeTest, EventsSavedTogetherTellTheSchedulerOnce)
{
    auto weekly = SavedWeekly(At(2026, 1, 5, 9), 30, Monday);
    auto single = SavedSingle(At(2026, 3, 11, 10), At(2026, 3, 11, 11), QStringLiteral("Dentist"));
    const auto bridge = CountingBridge();
    int changes = 0;
    QObject::connect(&bridge->Storage(), &SchedulerStorage::Changed, [&changes] { ++changes; });
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    {
        TDomainNotificationMgr::TUpdatesGathering gathering(
            *TDomainNotificationMgr::GetInstance(), connection);
        gathering.Gather([&] {
            TDomainTransaction together(connection, TDomainTransaction::TLevel::Whole);
            weekly->SetContent(QStringLiteral("Standup"));
            weekly->Save();
            single->SetStartTime(At(2026, 3, 12, 10));
            single->SetEndTime(At(2026, 3, 12, 11));
            single->Save();
            together.Commit();
        });
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ShownOf(*bridge, weekly->GetID()),
        WeekdaysBetween(QDate(2026, 1, 5), QDate(2026, 9, 30), 1, QStringLiteral("09:00 Standup")));
    EXPECT_EQ(ShownOf(*bridge, single->GetID()), QStringList {QStringLiteral("2026-03-12 10:00 Dentist")});
    EXPECT_FALSE(HasDuplicates(*bridge));
}

TEST_F(SchedulerBridgeTest, ASingleEventMadeRecurringShowsItsOccurrences)
{
    auto event = SavedSingle(At(2026, 3, 2, 9), At(2026, 3, 2, 10), QStringLiteral("Review"));
    const auto bridge = CountingBridge();
    ASSERT_EQ(ShownOf(*bridge, event->GetID()), QStringList {"2026-03-02 09:00 Review"});

    TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
    rule.SetRecurrenceType(rtWeekly);
    rule.SetFrequency(1);
    rule.SetCalendarID(kGregorianCalendarID);
    rule.SetRangeType(rrtNoEnd);
    rule.SetRangeStartDate(Date(2026, 3, 2));
    rule.SetWeeklyDays(Monday);
    event->Save();

    EXPECT_EQ(ShownOf(*bridge, event->GetID()),
        WeekdaysBetween(QDate(2026, 3, 2), QDate(2026, 9, 30), 1, "09:00 Review"));
}

TEST_F(SchedulerBridgeTest, AnEventInsertedAfterAFarMonthWasShownAppearsOnce)
{
    const auto bridge = CountingBridge();
    bridge->LoadRange(Date(2030, 1, 10), Date(2030, 1, 10));
    ASSERT_EQ(bridge->GetLoadedRanges().size(), 2);

    const int id = SavedSingle(At(2026, 3, 12, 8), At(2026, 3, 12, 9), QStringLiteral("Call"))->GetID();
    const int series = SavedWeekly(At(2029, 12, 31, 7), 30, Monday)->GetID();

    EXPECT_EQ(ShownOf(*bridge, id), QStringList {"2026-03-12 08:00 Call"});
    EXPECT_EQ(
        ShownOf(*bridge, series), WeekdaysBetween(QDate(2030, 1, 1), QDate(2030, 1, 31), 1, "07:00 Weekly"));
    EXPECT_FALSE(HasDuplicates(*bridge));
}

// A single event is read with only the fields its scheduler event shows: they must all come through, from
// whichever month of its days is loaded first, once, and again after its months were let go.
TEST_F(SchedulerBridgeTest, ASingleEventShowsItsValuesOnceFromWhicheverOfItsMonthsIsLoaded)
{
    constexpr int orange = 0x0080FF;
    const struct {
        const char* Content;
        TDateTime Start;
        TDateTime End;
        bool WholeDay;
        const char* Place;
        int Color;
        bool Attachment;
        TRemindType Remind;
    } cases[] {
        {"Call", At(2028, 1, 12, 8), At(2028, 1, 12, 9), false, "Room 4", orange, true, rmtBeforeStart},
        {"Holiday", Date(2028, 1, 20), Date(2028, 1, 21), true, "", kDefaultLabelColor, false, rmtNone},
        {"Night shift", At(2027, 12, 31, 22), At(2028, 1, 1, 2), false, "", orange, false, rmtBeforeEnd},
        {"Fair", At(2027, 12, 29, 9), At(2028, 1, 3, 17), false, "Hall", kDefaultLabelColor, true, rmtNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Content);
        auto event = SavedSingle(c.Start, c.End, QString::fromLatin1(c.Content));
        event->SetWholeDayFlag(c.WholeDay);
        event->SetPlace(QString::fromLatin1(c.Place));
        event->SetColor(c.Color);
        event->SetAttachmentFlag(c.Attachment);
        event->SetRemindType(c.Remind);
        event->Save();
        const int id = event->GetID();
        const QStringList once {TDateUtils::ToQDate(c.Start).toString(Qt::ISODate) + QLatin1Char(' ')
            + TDateUtils::ToQTime(c.Start).toString(QStringLiteral("hh:mm ")) + QLatin1String(c.Content)};
        // Holding no events beyond the days shown, the bridge lets every other month go.
        const auto bridge = CountingBridge(0);
        const auto expectShown = [&](const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(ShownOf(*bridge, id), once);
            const SchedulerEvent* shown = bridge->FindSchedulerEvent(id, NullDate);
            ASSERT_NE(shown, nullptr);
            EXPECT_DOUBLE_EQ(shown->Finish(), c.End);
            EXPECT_EQ(shown->AllDay(), c.WholeDay);
            EXPECT_EQ(shown->Location(), QLatin1String(c.Place));
            EXPECT_EQ(shown->LabelColor(), TGraphicsUtils::FromStoredColor(c.Color));
            EXPECT_EQ(bridge->HasAttachment(*shown), c.Attachment);
            EXPECT_EQ(bridge->HasReminder(*shown), c.Remind != rmtNone);
            EXPECT_FALSE(bridge->IsOccurrence(*shown));
        };
        bridge->LoadRange(Date(2028, 1, 1), Date(2028, 1, 31));
        expectShown("its later month");
        bridge->LoadRange(Date(2027, 12, 1), Date(2028, 1, 31));
        expectShown("then with the earlier month");
        bridge->LoadRange(Date(2035, 1, 1), Date(2035, 1, 31));
        EXPECT_TRUE(ShownOf(*bridge, id).isEmpty());
        bridge->LoadRange(Date(2028, 1, 1), Date(2028, 1, 31));
        expectShown("loaded again");
        Reload(id)->Delete();
    }
}

TEST_F(SchedulerBridgeTest, AChangedOccurrenceShowsItsOwnValuesAndKeepsItsScheduledTime)
{
    auto event = SavedWeekly(At(2026, 3, 2, 9), 30, Monday);
    MoveOccurrence(
        *event, At(2026, 3, 16, 9), At(2026, 3, 17, 14), At(2026, 3, 17, 15), QStringLiteral("Moved"));
    event->Save();
    const auto bridge = CountingBridge();

    const SchedulerEvent* shown = bridge->FindSchedulerEvent(event->GetID(), At(2026, 3, 16, 9));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Caption(), QStringLiteral("Moved"));
    EXPECT_DOUBLE_EQ(shown->Start(), At(2026, 3, 17, 14));
    EXPECT_DOUBLE_EQ(shown->Finish(), At(2026, 3, 17, 15));
    EXPECT_FALSE(ShownOf(*bridge, event->GetID()).contains("2026-03-16 09:00 Weekly"));
}

TEST_F(SchedulerBridgeTest, TheRecycleBinAndDeletesRemoveAndALockedBridgeIgnoresSaves)
{
    auto series = SavedWeekly(At(2026, 3, 2, 9), 30, Monday);
    auto single = SavedSingle(At(2026, 3, 12, 8), At(2026, 3, 12, 9), QStringLiteral("Call"));
    const auto bridge = CountingBridge();

    bridge->LockNotifications();
    single->SetContent(QStringLiteral("Changed"));
    single->Save();
    bridge->UnlockNotifications();
    EXPECT_EQ(ShownOf(*bridge, single->GetID()), QStringList {"2026-03-12 08:00 Call"});

    Reload(series->GetID())->Delete();
    EXPECT_TRUE(ShownOf(*bridge, series->GetID()).isEmpty());
    EXPECT_EQ(ShownOf(*bridge, single->GetID()).size(), 1);
}

// Months loaded later expand the series read before from memory: what a save or delete changed must
// reach them as well as the months shown already, also when the page saved with the bridge locked.
TEST_F(SchedulerBridgeTest, ASeriesChangedOrDeletedShowsTheChangeInVisitedAndLaterMonths)
{
    auto event = SavedWeekly(At(2026, 1, 5, 9), 30, Monday);
    auto other = SavedWeekly(At(2026, 1, 5, 11), 30, Monday);
    const auto bridge = CountingBridge();
    bridge->LoadRange(Date(2028, 1, 1), Date(2028, 1, 31));
    ASSERT_EQ(ShownOf(*bridge, event->GetID()).filter(QStringLiteral("2028-01")),
        WeekdaysBetween(QDate(2028, 1, 1), QDate(2028, 1, 31), 1, "09:00 Weekly"));

    event->GetRecurrenceInfo().SetWeeklyDays(Tuesday);
    event->SetStartTime(At(2026, 1, 6, 10));
    event->SetEndTime(At(2026, 1, 6, 10, 30));
    event->Save();
    EXPECT_EQ(ShownOf(*bridge, event->GetID()).filter(QStringLiteral("2028-01")),
        WeekdaysBetween(QDate(2028, 1, 1), QDate(2028, 1, 31), 2, "10:00 Weekly"));
    bridge->LoadRange(Date(2028, 6, 1), Date(2028, 6, 30));
    EXPECT_EQ(ShownOf(*bridge, event->GetID()).filter(QStringLiteral("2028-06")),
        WeekdaysBetween(QDate(2028, 6, 1), QDate(2028, 6, 30), 2, "10:00 Weekly"));

    // The calendar page deletes with the bridge locked and removes the shown occurrences itself.
    bridge->LockNotifications();
    Reload(other->GetID())->Delete();
    bridge->UnlockNotifications();
    TReloadEventParas deletes;
    deletes.AddDeletedEvent(other->GetID());
    bridge->ApplyDeletes(deletes);
    bridge->LoadRange(Date(2029, 3, 1), Date(2029, 3, 31));
    EXPECT_TRUE(ShownOf(*bridge, other->GetID()).isEmpty());
    EXPECT_EQ(ShownOf(*bridge, event->GetID()).filter(QStringLiteral("2029-03")),
        WeekdaysBetween(QDate(2029, 3, 1), QDate(2029, 3, 31), 2, "10:00 Weekly"));
    EXPECT_FALSE(HasDuplicates(*bridge));
}

// The first query reads the series that can show a day of the months around today, the first beyond them
// every series; a later one only those that can show a day of the months it loads and were not parsed
// yet, by ID, and none when there are none.
TEST_F(SchedulerBridgeTest, ASeriesIsReadAgainOnlyForTheFirstMonthsItCanShow)
{
    const auto endingOn = [this](TDateTime start, TDateTime lastDay) {
        auto event = SavedWeekly(start, 30, Monday);
        event->GetRecurrenceInfo().SetRangeType(rrtEndByDate);
        event->GetRecurrenceInfo().SetRangeEndDate(lastDay);
        event->Save();
        return event->GetID();
    };
    const int ended = endingOn(At(2023, 1, 2, 9), Date(2024, 6, 30));
    const int running = endingOn(At(2025, 1, 6, 9), Date(2025, 12, 31));
    const int later = SavedWeekly(At(2027, 1, 4, 9), 30, Monday)->GetID();
    QList<std::optional<QList<int>>> read;
    TKoCxSchedulerStorage bridge([&read](TDateTime firstDay, TDateTime lastDay,
                                     const TKoCxSchedulerStorage::TSeriesRead& series, bool changedKnown) {
        const TKoCxSchedulerStorage::TRangeRows rows
            = TKoCxSchedulerStorage::ReadRange(firstDay, lastDay, series, changedKnown);
        if (!rows.Series) {
            read.append(std::nullopt);
            return rows;
        }
        QList<int> ids;
        for (rows.Series->First(); !rows.Series->Eof(); rows.Series->Next())
            ids.append(rows.Series->FieldByName(QStringLiteral("C_ID")).AsInteger());
        std::sort(ids.begin(), ids.end());
        read.append(ids);
        return rows;
    });
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read.first(), QList<int> {running});
    EXPECT_EQ(ShownOf(bridge, running).filter(QStringLiteral("2025-12")),
        WeekdaysBetween(QDate(2025, 12, 1), QDate(2025, 12, 31), 1, "09:00 Weekly"));

    const struct {
        QDate Month;
        std::optional<QList<int>> Read;
    } loads[] {
        {QDate(2024, 3, 1), QList<int> {ended, running, later}},
        {QDate(2027, 2, 1), QList<int> {later}},
        {QDate(2020, 1, 1), std::nullopt},
        {QDate(2028, 5, 1), std::nullopt},
    };
    for (const auto& load : loads) {
        bridge.LoadRange(TDateUtils::FromQDate(load.Month), TDateUtils::FromQDate(load.Month));
        EXPECT_EQ(read.last(), load.Read) << load.Month.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(ShownOf(bridge, ended).filter(QStringLiteral("2024-03")),
        WeekdaysBetween(QDate(2024, 3, 1), QDate(2024, 3, 31), 1, "09:00 Weekly"));
    EXPECT_EQ(ShownOf(bridge, later).filter(QStringLiteral("2028-05")),
        WeekdaysBetween(QDate(2028, 5, 1), QDate(2028, 5, 31), 1, "09:00 Weekly"));
    EXPECT_TRUE(ShownOf(bridge, running).filter(QStringLiteral("2028")).isEmpty());
    EXPECT_FALSE(HasDuplicates(bridge));
}

// A series with changed occurrences is parsed once, as one without; each load reads the changed occurrences
// of its days, of every series: a later month shows those of its days, also one moved far from the months
// read first, and one moved out of its series' range reads that series by its key.
TEST_F(SchedulerBridgeTest, EachLoadReadsTheChangedOccurrencesOfItsDaysAndASeriesIsParsedOnce)
{
    auto series = SavedWeekly(At(2025, 1, 6, 9), 30, Monday);
    MoveOccurrence(
        *series, At(2030, 1, 7, 9), At(2030, 1, 9, 14), At(2030, 1, 9, 15), QStringLiteral("Moved"));
    series->GetChangedOccurrence(At(2026, 3, 16, 9)).SetPlace(QStringLiteral("Room 2"));
    series->Save();
    const int moved = series->GetID();
    const int plain = SavedWeekly(At(2025, 1, 6, 10), 30, Monday)->GetID();
    auto ended = SavedWeekly(At(2025, 1, 6, 11), 30, Monday);
    ended->GetRecurrenceInfo().SetRangeType(rrtEndByDate);
    ended->GetRecurrenceInfo().SetRangeEndDate(Date(2025, 6, 30));
    ended->Save();
    MoveOccurrence(
        *ended, At(2025, 6, 30, 11), At(2029, 6, 13, 14), At(2029, 6, 13, 15), QStringLiteral("Late"));
    ended->Save();
    // A series in the recycle bin shows none of its changed occurrences.
    auto binned = SavedWeekly(At(2025, 1, 6, 12), 30, Monday);
    MoveOccurrence(*binned, At(2025, 1, 13, 12), At(2029, 6, 14, 14), At(2029, 6, 14, 15));
    binned->Save();
    binned->SetDeletedFlag(true);
    binned->Save();
    // The series each query reads (none: nullopt) and how many changed occurrences come with them.
    QList<std::pair<std::optional<QList<int>>, int>> read;
    TKoCxSchedulerStorage bridge([&read](TDateTime firstDay, TDateTime lastDay,
                                     const TKoCxSchedulerStorage::TSeriesRead& series, bool changedKnown) {
        const TKoCxSchedulerStorage::TRangeRows rows
            = TKoCxSchedulerStorage::ReadRange(firstDay, lastDay, series, changedKnown);
        const int changed = rows.Changed ? rows.Changed->GetDataSet().RecordCount() : -1;
        if (!rows.Series) {
            read.append({std::nullopt, changed});
            return rows;
        }
        QList<int> ids;
        for (rows.Series->First(); !rows.Series->Eof(); rows.Series->Next())
            ids.append(rows.Series->FieldByName(QStringLiteral("C_ID")).AsInteger());
        std::sort(ids.begin(), ids.end());
        read.append({ids, changed});
        return rows;
    });
    // Today's month first, with every series that has changed occurrences; then the months around it, from
    // the first to the last, today's among them.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.first(), std::make_pair(std::optional(QList<int> {moved, plain, ended->GetID()}), 1));
    EXPECT_EQ(read.last(), std::make_pair(std::optional<QList<int>>(), 1));

    const struct {
        QDate Month;
        std::optional<QList<int>> Read;
        int Changed;
    } loads[] {
        {QDate(2027, 2, 1), QList<int> {moved, plain, ended->GetID()}, 0},
        {QDate(2030, 1, 1), std::nullopt, 1},
        {QDate(2028, 5, 1), std::nullopt, 0},
        {QDate(2029, 6, 1), std::nullopt, 2},
    };
    for (const auto& load : loads) {
        bridge.LoadRange(TDateUtils::FromQDate(load.Month), TDateUtils::FromQDate(load.Month));
        EXPECT_EQ(read.last(), std::make_pair(load.Read, load.Changed))
            << load.Month.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(ShownOf(bridge, ended->GetID()), QStringList {QStringLiteral("2029-06-13 14:00 Late")});
    EXPECT_TRUE(ShownOf(bridge, binned->GetID()).isEmpty());
    QStringList january = WeekdaysBetween(QDate(2030, 1, 1), QDate(2030, 1, 31), 1, "09:00 Weekly");
    january.removeOne(QStringLiteral("2030-01-07 09:00 Weekly"));
    january.append(QStringLiteral("2030-01-09 14:00 Moved"));
    january.sort();
    EXPECT_EQ(ShownOf(bridge, moved).filter(QStringLiteral("2030-01")), january);
    const SchedulerEvent* inRoom = bridge.FindSchedulerEvent(moved, At(2026, 3, 16, 9));
    ASSERT_NE(inRoom, nullptr);
    EXPECT_EQ(inRoom->Location(), QStringLiteral("Room 2"));
    EXPECT_EQ(ShownOf(bridge, moved).filter(QStringLiteral("2028-05")),
        WeekdaysBetween(QDate(2028, 5, 1), QDate(2028, 5, 31), 1, "09:00 Weekly"));
    EXPECT_FALSE(HasDuplicates(bridge));
}

// Only series outside the recycle bin that say they have changed occurrences make a load search for them:
// those of the series rows read, and those the bridge knows of, also from a save while it is open.
TEST_F(SchedulerBridgeTest, ALoadSearchesForChangedOccurrencesOnlyWhileASeriesHasSome)
{
    SavedWeekly(At(2025, 1, 6, 9), 30, Monday);
    SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Single"));
    auto binned = SavedWeekly(At(2025, 1, 6, 10), 30, Monday);
    MoveOccurrence(*binned, At(2025, 1, 13, 10), At(2026, 3, 12, 14), At(2026, 3, 12, 15));
    binned->Save();
    binned->SetDeletedFlag(true);
    binned->Save();
    QList<bool> searched;
    TKoCxSchedulerStorage bridge([&searched](TDateTime firstDay, TDateTime lastDay,
                                     const TKoCxSchedulerStorage::TSeriesRead& series, bool changedKnown) {
        TKoCxSchedulerStorage::TRangeRows rows
            = TKoCxSchedulerStorage::ReadRange(firstDay, lastDay, series, changedKnown);
        searched.append(rows.Changed != nullptr);
        return rows;
    });
    const auto show = [&](QDate month) {
        searched.clear();
        bridge.LoadRange(TDateUtils::FromQDate(month), TDateUtils::FromQDate(month));
        return searched;
    };
    // Today's month, the months around it, then every series and the series of a month by ID.
    EXPECT_EQ(searched, (QList<bool> {false, false}));
    EXPECT_EQ(show(QDate(2030, 1, 1)), QList<bool> {false});
    EXPECT_EQ(show(QDate(2030, 2, 1)), QList<bool> {false});

    auto moved = SavedWeekly(At(2025, 1, 6, 11), 30, Monday);
    MoveOccurrence(
        *moved, At(2030, 3, 4, 11), At(2030, 3, 6, 14), At(2030, 3, 6, 15), QStringLiteral("Moved"));
    moved->Save();
    EXPECT_EQ(show(QDate(2030, 3, 1)), QList<bool> {true});
    EXPECT_TRUE(ShownOf(bridge, moved->GetID()).contains(QStringLiteral("2030-03-06 14:00 Moved")));

    Reload(moved->GetID())->Delete();
    EXPECT_EQ(show(QDate(2030, 4, 1)), QList<bool> {false});
}

// A load reads the changed occurrences that run into its first day from the day before, on both sides of
// 30 December 1899: one its rule schedules there with a content of its own, one moved there, and one its rule
// schedules there moved away, whose place stays empty.
TEST_F(SchedulerBridgeTest, AChangedOccurrenceRunningIntoTheFirstDayOfALoadShowsWithIt)
{
    const struct {
        const char* Name;
        TDateTime SeriesStart;
        TDateTime Scheduled;
        TDateTime MovedTo; // NullDate: not moved
        QDate Month;
        QStringList ShownOnTheDayBefore;
    } cases[] {
        {"scheduled before 1900", At(1899, 11, 2, 23), At(1899, 11, 30, 23), NullDate, QDate(1899, 12, 1),
            {QStringLiteral("1899-11-30 23:00 Changed")}},
        {"moved before 1900", At(1899, 11, 2, 23), At(1899, 11, 23, 23), At(1899, 11, 30, 22),
            QDate(1899, 12, 1),
            {QStringLiteral("1899-11-30 22:00 Changed"), QStringLiteral("1899-11-30 23:00 Weekly")}},
        {"scheduled before 1900, moved away", At(1899, 11, 2, 23), At(1899, 11, 30, 23), At(1899, 10, 5, 10),
            QDate(1899, 12, 1), {}},
        {"scheduled", At(2030, 1, 3, 23), At(2030, 1, 31, 23), NullDate, QDate(2030, 2, 1),
            {QStringLiteral("2030-01-31 23:00 Changed")}},
        {"moved", At(2030, 1, 3, 23), At(2030, 1, 24, 23), At(2030, 1, 31, 22), QDate(2030, 2, 1),
            {QStringLiteral("2030-01-31 22:00 Changed"), QStringLiteral("2030-01-31 23:00 Weekly")}},
        {"scheduled, moved away", At(2030, 1, 3, 23), At(2030, 1, 31, 23), At(2030, 3, 20, 10),
            QDate(2030, 2, 1), {}},
    };
    constexpr TWeekDaySet thursday = 1 << 4;
    QList<int> series;
    for (const auto& c : cases) {
        auto event = SavedWeekly(c.SeriesStart, 120, thursday);
        if (TDateUtils::IsNullDate(c.MovedTo))
            event->GetChangedOccurrence(c.Scheduled).SetContent(QStringLiteral("Changed"));
        else
            MoveOccurrence(*event, c.Scheduled, c.MovedTo, TDateUtils::AddMinutes(c.MovedTo, 180),
                QStringLiteral("Changed"));
        event->Save();
        series.append(event->GetID());
    }
    TKoCxSchedulerStorage bridge;
    for (qsizetype i = 0; i < series.size(); ++i) {
        const auto& c = cases[i];
        const TDateTime firstDay = TDateUtils::FromQDate(c.Month);
        bridge.LoadRange(firstDay, firstDay);
        EXPECT_EQ(ShownOf(bridge, series[i]).filter(c.Month.addDays(-1).toString(Qt::ISODate)),
            c.ShownOnTheDayBefore)
            << c.Name;
    }
}

// A changed occurrence keeps the groups of values it changed and takes the others from its series, also
// after the series was edited: read with the months, and when the edit is saved while the bridge is open.
TEST_F(SchedulerBridgeTest, AChangedOccurrenceShowsWhatItChangedAndItsSeriesValuesForTheRest)
{
    constexpr int orange = 0x0080FF;
    constexpr int green = 0x00FF00;
    const TDateTime scheduled = At(2026, 3, 16, 9);
    struct TShown {
        QString Caption;
        QString Place;
        TDateTime Start;
        TDateTime Finish;
        int Color;
        bool Reminder;
    };
    const struct {
        const char* Name;
        std::function<void(TEventItem&)> Change;
        TShown Shown;
    } cases[] {
        {"its content", [](TEventItem& item) { item.SetContent(QStringLiteral("Moved")); },
            {"Moved", "Hall", scheduled, At(2026, 3, 16, 9, 30), green, true}},
        {"its place", [](TEventItem& item) { item.SetPlace(QStringLiteral("Room 2")); },
            {"Standup", "Room 2", scheduled, At(2026, 3, 16, 9, 30), green, true}},
        {"its times",
            [](TEventItem& item) {
                item.SetStartTime(At(2026, 3, 17, 14));
                item.SetEndTime(At(2026, 3, 17, 15));
            },
            {"Standup", "Hall", At(2026, 3, 17, 14), At(2026, 3, 17, 15), green, true}},
        {"its colour", [](TEventItem& item) { item.SetColor(orange); },
            {"Standup", "Hall", scheduled, At(2026, 3, 16, 9, 30), orange, true}},
        {"its reminder", [](TEventItem& item) { item.SetRemindType(rmtNone); },
            {"Standup", "Hall", scheduled, At(2026, 3, 16, 9, 30), green, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto series = SavedWeekly(At(2026, 1, 5, 9), 30, Monday);
        series->SetRemindType(rmtBeforeStart);
        series->Save();
        c.Change(series->GetChangedOccurrence(scheduled));
        series->Save();
        const int id = series->GetID();
        const auto editSeries = [this, id] {
            auto edited = Reload(id);
            edited->SetContent(QStringLiteral("Standup"));
            edited->SetPlace(QStringLiteral("Hall"));
            edited->SetColor(green);
            edited->Save();
        };
        const auto expectShown = [&c, id, scheduled](const TKoCxSchedulerStorage& bridge) {
            const SchedulerEvent* shown = bridge.FindSchedulerEvent(id, scheduled);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Caption(), c.Shown.Caption);
            EXPECT_EQ(shown->Location(), c.Shown.Place);
            EXPECT_DOUBLE_EQ(shown->Start(), c.Shown.Start);
            EXPECT_DOUBLE_EQ(shown->Finish(), c.Shown.Finish);
            EXPECT_EQ(shown->LabelColor(), TGraphicsUtils::FromStoredColor(c.Shown.Color));
            EXPECT_EQ(bridge.HasReminder(*shown), c.Shown.Reminder);
        };
        {
            SCOPED_TRACE("saved while open");
            const auto open = CountingBridge();
            editSeries();
            expectShown(*open);
        }
        {
            SCOPED_TRACE("read with the months");
            expectShown(*CountingBridge());
        }
        Reload(id)->Delete();
    }
}

// What was saved, deleted or restored while the bridge was open decides whether a month loaded later shows
// a series with changed occurrences.
TEST_F(SchedulerBridgeTest, ASeriesWithChangedOccurrencesSavedWhileOpenShowsInMonthsLoadedLater)
{
    const auto withChangedOccurrence = [](TEvent& event, TDateTime scheduled) {
        event.GetChangedOccurrence(scheduled).SetContent(QStringLiteral("Moved"));
        event.Save();
    };
    const int given = SavedWeekly(At(2025, 1, 6, 9), 30, Monday)->GetID();
    const int restored = SavedWeekly(At(2025, 1, 6, 10), 30, Monday)->GetID();
    const auto bridge = CountingBridge();

    withChangedOccurrence(*Reload(given), At(2028, 5, 8, 9));
    auto inserted = SavedWeekly(At(2028, 1, 3, 11), 30, Monday);
    withChangedOccurrence(*inserted, At(2028, 5, 15, 11));
    auto deleted = Reload(restored);
    withChangedOccurrence(*deleted, At(2028, 5, 22, 10));
    deleted->Delete();
    bridge->LoadRange(Date(2028, 3, 1), Date(2028, 3, 31));
    EXPECT_TRUE(ShownOf(*bridge, restored).filter(QStringLiteral("2028")).isEmpty());
    TInfoObjectMapper::RestoreInfo(*TDomainObject::Create<TEvent>(restored, true));

    bridge->LoadRange(Date(2028, 5, 1), Date(2028, 5, 31));
    const struct {
        int EventID;
        const char* Time;
        int ChangedDay;
    } series[] {{given, "09:00", 8}, {inserted->GetID(), "11:00", 15}, {restored, "10:00", 22}};
    for (const auto& shown : series) {
        QStringList expected = WeekdaysBetween(
            QDate(2028, 5, 1), QDate(2028, 5, 31), 1, (QByteArray(shown.Time) + " Weekly").constData());
        const QString changedDay = QDate(2028, 5, shown.ChangedDay).toString(Qt::ISODate);
        for (QString& day : expected) {
            if (day.startsWith(changedDay))
                day.replace(QStringLiteral("Weekly"), QStringLiteral("Moved"));
        }
        EXPECT_EQ(ShownOf(*bridge, shown.EventID).filter(QStringLiteral("2028-05")), expected) << shown.Time;
    }
    EXPECT_FALSE(HasDuplicates(*bridge));
}

TEST_F(SchedulerBridgeTest, LoadedMonthsFormRangesOfConsecutiveMonths)
{
    clock_.Set(QDateTime(QDate(2020, 6, 15), QTime(12, 0)));
    const auto bridge = CountingBridge();
    bridge->LoadRange(Date(2025, 12, 20), Date(2026, 1, 3));
    bridge->LoadRange(Date(2025, 6, 1), Date(2025, 6, 1));

    const TDateRangeDynArray ranges = bridge->GetLoadedRanges();
    ASSERT_EQ(ranges.size(), 3);
    EXPECT_DOUBLE_EQ(ranges[0].First, Date(2020, 1, 1));
    EXPECT_DOUBLE_EQ(ranges[0].Last, Date(2020, 12, 31));
    EXPECT_DOUBLE_EQ(ranges[1].First, Date(2025, 6, 1));
    EXPECT_DOUBLE_EQ(ranges[1].Last, Date(2025, 6, 30));
    EXPECT_DOUBLE_EQ(ranges[2].First, Date(2025, 12, 1));
    EXPECT_DOUBLE_EQ(ranges[2].Last, Date(2026, 1, 31));
}

// Rows of days the storage would not take in are not read: they would be read again when those days are
// shown.
TEST_F(SchedulerBridgeTest, ALoadThatWouldFillTheStorageReadsOnlyTheDaysItTakesIn)
{
    constexpr TWeekDaySet everyDay = 0xFE;
    const int nine = SavedWeekly(At(2025, 1, 6, 9), 30, everyDay)->GetID();
    SavedWeekly(At(2025, 1, 6, 10), 30, everyDay);
    SavedWeekly(At(2025, 1, 6, 11), 30, everyDay);
    QList<std::pair<QDate, QDate>> read;
    TKoCxSchedulerStorage bridge(
        [&read](TDateTime firstDay, TDateTime lastDay, const TKoCxSchedulerStorage::TSeriesRead& series,
            bool changedKnown) {
            read.append({TDateUtils::ToQDate(firstDay), TDateUtils::ToQDate(lastDay)});
            return TKoCxSchedulerStorage::ReadRange(firstDay, lastDay, series, changedKnown);
        },
        150);
    // Full: the six weeks shown alone stay, 126 events.
    bridge.LoadRange(Date(2026, 6, 29), Date(2026, 8, 9));
    read.clear();

    // The next six weeks fill it: the rest of their last month is neither read nor taken in.
    bridge.LoadRange(Date(2026, 7, 27), Date(2026, 9, 6));
    EXPECT_EQ(read, (QList<std::pair<QDate, QDate>> {{QDate(2026, 8, 10), QDate(2026, 9, 6)}}));
    EXPECT_FALSE(bridge.IsMonthLoaded(2026, 9));
    // Shown later, it is read then, and each occurrence is there once.
    bridge.LoadRange(Date(2026, 9, 1), Date(2026, 9, 30));
    EXPECT_EQ(read.last(), std::make_pair(QDate(2026, 9, 7), QDate(2026, 9, 30)));
    EXPECT_EQ(ShownOf(bridge, nine).filter(QStringLiteral("2026-09")).size(), 30);
    EXPECT_FALSE(HasDuplicates(bridge));
}

// Over a file whose months hold more scheduler events than the bridge keeps, what stays loaded follows the
// days shown: those days, not the rest of their months, and nothing of months shown long before.
TEST_F(SchedulerBridgeTest, OverAFullStorageWhatStaysLoadedFollowsTheDaysShown)
{
    constexpr TWeekDaySet everyDay = 0xFE;
    const int nine = SavedWeekly(At(2025, 1, 6, 9), 30, everyDay)->GetID();
    SavedWeekly(At(2025, 1, 6, 10), 30, everyDay);
    SavedWeekly(At(2025, 1, 6, 11), 30, everyDay);
    const auto daily = [](QDate first, QDate last, const char* timeAndCaption) {
        QStringList days;
        for (QDate day = first; day <= last; day = day.addDays(1))
            days.append(day.toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(timeAndCaption));
        return days;
    };
    const auto ranges = [](const TKoCxSchedulerStorage& bridge) {
        QStringList spans;
        for (const TDateRange& range : bridge.GetLoadedRanges())
            spans.append(TDateUtils::ToQDate(range.First).toString(Qt::ISODate) + QStringLiteral("..")
                + TDateUtils::ToQDate(range.Last).toString(Qt::ISODate));
        return spans;
    };
    // Today's month first, then the nearest ones while the storage holds fewer than 150.
    const auto bridge = CountingBridge(150);
    EXPECT_EQ(ranges(*bridge), QStringList {QStringLiteral("2026-02-01..2026-03-31")});
    const int queriesBefore = queries_;

    // A month's six weeks: only their days stay, and the months shown before go. They go first, so the six
    // weeks load as into a new storage: their days, then those of their months that fit, which go again.
    bridge->LoadRange(Date(2026, 6, 29), Date(2026, 8, 9));
    EXPECT_EQ(queries_, queriesBefore + 2);
    EXPECT_EQ(ranges(*bridge), QStringList {QStringLiteral("2026-06-29..2026-08-09")});
    EXPECT_FALSE(bridge->IsMonthLoaded(2026, 6));
    EXPECT_TRUE(bridge->IsMonthLoaded(2026, 7));
    EXPECT_EQ(ShownOf(*bridge, nine), daily(QDate(2026, 6, 29), QDate(2026, 8, 9), "09:00 Weekly"));
    EXPECT_EQ(bridge->Storage().EventCount(), 3 * 42);
    // Asked again for the same days, as the page asks after each change of view, it reads nothing.
    bridge->LoadRange(Date(2026, 6, 29), Date(2026, 8, 9));
    EXPECT_EQ(queries_, queriesBefore + 2);
    EXPECT_EQ(ranges(*bridge), QStringList {QStringLiteral("2026-06-29..2026-08-09")});

    // A save shows the record on the loaded days only.
    auto event = Reload(nine);
    event->SetStartTime(At(2025, 1, 6, 8));
    event->SetEndTime(At(2025, 1, 6, 8, 30));
    event->Save();
    EXPECT_EQ(ShownOf(*bridge, nine), daily(QDate(2026, 6, 29), QDate(2026, 8, 9), "08:00 Weekly"));

    // A month let go comes back with a query of its own, each occurrence once.
    bridge->LoadRange(Date(2026, 3, 1), Date(2026, 3, 31));
    EXPECT_EQ(queries_, queriesBefore + 3);
    EXPECT_EQ(ShownOf(*bridge, nine).filter(QStringLiteral("2026-03")),
        daily(QDate(2026, 3, 1), QDate(2026, 3, 31), "08:00 Weekly"));
    EXPECT_FALSE(HasDuplicates(*bridge));
    EXPECT_LE(bridge->Storage().EventCount(), 150);
}

// The occurrences of series read with their changes (a changed occurrence) and of those expanded from
// memory (a deleted occurrence, an edit of the whole series) stay right when far days go and come back.
TEST_F(SchedulerBridgeTest, OccurrencesStayRightAndOnceWhenTheirDaysGoAndComeBack)
{
    constexpr TWeekDaySet everyDay = 0xFE;
    auto changed = SavedWeekly(At(2025, 1, 6, 9), 30, everyDay);
    MoveOccurrence(
        *changed, At(2026, 3, 24, 9), At(2026, 3, 24, 14), At(2026, 3, 24, 15), QStringLiteral("Moved"));
    changed->Save();
    auto deleted = SavedWeekly(At(2025, 1, 6, 10), 30, everyDay);
    deleted->AddDeletedOccurrence(At(2026, 3, 17, 10));
    deleted->Save();
    const int other = SavedWeekly(At(2025, 1, 6, 11), 30, everyDay)->GetID();
    const auto march = [](const char* timeAndCaption, int leftOut) {
        QStringList days;
        for (int day = 1; day <= 31; ++day)
            if (day != leftOut)
                days.append(QDate(2026, 3, day).toString(Qt::ISODate) + QLatin1Char(' ')
                    + QLatin1String(timeAndCaption));
        return days;
    };
    QStringList changedMarch = march("09:00 Weekly", 24);
    changedMarch.append(QStringLiteral("2026-03-24 14:00 Moved"));
    changedMarch.sort();
    const auto bridge = CountingBridge(150);
    const auto renamed = [&deleted] {
        deleted->SetContent(QStringLiteral("Renamed"));
        deleted->Save();
    };
    const struct {
        const char* name;
        std::function<void()> step;
        QStringList changed, deleted, other;
    } steps[] {
        {"first shown", [] {}, changedMarch, march("10:00 Weekly", 17), march("11:00 Weekly", 0)},
        {"far days shown", [&bridge] { bridge->LoadRange(Date(2026, 6, 29), Date(2026, 8, 9)); }, {}, {}, {}},
        {"shown again", [&bridge] { bridge->LoadRange(Date(2026, 3, 1), Date(2026, 3, 31)); }, changedMarch,
            march("10:00 Weekly", 17), march("11:00 Weekly", 0)},
        {"series edited", renamed, changedMarch, march("10:00 Renamed", 17), march("11:00 Weekly", 0)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.step();
        EXPECT_EQ(ShownOf(*bridge, changed->GetID()).filter(QStringLiteral("2026-03")), step.changed);
        EXPECT_EQ(ShownOf(*bridge, deleted->GetID()).filter(QStringLiteral("2026-03")), step.deleted);
        EXPECT_EQ(ShownOf(*bridge, other).filter(QStringLiteral("2026-03")), step.other);
        EXPECT_FALSE(HasDuplicates(*bridge));
    }
}

// A changed occurrence shows on the days it was moved to, whichever loads brought in its scheduled day and
// its new day, in either order, also when they were let go and loaded again; a deleted one never shows.
TEST_F(SchedulerBridgeTest, AMovedOccurrenceShowsWhereItWasMovedWhicheverLoadsBroughtItsDaysIn)
{
    constexpr TWeekDaySet thursday = 1 << 4;
    const struct {
        const char* Name;
        TDateTime Scheduled;
        TDateTime Start;
        TDateTime End;
        // The series' last day; the null date for none.
        TDateTime LastDay;
    } moves[] {
        {"forward across a month end", At(2027, 9, 30, 9), At(2027, 10, 1, 9), At(2027, 10, 1, 9, 30),
            NullDate},
        {"back across a month start", At(2027, 10, 7, 9), At(2027, 9, 29, 14), At(2027, 9, 29, 15), NullDate},
        {"within a day", At(2027, 9, 30, 9), At(2027, 9, 30, 16), At(2027, 9, 30, 17), NullDate},
        {"overnight into the next month", At(2027, 9, 30, 9), At(2027, 9, 30, 22), At(2027, 10, 1, 2),
            NullDate},
        {"past the series' last day", At(2027, 9, 30, 9), At(2027, 10, 5, 10), At(2027, 10, 5, 11),
            Date(2027, 9, 30)},
    };
    using TSpans = std::vector<std::pair<TDateTime, TDateTime>>;
    const TSpans september {{Date(2027, 9, 1), Date(2027, 9, 30)}};
    const TSpans october {{Date(2027, 10, 1), Date(2027, 10, 31)}};
    const struct {
        const char* Name;
        int HeldEvents;
        TSpans Loads;
    } orders[] {
        {"months one by one forward", TKoCxSchedulerStorage::HeldEvents, {september[0], october[0]}},
        {"months one by one backward", TKoCxSchedulerStorage::HeldEvents, {october[0], september[0]}},
        {"all in one call", TKoCxSchedulerStorage::HeldEvents, {{Date(2027, 9, 1), Date(2027, 10, 31)}}},
        // Holding no more than the days shown, each load lets go of the days before.
        {"days one by one, a far jump and back", 0,
            {{Date(2027, 9, 29), Date(2027, 9, 29)}, {Date(2027, 9, 30), Date(2027, 9, 30)},
                {Date(2027, 10, 1), Date(2027, 10, 1)}, {Date(2027, 10, 5), Date(2027, 10, 5)},
                {Date(2031, 1, 15), Date(2031, 1, 15)}, {Date(2027, 10, 1), Date(2027, 10, 1)},
                {Date(2027, 9, 30), Date(2027, 9, 30)}, {Date(2027, 9, 27), Date(2027, 10, 10)}}},
    };
    // The occurrences of 2027-08-26 to 2027-10-21 as they show: the moved one where it was moved to, and
    // neither the deleted one nor the one moved and deleted after.
    const TDateTime deleted = At(2027, 10, 14, 9);
    const TDateTime movedAndDeleted = At(2027, 9, 23, 9);
    for (const auto& move : moves) {
        for (const auto& order : orders) {
            SCOPED_TRACE(std::string(move.Name) + ", " + order.Name);
            auto event = SavedWeekly(At(2027, 1, 7, 9), 60, thursday);
            if (!TDateUtils::IsNullDate(move.LastDay)) {
                event->GetRecurrenceInfo().SetRangeType(rrtEndByDate);
                event->GetRecurrenceInfo().SetRangeEndDate(move.LastDay);
                // A change of the rule drops the changes of occurrences saved with it.
                event->Save();
            }
            MoveOccurrence(*event, move.Scheduled, move.Start, move.End, QStringLiteral("Moved"));
            MoveOccurrence(*event, movedAndDeleted, At(2027, 10, 1, 12), At(2027, 10, 1, 13));
            event->AddDeletedOccurrence(movedAndDeleted);
            event->AddDeletedOccurrence(deleted);
            event->Save();
            struct TShown {
                TDateTime Start;
                TDateTime End;
                QString Caption;
            };
            std::vector<TShown> occurrences {{move.Start, move.End, QStringLiteral("Moved")}};
            const TDateTime last = TDateUtils::IsNullDate(move.LastDay) ? Date(2027, 10, 21) : move.LastDay;
            for (TDateTime day = Date(2027, 8, 26); day <= last; day += 7) {
                const TDateTime start = day + 9.0 / 24;
                if (!TDateUtils::SameDateTime(start, move.Scheduled)
                    && !TDateUtils::SameDateTime(start, deleted)
                    && !TDateUtils::SameDateTime(start, movedAndDeleted))
                    occurrences.push_back({start, start + 1.0 / 24, QStringLiteral("Weekly")});
            }

            const auto bridge = CountingBridge(order.HeldEvents);
            for (const auto& [first, lastShown] : order.Loads) {
                bridge->LoadRange(first, lastShown);
                const TDateRangeDynArray loaded = bridge->GetLoadedRanges();
                const auto isLoaded = [&loaded](int day) {
                    return std::any_of(loaded.begin(), loaded.end(),
                        [day](const TDateRange& range) { return range.First <= day && day <= range.Last; });
                };
                QStringList expected;
                for (const TShown& occurrence : occurrences) {
                    // The days it shows on: from its start's to the last it runs into.
                    const int lastDay = static_cast<int>(std::ceil(occurrence.End)) - 1;
                    bool shows = false;
                    for (int day = static_cast<int>(occurrence.Start); day <= lastDay; ++day)
                        shows = shows || isLoaded(day);
                    if (shows)
                        expected.append(TDateUtils::ToQDate(occurrence.Start).toString(Qt::ISODate)
                            + TDateUtils::ToQTime(occurrence.Start).toString(QStringLiteral(" hh:mm "))
                            + occurrence.Caption);
                }
                expected.sort();
                const QString step = TDateUtils::ToQDate(first).toString(Qt::ISODate);
                ASSERT_TRUE(isLoaded(static_cast<int>(first))) << step.toStdString();
                EXPECT_EQ(ShownOf(*bridge, event->GetID())
                              .filter(QRegularExpression(
                                  QStringLiteral("^2027-(08-(2[6-9]|3.)|09|10-([01]|2[01]))")))
                              .join(u'\n')
                              .toStdString(),
                    expected.join(u'\n').toStdString())
                    << step.toStdString();
                EXPECT_FALSE(HasDuplicates(*bridge)) << step.toStdString();
            }
            event->Delete();
        }
    }
}

// The calendar page deletes an occurrence with the bridge locked and removes its scheduler event itself:
// the series expanded from memory knows of the delete when its month is let go and shown again.
TEST_F(SchedulerBridgeTest, AnOccurrenceDeletedWhileLockedStaysAwayWhenItsMonthIsShownAgain)
{
    const int id = SavedWeekly(At(2026, 1, 5, 9), 30, Monday)->GetID();
    const auto bridge = CountingBridge(0);
    bridge->LoadRange(Date(2026, 3, 1), Date(2026, 3, 31));
    ASSERT_TRUE(ShownOf(*bridge, id).contains(QStringLiteral("2026-03-16 09:00 Weekly")));

    bridge->LockNotifications();
    auto event = Reload(id);
    event->AddDeletedOccurrence(At(2026, 3, 16, 9));
    event->Save();
    bridge->UnlockNotifications();
    TReloadEventParas deletes;
    deletes.AddDeletedOccurrence(id, At(2026, 3, 16, 9));
    bridge->ApplyDeletes(deletes);
    bridge->LoadRange(Date(2028, 1, 1), Date(2028, 1, 31));
    ASSERT_FALSE(bridge->IsMonthLoaded(2026, 3));
    bridge->LoadRange(Date(2026, 3, 1), Date(2026, 3, 31));

    QStringList expected = WeekdaysBetween(QDate(2026, 3, 1), QDate(2026, 3, 31), 1, "09:00 Weekly");
    expected.removeOne(QStringLiteral("2026-03-16 09:00 Weekly"));
    EXPECT_EQ(ShownOf(*bridge, id).filter(QStringLiteral("2026-03")), expected);
}

// The days the bridge has loaded, as spans that neither overlap nor touch.
TEST(LoadedDaysTest, SpansJoinSplitAndTellWhatIsMissing)
{
    TLoadedDays days;
    const auto spans = [&days] {
        QStringList text;
        for (const TDaySpan& span : days.Spans())
            text.append(QStringLiteral("%1-%2").arg(span.First).arg(span.Last));
        return text.join(QLatin1Char(' '));
    };
    days.Add({10, 19});
    days.Add({30, 39});
    EXPECT_EQ(spans(), QStringLiteral("10-19 30-39"));
    days.Add({20, 24});
    EXPECT_EQ(spans(), QStringLiteral("10-24 30-39")) << "a span touching another joins it";
    days.Add({22, 35});
    EXPECT_EQ(spans(), QStringLiteral("10-39")) << "one overlapping two joins them";
    days.Remove({15, 17});
    days.Remove({39, 45});
    EXPECT_EQ(spans(), QStringLiteral("10-14 18-38"));
    EXPECT_TRUE(days.Contains(14));
    EXPECT_FALSE(days.Contains(15));
    EXPECT_TRUE(days.Covers({18, 38}));
    EXPECT_FALSE(days.Covers({14, 18}));
    EXPECT_TRUE(days.Touches({0, 10}));
    EXPECT_TRUE(days.Touches({15, 18}));
    EXPECT_FALSE(days.Touches({15, 17}));
    EXPECT_FALSE(days.Touches({39, 50}));
    const std::vector<TDaySpan> missing = days.MissingIn({5, 45});
    EXPECT_EQ(missing, (std::vector<TDaySpan> {{5, 9}, {15, 17}, {39, 45}}));
    EXPECT_TRUE(days.MissingIn({18, 30}).empty());
}

// Pieces lie in one month each, within the focus or outside it, and come nearest the focus first.
TEST(LoadedDaysTest, PiecesAreCutAtMonthsAndTheFocusAndComeNearestFirst)
{
    const auto day = [](int year, int month, int dayOfMonth) {
        return static_cast<int>(TDateUtils::EncodeDate(year, month, dayOfMonth));
    };
    const TDaySpan focus {day(2026, 6, 29), day(2026, 8, 9)};
    const std::vector<TDaySpan> pieces = PiecesNearestFirst(
        {{day(2026, 5, 1), day(2026, 8, 31)}, {day(2026, 10, 1), day(2026, 10, 5)}}, focus);
    const std::vector<TDaySpan> expected {{day(2026, 6, 29), day(2026, 6, 30)},
        {day(2026, 7, 1), day(2026, 7, 31)}, {day(2026, 8, 1), day(2026, 8, 9)},
        {day(2026, 6, 1), day(2026, 6, 28)}, {day(2026, 8, 10), day(2026, 8, 31)},
        {day(2026, 5, 1), day(2026, 5, 31)}, {day(2026, 10, 1), day(2026, 10, 5)}};
    EXPECT_EQ(pieces, expected);
}

// Single events and occurrences are held apart: a record that was a single event and is now a series, or
// the other way round, briefly has both.
TEST(SchedulerEventIndexTest, EachEventIsFoundByItsRecordAndTimeUntilItIsRemoved)
{
    using TKey = std::pair<int, qint64>;
    constexpr qint64 Single = TSchedulerEventIndex::Single;
    const std::vector<TKey> placed {{1, Single}, {1, 100}, {1, 200}, {2, Single}, {3, 100}, {4, Single}};
    struct TCase {
        const char* name;
        std::vector<TKey> removed;
        bool inOnePass;
    };
    const TCase cases[] {
        {"a single event leaves the occurrences of its record", {{1, Single}}, false},
        {"an occurrence leaves the single event of its record", {{1, 100}}, false},
        {"keys not held change nothing", {{5, Single}, {3, 200}, {2, 100}}, false},
        {"mixed and in any order", {{4, Single}, {1, 200}, {1, Single}, {3, 100}, {6, 100}}, false},
        {"in one pass, mixed", {{4, Single}, {1, 200}, {1, Single}, {3, 100}}, true},
        {"in one pass, every event", {{3, 100}, {2, Single}, {1, 100}, {1, 200}, {4, Single}, {1, Single}},
            true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        SchedulerStorage storage;
        TSchedulerEventIndex index;
        std::map<TKey, SchedulerEvent*> events;
        for (const auto& [eventID, scheduled] : placed) {
            SchedulerEvent*& slot = index.Slot(eventID, scheduled);
            ASSERT_EQ(slot, nullptr);
            slot = events[{eventID, scheduled}] = storage.CreateEvent();
        }
        if (test.inOnePass) {
            std::set<const SchedulerEvent*> gone;
            for (const TKey& key : test.removed)
                gone.insert(events.at(key));
            index.RemoveIf([&gone](const SchedulerEvent* event) { return gone.contains(event); });
        } else {
            for (const auto& [eventID, scheduled] : test.removed)
                index.Remove(eventID, scheduled);
        }
        for (const auto& [key, event] : events) {
            const bool removed
                = std::find(test.removed.begin(), test.removed.end(), key) != test.removed.end();
            EXPECT_EQ(index.Find(key.first, key.second), removed ? nullptr : event)
                << key.first << " at " << key.second;
            EXPECT_EQ(index.Slot(key.first, key.second), removed ? nullptr : event)
                << key.first << " at " << key.second;
        }
    }
}

// The bridge keeps the address of a series' record: it stays while the events of the series go and come and
// while many more records are made.
TEST(SchedulerEventIndexTest, ARecordStaysWhereItIsForTheIndexsLife)
{
    SchedulerStorage storage;
    TSchedulerEventIndex index;
    TSchedulerEventIndex::TRecordEvents* record = &index.Of(1);
    SchedulerEvent* first = record->Slot(100) = storage.CreateEvent();
    SchedulerEvent* second = record->Slot(200) = storage.CreateEvent();
    index.Remove(1, 100);
    index.RemoveIf([second](const SchedulerEvent* event) { return event == second; });
    for (int eventID = 2; eventID < 5000; ++eventID)
        index.Of(eventID).Slot(100) = first;
    EXPECT_EQ(&index.Of(1), record);
    EXPECT_EQ(record->Find(100), nullptr);
    record->Slot(300) = second;
    EXPECT_EQ(index.Find(1, 300), second);
}

TEST(ReloadEventParasTest, AWholeEventCoversItsOccurrences)
{
    TReloadEventParas deletes;
    deletes.AddDeletedOccurrence(1, 46000.375);
    deletes.AddDeletedOccurrence(1, 46000.375);
    deletes.AddDeletedOccurrence(2, 46007.375);
    EXPECT_EQ(deletes.DeletedOccurrences().size(), 2);
    EXPECT_TRUE(deletes.Contains(1, 46000.375));
    EXPECT_FALSE(deletes.Contains(1, 46007.375));

    deletes.AddDeletedEvent(1);
    EXPECT_EQ(deletes.DeletedOccurrences().size(), 1);
    EXPECT_TRUE(deletes.Contains(1, 46007.375));
    deletes.AddDeletedOccurrence(1, 46014.375);
    EXPECT_EQ(deletes.DeletedOccurrences().size(), 1);
}

} // namespace
} // namespace morvallin::test
