/*
 * Drives the reminder engine against a test file with a settable clock and checks what it tells a
 * recording window. A test saves events or tasks, sets the time, then starts, ticks or reloads the
 * engine and compares the strings the window heard, in order. The clock, the engine and the file
 * are shared by the steps of a test, so the order of setting the time, saving and starting decides
 * the outcome. Later tests cover saves made while the engine runs, past reminders read in parts
 * through the event loop, and the data file opening and closing.
 */
#include "ReminderFixture.h"
#include "WaitBounds.h"
#include "events/EventItem.h"
#include "events/Task.h"
#include "records/InfoObjectMapperBase.h"
#include "reminders/ReminderActions.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{

using morvallin::test::RecordingReminderWindow;
using morvallin::test::ReminderFileTest;

// Builds the strings the recording window is expected to have heard, so that a test can compare
// whole sequences of calls as lists.
class ReminderEngineTest : public ReminderFileTest
{
protected:
    // The result names the kind and id as one word: Added(7, "Call", "T") gives "add T7 Call
    // key=-". The dash stands for a null key, that is an entry that is no changed occurrence.
    static QString Added(int id, const QString& subject, const char* kind = "E", int key = NullInteger)
    {
        // Subject and key are filled in by one arg call, so a percent sign followed by a digit in
        // the subject is not taken for a place to fill.
        return QStringLiteral("add %1%2 %3 key=%4")
            .arg(QLatin1String(kind))
            .arg(id)
            .arg(subject, key == NullInteger ? QStringLiteral("-") : QString::number(key));
    }
    static QString Removed(int id, const char* kind = "E")
    {
        return QStringLiteral("remove %1%2").arg(QLatin1String(kind)).arg(id);
    }

    // Whether the window shows the event's entry after what it heard.
    bool IsShown(int id) const
    {
        // Only the first two words, such as "add E7", are compared, so the entry counts whatever
        // its subject and key are.
        const QString added = Added(id, QString()).section(QLatin1Char(' '), 0, 1);
        // Replays the calls from the oldest to the newest; the last one that concerns the event
        // decides, and a clear takes away every entry.
        bool shown = false;
        for (const QString& heard : window_.heard) {
            const QString entry = heard.section(QLatin1Char(' '), 0, 1);
            if (heard == QStringLiteral("clear") || entry == Removed(id))
                shown = false;
            else if (entry == added || entry == QStringLiteral("update E%1").arg(id))
                shown = true;
        }
        return shown;
    }

    // Keeps the calls as strings in heard, the entries by kind and id in added, and the latest
    // entry in last. Take hands over what was heard and starts afresh, so each expectation covers
    // the steps since the previous Take.
    RecordingReminderWindow window_;
};

// Each row saves one record at a given time, starts the engine and checks whether that record is
// announced and with which due time.
TEST_F(ReminderEngineTest, DueTable)
{
    // Make is a function, not a ready id, so that the record is saved only after the clock has
    // been set to the row's Now.
    struct Case {
        const char* Name;
        const char* Kind;
        TDateTime Now;
        std::function<int()> Make;
        // NullDate: not announced.
        TDateTime DueTime;
    };
    // A TDateTime counts in days, so a second is one 86400th.
    const TDateTime seconds = 1.0 / 86400;
    // A record reminding at 15:00 of today, with the start and end given (the null date for none).
    const auto remindingAtThree
        = [this](const TDomainClass& recordClass, const char* subject, TDateTime start, TDateTime end) {
              // The class is handed in as a value, so the same steps make an event or a task.
              const TDomainPtr<> made = recordClass.Create(NullInteger);
              // The cast to a reference throws if the class is neither, rather than going on with
              // a null pointer.
              auto& record = dynamic_cast<TEventTaskBase&>(*made);
              record.SetContent(QString::fromLatin1(subject));
              record.SetStartTime(start);
              record.SetEndTime(end);
              record.SetRemindType(rmtSpecialTime);
              record.SetRemindSpecialTime(At(2024, 5, 20, 15));
              record.Save();
              return record.GetID();
          };
    // The first two rows fix the threshold: with a start at 16:00 the reminder falls at 15:45:00,
    // and the entry is announced at 15:45:05 but not yet at 15:45:04. The due time expected is the
    // 16:00 start, not the moment of the reminder.
    const Case cases[] = {
        {"event due exactly five seconds ago", "E", At(2024, 5, 20, 15, 45) + 5 * seconds,
            [this] { return SaveEvent(QStringLiteral("A"), At(2024, 5, 20, 16), At(2024, 5, 20, 17)); },
            At(2024, 5, 20, 16)},
        {"event due four seconds ago", "E", At(2024, 5, 20, 15, 45) + 4 * seconds,
            [this] { return SaveEvent(QStringLiteral("B"), At(2024, 5, 20, 16), At(2024, 5, 20, 17)); },
            NullDate},
        {"event already started", "E", At(2024, 5, 20, 15, 12),
            [this] { return SaveEvent(QStringLiteral("C"), At(2024, 5, 20, 14), At(2024, 5, 20, 15)); },
            At(2024, 5, 20, 14)},
        {"event without a reminder", "E", At(2024, 5, 20, 15, 12),
            [this] {
                return SaveEvent(QStringLiteral("D"), At(2024, 5, 20, 15), At(2024, 5, 20, 16), rmtNone);
            },
            NullDate},
        {"event reminding before its end", "E", At(2024, 5, 20, 15, 50),
            [this] {
                // The reminder counts back from the end at 16:00, so at 15:50 it has passed, and
                // the end is the due time.
                return SaveEvent(QStringLiteral("E"), At(2024, 5, 20, 15), At(2024, 5, 20, 16), rmtBeforeEnd);
            },
            At(2024, 5, 20, 16)},
        {"whole-day event reminding before its end", "E", At(2024, 5, 22, 12),
            [this] {
                // The lead is in minutes, 1440 being a day. The end handed in is 23 May, while the
                // due time expected is 22 May.
                return SaveEvent(
                    QStringLiteral("F"), Date(2024, 5, 20), Date(2024, 5, 23), rmtBeforeEnd, 1440);
            },
            Date(2024, 5, 22)},
        {"whole-day event reminding a day before its start", "E", At(2024, 5, 20, 15, 12),
            [this] {
                // A day before 21 May is the start of 20 May, so the reminder has passed by 15:12
                // that day.
                return SaveEvent(
                    QStringLiteral("G"), Date(2024, 5, 21), Date(2024, 5, 22), rmtBeforeStart, 1440);
            },
            Date(2024, 5, 21)},
        // Tasks are due on a day.
        {"task reminding before its due day", "T", At(2024, 5, 20, 23, 45) + 5 * seconds,
            [this] { return SaveRemindingTask(QStringLiteral("H"), Date(2024, 5, 21)); }, Date(2024, 5, 21)},
        {"task reminding later", "T", At(2024, 5, 20, 23, 44),
            [this] { return SaveRemindingTask(QStringLiteral("I"), Date(2024, 5, 21)); }, NullDate},
        {"completed task", "T", At(2024, 5, 20, 23, 45),
            [this] { return SaveRemindingTask(QStringLiteral("J"), Date(2024, 5, 21), 15, tsCompleted); },
            NullDate},
        {"snoozed event", "E", At(2024, 5, 20, 15, 50),
            [this] {
                const int id = SaveEvent(QStringLiteral("J"), At(2024, 5, 20, 16), At(2024, 5, 20, 17));
                auto event = TDomainObject::Create<TEvent>(id, true);
                // The snooze to 16:05 outweighs the event's own reminder at 15:45, which has
                // already passed at 15:50.
                event->SetNextRemindTime(At(2024, 5, 20, 16, 5));
                event->Save();
                return id;
            },
            NullDate},
        {"dismissed event", "E", At(2024, 5, 20, 15, 50),
            [this] {
                const int id = SaveEvent(QStringLiteral("K"), At(2024, 5, 20, 16), At(2024, 5, 20, 17));
                // Dismissed after its reminder at 15:45 has passed, the event must stay away when
                // the engine starts afterwards.
                TReminderActions::Dismiss(TRemindKind::Event, id, NullInteger, NullDate);
                return id;
            },
            NullDate},
        // At a special time the start is due; a task without one is due at its due date, else at the
        // reminder.
        {"event reminding at a special time", "E", At(2024, 5, 20, 15, 12),
            [&] {
                // The reminder at 15:00 comes before the row's 15:12, while the due time is still
                // the start at 16:00.
                return remindingAtThree(TEvent::ClassType(), "N", At(2024, 5, 20, 16), At(2024, 5, 20, 17));
            },
            At(2024, 5, 20, 16)},
        {"task with start and due date reminding at a special time", "T", At(2024, 5, 20, 15, 12),
            [&] { return remindingAtThree(TTask::ClassType(), "O", Date(2024, 5, 21), Date(2024, 5, 23)); },
            Date(2024, 5, 21)},
        {"task with a start only reminding at a special time", "T", At(2024, 5, 20, 15, 12),
            [&] { return remindingAtThree(TTask::ClassType(), "P", Date(2024, 5, 21), NullDate); },
            Date(2024, 5, 21)},
        {"task with a due date only reminding at a special time", "T", At(2024, 5, 20, 15, 12),
            [&] { return remindingAtThree(TTask::ClassType(), "Q", NullDate, Date(2024, 5, 23)); },
            Date(2024, 5, 23)},
        {"task without dates reminding at a special time", "T", At(2024, 5, 20, 15, 12),
            [&] { return remindingAtThree(TTask::ClassType(), "R", NullDate, NullDate); },
            At(2024, 5, 20, 15)},
        {"series at the occurrence's reminder", "E", At(2024, 5, 21, 8, 45) + 5 * seconds,
            [this] { return SaveDailySeries(QStringLiteral("L"), At(2024, 5, 1, 9), 30, 15)->GetID(); },
            At(2024, 5, 21, 9)},
        {"series between occurrences", "E", At(2024, 5, 21, 10),
            [this] { return SaveDailySeries(QStringLiteral("M"), At(2024, 5, 1, 9), 30, 15)->GetID(); },
            NullDate},
    };
    // The records of earlier rows stay in the file and may be announced too, so a row looks only
    // for its own kind and id.
    for (const Case& c : cases) {
        SetNow(c.Now);
        const int id = c.Make();
        window_.added.clear();
        Start();
        const QString key = QLatin1String(c.Kind) + QString::number(id);
        EXPECT_EQ(window_.added.contains(key), c.DueTime != NullDate) << c.Name;
        // Without an entry there is no due time to compare; the expectation above has already
        // reported a missing or surplus one.
        if (window_.added.contains(key) && c.DueTime != NullDate) {
            EXPECT_TRUE(TDateUtils::SameDateTime(window_.added.value(key).DueTime, c.DueTime))
                << c.Name << ": " << window_.added.value(key).DueTime;
        }
        // Disabled again, the engine does not announce the next row's record on its save, before
        // that row's Start.
        Engine().SetEnabled(false);
    }
}

// A stored time that is no point in time (an infinity, a number beyond any day, text, a blob) reads as no
// date: the engine passes a row whose next reminder is damaged by, stops at no other damaged time and still
// announces the sound rows beside them.
class DamagedTimeTest : public ReminderEngineTest, public testing::WithParamInterface<QVariant>
{
};

// Puts the damaged value into one column after another, each in records of its own, beside one
// sound event that must still be announced.
TEST_P(DamagedTimeTest, ARowWithADamagedTimeIsPassedBy)
{
    const struct {
        const char* table;
        const char* column;
    } columns[] = {
        {"T_Event", "C_NextRemindTime"},
        {"T_Event", "C_StartTime"},
        {"T_Event", "C_EndTime"},
        {"T_Event", "C_RemindSpecialTime"},
        {"T_Event", "C_RecurrenceStartDate"},
        {"T_Event", "C_RecurrenceEndDate"},
        {"T_Task", "C_NextRemindTime"},
        {"T_Task", "C_StartTime"},
        {"T_Task", "C_EndTime"},
        {"T_Task", "C_RemindSpecialTime"},
    };
    // Saved first and left undamaged: it shows that the reading gets past the damaged rows.
    const int sound = SaveEvent(QStringLiteral("Sound"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    // The single records whose next reminder is damaged, as the window would name them.
    QStringList passedBy;
    for (const auto& damaged : columns) {
        const bool event = QLatin1String(damaged.table) == QLatin1String("T_Event");
        const QString subject = QLatin1String(damaged.column);
        // The column's name serves as the subject, so that a failure tells which damage caused it.
        const int single = event ? SaveEvent(subject, At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16))
                                 : SaveRemindingTask(subject, At(2024, 5, 20, 15, 20));
        // Events are damaged as a single record and as a series, because a series works out its
        // reminders from its occurrences. Tasks get no series, which the id 0 marks.
        const int series = event ? SaveDailySeries(subject, At(2024, 5, 13, 15, 20), 40, 15)->GetID() : 0;
        for (const int id : {single, series}) {
            // The value goes in by plain SQL because the setters take a TDateTime and could not
            // store text or a blob. Table and column names are put into the statement, as SQL
            // binds only values.
            if (id != 0)
                connection_.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = ? WHERE C_ID = ?")
                                        .arg(QLatin1String(damaged.table), QLatin1String(damaged.column)),
                    {GetParam(), id});
        }
        // Only a damaged next reminder must keep a record from being announced. For the other
        // columns the test makes no demand on the record itself, only that the sound event comes
        // through.
        if (subject == QLatin1String("C_NextRemindTime"))
            passedBy.append(Added(single, subject, event ? "E" : "T"));
    }
    Start();
    const QStringList heard = window_.Take();
    // The list is searched, not compared as a whole, since records damaged in other columns may be
    // announced as well.
    EXPECT_TRUE(heard.contains(Added(sound, QStringLiteral("Sound")))) << heard.join(u'\n').toStdString();
    for (const QString& entry : passedBy)
        EXPECT_FALSE(heard.contains(entry)) << entry.toStdString();
    // The day goes on.
    SetNow(At(2024, 5, 21, 15, 30));
    // A tick a day later makes the engine load its rows anew, damaged ones included. Nothing is
    // expected of the window; the test holds if the tick returns without an exception.
    Engine().Tick();
}

std::string DamageName(const testing::TestParamInfo<QVariant>& info)
{
    // The names follow the order of the values in the instantiation below and are picked by index,
    // so a value added there needs its name at the same place here. GoogleTest accepts only
    // letters, digits and underscores, each name once.
    static const char* const names[] = {"PlusInfinity", "MinusInfinity", "Huge", "MinusHuge", "Text", "Blob"};
    return names[info.index];
}

// The byte array is given its length because its first byte is zero, which would otherwise end it
// at once.
INSTANTIATE_TEST_SUITE_P(Values, DamagedTimeTest,
    testing::Values(std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e300,
        -1e300, QStringLiteral("damaged"), QByteArray("\x00\xff", 2)),
    DamageName);

// The event starts at 15:20; at 15:30 it has become overdue, yet the second scan must add and
// update nothing.
TEST_F(ReminderEngineTest, ADueEntryIsAnnouncedOnceAndLaterScansLeaveItToTheWindow)
{
    const int id = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    Start();
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Dentist"))});
    EXPECT_EQ(window_.last.Location, QString());
    // The window brings its due texts up to the clock itself; a scan announces only what came due.
    SetNow(At(2024, 5, 20, 15, 30));
    Engine().Tick();
    EXPECT_TRUE(window_.Take().isEmpty());
}

// Loading and scanning go on while the engine is disabled, so that enabling it announces the due
// entry by itself, without another load or tick.
TEST_F(ReminderEngineTest, DisabledEngineKeepsItsRowsButAnnouncesNothing)
{
    const int id = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    Engine().Reload();
    Engine().Tick();
    EXPECT_TRUE(window_.Take().isEmpty());
    Engine().SetEnabled(true);
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Dentist"))});
}

// The event reminds on 22 May at 09:45. The load on 20 May leaves it out; the tick on 21 May at
// 15:13, a day later, loads anew, clears the windows and takes it in as a row.
TEST_F(ReminderEngineTest, RowsBeyondTheHorizonComeWithTheDailyReload)
{
    const int id = SaveEvent(QStringLiteral("Later"), At(2024, 5, 22, 10), At(2024, 5, 22, 11));
    Start();
    EXPECT_EQ(Engine().EventSet()->DataSet().RecordCount(), 0);
    SetNow(At(2024, 5, 21, 15, 13));
    Engine().Tick();
    EXPECT_EQ(Engine().EventSet()->DataSet().RecordCount(), 1);
    EXPECT_EQ(window_.Take(), QStringList {QStringLiteral("clear")});
    SetNow(At(2024, 5, 22, 9, 46));
    // Less than a day after the reload this tick only scans, so the entry comes without another
    // clear.
    Engine().Tick();
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Later"))});
}

// No tick is made between the saves and the expectations: the save itself must reach the window. A
// change to a shown entry comes as an update, not as a removal and a new entry.
TEST_F(ReminderEngineTest, SavesReachTheWindowsAtOnce)
{
    Start();
    const int eventID = SaveEvent(QStringLiteral("New"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    const int taskID = SaveRemindingTask(QStringLiteral("Call"), At(2024, 5, 20, 15, 20));
    EXPECT_EQ(window_.Take(),
        (QStringList {Added(eventID, QStringLiteral("New")), Added(taskID, QStringLiteral("Call"), "T")}));

    auto task = TDomainObject::Create<TTask>(taskID, true);
    task->SetState(tsCompleted);
    task->Save();
    auto event = TDomainObject::Create<TEvent>(eventID, true);
    event->SetContent(QStringLiteral("Renamed"));
    event->Save();
    EXPECT_EQ(window_.Take(),
        (QStringList {Removed(taskID, "T"), QStringLiteral("update E%1 Renamed").arg(eventID)}));
}

// The occurrence of 21 May at 09:00 reminds at 08:45, and the test begins at 08:50. A next
// reminder of 09:20 is later than 08:45 and is kept; one of the day before is earlier and gives
// way to the occurrence's own.
TEST_F(ReminderEngineTest, ASnoozeLaterThanTheOccurrencesReminderSurvivesASaveAnEarlierOneIsReplaced)
{
    SetNow(At(2024, 5, 21, 8, 50));
    const int id = SaveDailySeries(QStringLiteral("Standup"), At(2024, 5, 1, 9), 30, 15)->GetID();
    Start();
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Standup"))});

    auto event = TDomainObject::Create<TEvent>(id, true);
    event->SetNextRemindTime(At(2024, 5, 21, 9, 20));
    event->Save();
    EXPECT_EQ(window_.Take(), QStringList {Removed(id)});
    // Moves the data set to the event's row, which CurrentAs then reads; without a row there is
    // nothing to go on with.
    ASSERT_TRUE(Engine().EventSet()->LocateByID(id));
    EXPECT_TRUE(TDateUtils::SameDateTime(
        Engine().EventSet()->CurrentAs<TEvent>().GetNextRemindTime(), At(2024, 5, 21, 9, 20)));

    event = TDomainObject::Create<TEvent>(id, true);
    event->SetNextRemindTime(At(2024, 5, 20, 8, 45));
    event->Save();
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Standup"))});
    // The entry is again for the occurrence of 21 May, not for the day the old reminder was set
    // to.
    EXPECT_TRUE(TDateUtils::SameDateTime(window_.last.StartTime, At(2024, 5, 21, 9)));
}

// The key is the id of the changed occurrence's own item. An occurrence that merely follows the
// series has none, and the window is given the null key.
TEST_F(ReminderEngineTest, AChangedOccurrenceCarriesItsKeyALaterPlainOccurrenceNone)
{
    SetNow(At(2024, 5, 21, 8, 50));
    auto series = SaveDailySeries(QStringLiteral("Standup"), At(2024, 5, 1, 9), 30, 15);
    auto event = TDomainObject::Create<TEvent>(series->GetID(), true);
    // Changed occurrences are addressed by the start the series gives them.
    TEventItem& changed = event->GetChangedOccurrence(At(2024, 5, 21, 9));
    changed.SetContent(QStringLiteral("Standup in room 2"));
    changed.SetUseOwn(TEventItemGroup::Content, true);
    event->Save();
    // The id is read after the save, from the item found under that same start.
    const int key = event->GetSpecialItems().Find(At(2024, 5, 21, 9))->GetID();
    const int id = series->GetID();

    Start();
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Standup in room 2"), "E", key)});

    // Dismissing the one occurrence takes its entry away but leaves the series running: the next
    // day's occurrence is announced below with the series' own subject.
    TReminderActions::Dismiss(TRemindKind::Event, id, key, NullDate);
    EXPECT_EQ(window_.Take(), QStringList {Removed(id)});

    SetNow(At(2024, 5, 22, 8, 50));
    Engine().Reload();
    EXPECT_EQ(window_.Take(), (QStringList {QStringLiteral("clear"), Added(id, QStringLiteral("Standup"))}));
    EXPECT_EQ(window_.last.OccurrenceKey, NullInteger);
}

// A daily series at 09:00 reminding a quarter of an hour before, its occurrence of 21 May moved to 08:00 or
// deleted, looked at as the engine loads it at its start and as it takes in the series' save.
TEST_F(ReminderEngineTest, MovedAndDeletedOccurrencesRemindAsTheyAre)
{
    const TDateTime may21At9 = At(2024, 5, 21, 9);
    const TDateTime seconds = 1.0 / 86400;
    // The occurrence is still looked up by its original 09:00 once it starts at 08:00, so its
    // reminder moves from 08:45 to 07:45.
    const auto move = [may21At9](TEvent& event) {
        TEventItem& moved = event.GetChangedOccurrence(may21At9);
        moved.SetStartTime(At(2024, 5, 21, 8));
        moved.SetEndTime(At(2024, 5, 21, 8, 30));
    };
    const auto remove = [may21At9](TEvent& event) { event.AddDeletedOccurrence(may21At9); };
    struct Case {
        const char* Name;
        std::function<void(TEvent&)> Change;
        TDateTime Now;
        // The start of the occurrence announced; the null date for none.
        TDateTime Start;
        // Whether the entry must carry the id of the changed occurrence; plain occurrences carry
        // the null key.
        bool Moved;
    };
    // Six seconds past the reminder lie just beyond the five after which an entry counts as due.
    const Case cases[] = {
        {"moved, at its moved reminder", move, At(2024, 5, 21, 7, 45) + 6 * seconds, At(2024, 5, 21, 8),
            true},
        {"moved, before its moved reminder", move, At(2024, 5, 21, 7, 44), NullDate, false},
        {"deleted, at its reminder", remove, At(2024, 5, 21, 8, 45) + 6 * seconds, NullDate, false},
        {"deleted, the next one at its reminder", remove, At(2024, 5, 22, 8, 45) + 6 * seconds,
            At(2024, 5, 22, 9), false},
    };
    // Each case runs both ways: with the series changed before the engine starts, and with the
    // engine running while the series is saved and then changed.
    for (const bool atStart : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (atStart ? ", at the start" : ", on its save"));
            SetNow(c.Now);
            if (!atStart)
                Start();
            const int id = SaveDailySeries(QStringLiteral("Standup"), At(2024, 5, 1, 9), 30, 15)->GetID();
            auto event = TDomainObject::Create<TEvent>(id, true);
            c.Change(*event);
            event->Save();
            if (atStart)
                Start();
            // On the second way the unchanged series is saved first and may be announced before
            // its change. At 08:45:06 the 09:00 occurrence appears and its deletion then removes
            // it, so the end state is checked, not the list of calls.
            EXPECT_EQ(IsShown(id), c.Start != NullDate);
            if (c.Start != NullDate) {
                EXPECT_TRUE(TDateUtils::SameDateTime(window_.last.StartTime, c.Start))
                    << window_.last.StartTime;
                EXPECT_TRUE(TDateUtils::SameDateTime(window_.last.DueTime, c.Start)) << window_.last.DueTime;
                // Null for an occurrence without an item of its own, so it is used only where the
                // case says moved.
                const TEventItem* moved = event->GetSpecialItems().Find(may21At9);
                EXPECT_EQ(window_.last.OccurrenceKey, c.Moved ? moved->GetID() : NullInteger);
            }
            // The record goes, the engine is disabled and the window emptied, so that the next
            // case begins without this one's series or calls.
            event->Delete();
            Engine().SetEnabled(false);
            window_.Take();
        }
    }
}

// The tick after the deletion makes sure that a scan does not bring the entry back. Restoring the
// record announces it at once, again without a tick.
TEST_F(ReminderEngineTest, RecordsMovedToTheRecycleBinAreNoLongerAnnounced)
{
    const int id = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    Start();
    window_.Take();
    auto event = TDomainObject::Create<TEvent>(id, true);
    event->Delete();
    EXPECT_EQ(window_.Take(), QStringList {Removed(id)});
    Engine().Tick();
    EXPECT_TRUE(window_.Take().isEmpty());

    auto deleted = TDomainObject::Create<TEvent>(id, true);
    TInfoObjectMapper::RestoreInfo(*deleted);
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Dentist"))});
}

// A file of past events holds as many past reminders: they are read a part at a time while the program
// runs, the records of one day's reminders together, and once the engine is enabled each part is announced
// as it is read, a batch of the windows' parts, so that no turn of the event loop takes them all.
TEST_F(ReminderEngineTest, PastRemindersAreReadAndAnnouncedAPartAtATime)
{
    // Two reminders on one day, one at a day's first moment.
    const TDateTime starts[] = {At(2024, 5, 10, 9), At(2024, 5, 11, 9), At(2024, 5, 11, 10),
        At(2024, 5, 12, 0, 30), At(2024, 5, 13, 9)};
    QStringList added;
    for (const TDateTime start : starts) {
        const QString subject = QStringLiteral("Past %1").arg(added.size() + 1);
        // Each event lasts an hour and reminds 30 minutes before. The one at 00:30 on 12 May thus
        // reminds at 00:00, and it is expected in the same part as the two of 11 May.
        added.append(Added(SaveEvent(subject, start, start + 1.0 / 24, rmtBeforeStart, 30), subject));
    }
    const QString task
        = Added(SaveRemindingTask(QStringLiteral("Call"), At(2024, 5, 15)), QStringLiteral("Call"), "T");
    const QString begin = QStringLiteral("begin");
    const QString end = QStringLiteral("end");
    // The first part and the tasks, read at the load; then a part a day, the last day's with the rest.
    const QStringList expected {QStringLiteral("begin parts"), begin, added[0], task, end, begin, added[1],
        added[2], added[3], end, begin, added[4], end, QStringLiteral("end parts")};
    QList<bool> busy;
    // The pointer is busy until the windows have taken what was read.
    QStringList heardWhenIdle;
    // Each call overwrites the copy of what was heard, so in the end it holds the state at the
    // last call, the one that ends the busy pointer.
    Engine().SetBusyShower([&](bool shown) {
        busy.append(shown);
        heardWhenIdle = window_.heard;
    });
    // Two is no strict size of a part: reminders of one day stay together, so the events come here
    // as parts of one, three and one.
    Engine().SetReadAtOnce(2);
    Engine().Reload();
    EXPECT_TRUE(Engine().IsReading());
    EXPECT_TRUE(window_.heard.isEmpty()) << "nothing is announced before the engine is enabled";
    Engine().SetEnabled(true);
    // Enabling announces the part already read at once, the first five calls; the rest needs the
    // event loop.
    EXPECT_EQ(window_.heard.join(QLatin1Char('|')), expected.mid(0, 5).join(QLatin1Char('|')));
    // Waits by running the event loop, which lets the engine read on, and gives up after the
    // bound.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !Engine().IsReading(); }, int(morvallin::test::kStepBound.count())));
    EXPECT_EQ(window_.heard.join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
    // The pointer turns busy once for the whole reading, not once for each part.
    EXPECT_EQ(busy, (QList<bool> {true, false}));
    EXPECT_EQ(heardWhenIdle, expected);
    EXPECT_EQ(Engine().EventSet()->DataSet().RecordCount(), 0) << "an entry due at the load holds no row";
}

// A record saved while the past reminders are read is announced as it now stands, once, or goes when it no
// longer reminds: read already or not, its entry from the reading is not announced again.
TEST_F(ReminderEngineTest, ARecordSavedWhilePastRemindersAreReadIsAnnouncedOnceAsItStands)
{
    QList<int> ids;
    // The reminders fall on four different days, so the first part leaves three of them unread.
    for (const int day : {10, 11, 12, 13})
        ids.append(SaveEvent(QStringLiteral("Day %1").arg(day), At(2024, 5, day, 9), At(2024, 5, day, 10)));
    Engine().SetReadAtOnce(2);
    Start();
    ASSERT_TRUE(Engine().IsReading());
    // The first is read and shown already, the others not yet.
    ASSERT_EQ(window_.Take(), QStringList {Added(ids[0], QStringLiteral("Day 10"))});
    const auto save = [](int id, const std::function<void(TEvent&)>& change) {
        auto event = TDomainObject::Create<TEvent>(id, true);
        change(*event);
        event->Save();
    };
    // Three states are tried: an entry already shown that no longer reminds, and two not yet read
    // that are renamed. The event of 12 May stays untouched, to be announced by the reading alone.
    save(ids[0], [](TEvent& event) { event.SetRemindType(rmtNone); });
    save(ids[1], [](TEvent& event) { event.SetContent(QStringLiteral("Second renamed")); });
    save(ids[3], [](TEvent& event) { event.SetContent(QStringLiteral("Last renamed")); });
    EXPECT_EQ(window_.Take(),
        (QStringList {Removed(ids[0]), Added(ids[1], QStringLiteral("Second renamed")),
            Added(ids[3], QStringLiteral("Last renamed"))}));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !Engine().IsReading(); }, int(morvallin::test::kStepBound.count())));
    // The renamed events do not come again, neither under their old subjects nor under the new
    // ones.
    EXPECT_EQ(window_.Take(), QStringList {Added(ids[2], QStringLiteral("Day 12"))});
}

// An entry due at the load, shown without a row, follows the saves of its record: a new subject, a snooze
// that takes it away until the snooze is up.
TEST_F(ReminderEngineTest, AnEntryDueAtTheLoadFollowsItsRecord)
{
    const int id = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 9), At(2024, 5, 20, 10));
    Start();
    ASSERT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Dentist"))});
    auto event = TDomainObject::Create<TEvent>(id, true);
    event->SetContent(QStringLiteral("Dentist, room 4"));
    event->Save();
    EXPECT_EQ(window_.Take(), QStringList {QStringLiteral("update E%1 Dentist, room 4").arg(id)});
    TReminderActions::Snooze(TRemindKind::Event, id, 10);
    EXPECT_EQ(window_.Take(), QStringList {Removed(id)});
    SetNow(At(2024, 5, 20, 15, 23));
    // The snooze of ten minutes is up, and an ordinary tick brings the entry back with the subject
    // saved in between.
    Engine().Tick();
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Dentist, room 4"))});
}

// A file closed while its past reminders are read leaves nothing read or shown, nor the busy pointer.
TEST_F(ReminderEngineTest, ClosingTheFileWhilePastRemindersAreReadEndsTheReading)
{
    for (const int day : {10, 11, 12})
        SaveEvent(QStringLiteral("Day %1").arg(day), At(2024, 5, day, 9), At(2024, 5, day, 10));
    QList<bool> busy;
    Engine().SetBusyShower([&busy](bool shown) { busy.append(shown); });
    Engine().SetReadAtOnce(1);
    Start();
    ASSERT_TRUE(Engine().IsReading());
    Engine().FileClosing(nullptr);
    EXPECT_FALSE(Engine().IsReading());
    // Gives any turn of the reading still queued the chance to run; it must neither read nor
    // announce more.
    QCoreApplication::processEvents();
    // The last element may only be asked for when the list is not empty.
    ASSERT_FALSE(window_.heard.isEmpty());
    EXPECT_EQ(window_.heard.last(), QStringLiteral("end parts")) << "the windows take no more parts";
    // Take leaves out the marks that begin and end the parts, which is why the check above reads
    // heard itself.
    EXPECT_EQ(window_.Take(), QStringList {QStringLiteral("clear")});
    EXPECT_EQ(busy, (QList<bool> {true, false}));
}

} // namespace

namespace
{

// Opening loads the rows and starts the timer but leaves the engine disabled; closing stops the
// timer, drops the event set and clears the windows.
TEST_F(ReminderEngineTest, FollowsTheDataFileOpeningAndClosing)
{
    const int id = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    // A test's file has no data-file object: the engine follows the null one.
    Engine().FileOpened(nullptr);
    EXPECT_TRUE(Engine().IsTimerActive());
    EXPECT_FALSE(Engine().GetEnabled());
    EXPECT_TRUE(window_.Take().isEmpty());
    // Enabled once the event loop runs, after the main window has shown its start page.
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.Take(), QStringList {Added(id, QStringLiteral("Dentist"))});

    Engine().FileClosing(nullptr);
    EXPECT_FALSE(Engine().IsTimerActive());
    EXPECT_EQ(Engine().EventSet(), nullptr);
    EXPECT_EQ(window_.Take(), QStringList {QStringLiteral("clear")});
    // With the file closed there is no event set, and a tick must pass without announcing
    // anything.
    Engine().Tick();
    EXPECT_TRUE(window_.Take().isEmpty());
}

} // namespace
