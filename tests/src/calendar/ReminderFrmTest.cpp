/*
 * Tests the reminders window against a real engine and data file, along with the due-time texts
 * and the main window command that toggles it. Most tests save events and tasks, call Start so
 * that the engine hands over what is due at 15:12 on 20 May 2024, then work the window's widgets
 * and check its entries, the stored columns and the sounds played. Moving the clock shows nothing
 * by itself: Tick has to follow SetNow. Reminders come 15 minutes ahead unless a test says
 * otherwise, so an event at 15:20 is already listed by Start.
 */
#include "reminders/ReminderFrm.h"

#include "RecordFile.h"
#include "ReminderFixture.h"
#include "Screenshot.h"
#include "SoundPlayer.h"
#include "dialogs/qrPrompter.h"
#include "events/EventTaskUtils.h"
#include "main/ImagesFrm.h"
#include "main/MainActions.h"
#include "reminders/ReminderDueText.h"
#include "reminders/ReminderModule.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using morvallin::test::RecordingObserver;
using morvallin::test::ReminderFileTest;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

TEST(ReminderDueTextTest, DueInTexts)
{
    const TDateTime now = At(2024, 5, 20, 15, 12);
    const TDateTime minute = 1.0 / 1440;
    struct Case {
        const char* Name;
        TDateTime Due;
        bool WholeDay;
        const char* Expected;
    };
    // Within a day the text counts hours and minutes: 15:12 to 01:00 is 9 hours 48 minutes. A day
    // and 3 hours come out as 2 days, the begun day counted whole. Longer spans follow the
    // calendar: 40 days are the 31 to 20 June plus 9, 61 reach 20 July exactly, and 400 are 365 to
    // 20 May 2025, 31 to 20 June and 4 more.
    const Case cases[] = {
        {"whole day today, time passed", Date(2024, 5, 20), true, "Today"},
        {"whole day tomorrow", Date(2024, 5, 21), true, "Tomorrow"},
        {"timed tomorrow within hours", At(2024, 5, 21, 1), false, "9 hour(s) 48 minute(s)"},
        {"1 day 3 hours ahead", now + 1 + 3 * 60 * minute, false, "2 day(s)"},
        {"exactly 2 days ahead", now + 2, false, "2 day(s)"},
        {"40 days ahead", now + 40, false, "1 month(s) 9 day(s)"},
        {"61 days ahead", now + 61, false, "2 month(s)"},
        {"400 days ahead", now + 400, false, "1 year(s) 1 month(s) 4 day(s)"},
        {"3 hours ahead", now + 180 * minute, false, "3 hour(s)"},
        {"45 minutes ahead", now + 45 * minute, false, "45 minute(s)"},
        {"overdue 2 1/2 hours", now - 150 * minute, false, "Overdue 2 hour(s) 30 minute(s)"},
        {"overdue 3 days", now - 3, false, "Overdue 3 day(s)"},
        {"under a minute ahead", now + 0.5 * minute, false, "Immediately"},
        {"under a minute ago", now - 0.5 * minute, false, "Immediately"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TReminderDueText::Get(c.Due, now, c.WholeDay).toStdString(), c.Expected) << c.Name;
}

// Puts the real window over the engine of ReminderFileTest. Widgets are found by their object
// names, so renaming one in the form breaks these tests.
class ReminderFormTest : public ReminderFileTest
{
protected:
    void SetUp() override
    {
        ReminderFileTest::SetUp();
        form_ = std::make_unique<TReminderForm>();
    }
    // The window goes before ReminderFileTest frees the engine it listens to.
    void TearDown() override
    {
        form_.reset();
        ReminderFileTest::TearDown();
    }

    QTableView& List() const { return *form_->findChild<QTableView*>(QStringLiteral("lvDueList")); }
    QComboBox& Amount() const { return *form_->findChild<QComboBox*>(QStringLiteral("cbPauseTimeAmount")); }
    QComboBox& Unit() const { return *form_->findChild<QComboBox*>(QStringLiteral("cbPauseTimeUnit")); }
    // A failed ASSERT leaves just this helper, so the test goes on after a missing button, with
    // the failure recorded.
    void Click(const char* button) const
    {
        QPushButton* found = form_->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // Selects the entries at the rows given, as ctrl-clicks would.
    void Select(std::initializer_list<int> rows) const
    {
        // Neither this nor select moves the current index, which a test may have put on another
        // row. An empty list of rows leaves nothing selected.
        List().clearSelection();
        for (const int row : rows)
            List().selectionModel()->select(
                List().model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList Subjects() const
    {
        QStringList subjects;
        for (int i = 0; i < form_->EntryCount(); ++i)
            subjects.append(form_->EntrySubject(i));
        return subjects;
    }
    int RemindTypeOf(const QString& table, int id)
    {
        return ValueOf(table, id, QStringLiteral("C_RemindType")).toInt();
    }

    RecordingSoundPlayer sounds_;
    std::unique_ptr<TReminderForm> form_;
};

// Before 30 Dec 1899 the stored numbers of one day's times run backwards.
TEST_F(ReminderFormTest, DueTimesOfOneDayBefore1900ListInTheOrderOfTheDay)
{
    // The date is day -36522 and the time adds to its size: 09:00 is -36522.375, 12:00 is -36522.5
    // and 18:00 is -36522.75. Sorting by the plain numbers would put Evening first. The saves come
    // in neither order, so the list has to sort.
    SaveEvent(QStringLiteral("Evening"), At(1800, 1, 1, 18), At(1800, 1, 1, 19), rmtBeforeStart, 0);
    SaveEvent(QStringLiteral("Morning"), At(1800, 1, 1, 9), At(1800, 1, 1, 10), rmtBeforeStart, 0);
    SaveEvent(QStringLiteral("Noon"), At(1800, 1, 1, 12), At(1800, 1, 1, 13), rmtBeforeStart, 0);
    Start();
    Engine().Tick();
    Engine().Tick();
    EXPECT_EQ(Subjects().join(QStringLiteral(", ")).toStdString(), "Morning, Noon, Evening");
}

TEST_F(ReminderFormTest, DueRemindersAppearOnceSortedByDueTime)
{
    SaveEvent(QStringLiteral("Later"), At(2024, 5, 20, 15, 40), At(2024, 5, 20, 16), rmtBeforeStart, 30);
    SaveEvent(QStringLiteral("Earlier"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16), rmtBeforeStart, 30);
    EXPECT_FALSE(form_->isVisible());
    Start();
    // The reminders fell at 15:10 and 14:50, both before 15:12, so Start has listed them; the
    // further steps must add nothing.
    Engine().Tick();
    Engine().Tick();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Subjects(), (QStringList {QStringLiteral("Earlier"), QStringLiteral("Later")}));
    EXPECT_EQ(form_->EntryDueText(0), QStringLiteral("8 minute(s)"));
    EXPECT_EQ(form_->EntryDueText(1), QStringLiteral("28 minute(s)"));
    // Each step brings the texts up to the clock.
    SetNow(Engine().GetNow() + 10.0 / 1440);
    // At 15:22 Earlier, due at 15:20, is 2 minutes over and Later, due at 15:40, has 18 left.
    Engine().Tick();
    EXPECT_EQ(form_->EntryDueText(0), QStringLiteral("Overdue 2 minute(s)"));
    EXPECT_EQ(form_->EntryDueText(1), QStringLiteral("18 minute(s)"));
    // The batch selects the entry added last.
    ASSERT_EQ(List().selectionModel()->selectedRows().size(), 1);
    const QString selected = List().selectionModel()->selectedRows().front().data().toString();

    // A save that moves an entry's due time sorts the list again; the selection stays on its entry.
    const int earlier = form_->EntryInfo(0).ID;
    auto event = TDomainObject::Create<TEvent>(earlier, true);
    // Going from 15:20 to 15:41 puts it just behind Later at 15:40. Its reminder, 30 minutes
    // earlier at 15:11, still lies before the clock's 15:22, so the entry moves instead of
    // leaving.
    event->SetStartTime(At(2024, 5, 20, 15, 41));
    event->SetEndTime(At(2024, 5, 20, 16));
    event->Save();
    EXPECT_EQ(Subjects(), (QStringList {QStringLiteral("Later"), QStringLiteral("Earlier")}));
    ASSERT_EQ(List().selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(List().selectionModel()->selectedRows().front().data().toString(), selected);
    EXPECT_EQ(List().currentIndex().data().toString(), selected);
}

TEST_F(ReminderFormTest, DismissingTwoSelectedEntriesHandlesEachOnce)
{
    // Reminds at 15:05; Kept follows at 15:07 and the task's reminder falls on the evening before,
    // so all three are due at 15:12.
    const int eventID = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    // Tasks are due on a day: this one at its start.
    const int taskID = SaveRemindingTask(QStringLiteral("Call"), Date(2024, 5, 20));
    const int keptID = SaveEvent(QStringLiteral("Kept"), At(2024, 5, 20, 15, 22), At(2024, 5, 20, 16));
    Start();
    ASSERT_EQ(Subjects(),
        (QStringList {QStringLiteral("Call"), QStringLiteral("Dentist"), QStringLiteral("Kept")}));
    // The observers start after the saves above, so they hear the dismissal alone. A second update
    // line would mean that an entry was handled twice.
    RecordingObserver events(TEvent::ClassType());
    RecordingObserver tasks(TTask::ClassType());

    Select({0, 1});
    Click("btnClear");

    EXPECT_EQ(events.heard, QStringList {QStringLiteral("updated %1").arg(eventID)});
    EXPECT_EQ(tasks.heard, QStringList {QStringLiteral("updated %1").arg(taskID)});
    // A single item has no later occurrence to remind of, so dismissing it switches its reminder
    // off in the table.
    EXPECT_EQ(RemindTypeOf(QStringLiteral("T_Event"), eventID), rmtNone);
    EXPECT_EQ(RemindTypeOf(QStringLiteral("T_Task"), taskID), rmtNone);
    EXPECT_EQ(Subjects(), QStringList {QStringLiteral("Kept")});
    EXPECT_EQ(RemindTypeOf(QStringLiteral("T_Event"), keptID), rmtBeforeStart);

    Click("btnClearAll");
    EXPECT_EQ(form_->EntryCount(), 0);
    EXPECT_FALSE(form_->isVisible());
}

// An event and a task of the same number are two entries: a change or a dismissal of one leaves the other.
TEST_F(ReminderFormTest, AnEventAndATaskOfOneNumberAreTwoEntries)
{
    const int eventID = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    const int taskID = SaveRemindingTask(QStringLiteral("Call"), Date(2024, 5, 20));
    // The first event and the first task get the same number. If they did not, the test would
    // prove nothing, hence the ASSERT.
    ASSERT_EQ(eventID, taskID);
    Start();
    ASSERT_EQ(Subjects(), (QStringList {QStringLiteral("Call"), QStringLiteral("Dentist")}));

    auto task = TDomainObject::Create<TTask>(taskID, true);
    task->SetContent(QStringLiteral("Call back"));
    task->Save();
    // The new subject must land on the task alone: matching by ID without the kind could have
    // renamed Dentist. The order holds, as no due time changed.
    EXPECT_EQ(Subjects(), (QStringList {QStringLiteral("Call back"), QStringLiteral("Dentist")}));

    Select({1});
    Click("btnClear");
    EXPECT_EQ(Subjects(), QStringList {QStringLiteral("Call back")});
}

TEST_F(ReminderFormTest, DismissingASeriesRemindsOfItsNextOccurrence)
{
    // Ten minutes before the occurrence at 09:00, so that day's reminder of 08:45 is due while
    // those of later days are not.
    SetNow(At(2024, 5, 21, 8, 50));
    const int id = SaveDailySeries(QStringLiteral("Standup"), At(2024, 5, 1, 9), 30, 15)->GetID();
    Start();
    ASSERT_EQ(form_->EntryCount(), 1);
    Select({0});
    Click("btnClear");
    EXPECT_EQ(form_->EntryCount(), 0);
    // Unlike a single event, a series keeps its reminder type; the dismissal moves the next
    // reminder on to 22 May, 09:00 less 15 minutes = 08:45.
    EXPECT_EQ(RemindTypeOf(QStringLiteral("T_Event"), id), rmtBeforeStart);
    EXPECT_TRUE(TDateUtils::SameDateTime(
        ValueOf(QStringLiteral("T_Event"), id, QStringLiteral("C_NextRemindTime")).toDouble(),
        At(2024, 5, 22, 8, 45)));
    SetNow(At(2024, 5, 22, 8, 46));
    Engine().Tick();
    EXPECT_EQ(Subjects(), QStringList {QStringLiteral("Standup")});
}

TEST_F(ReminderFormTest, SnoozeMovesTheReminderByTheChosenSpan)
{
    const int id = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    Start();
    EXPECT_EQ(Amount().currentText(), QStringLiteral("5"));
    Amount().setEditText(QStringLiteral("10"));
    // Nothing is selected by hand: the batch has selected the one entry. The span counts from the
    // clock, not from the due time: 15:12 + 10 minutes = 15:22.
    Click("btnPause");
    EXPECT_EQ(form_->EntryCount(), 0);
    EXPECT_EQ(TOptions::GetInstance()->GetReminderSnoozeMinutes(), 10);
    EXPECT_TRUE(TDateUtils::SameDateTime(
        ValueOf(QStringLiteral("T_Event"), id, QStringLiteral("C_NextRemindTime")).toDouble(),
        At(2024, 5, 20, 15, 22)));

    SetNow(At(2024, 5, 20, 15, 23));
    Engine().Tick();
    ASSERT_EQ(form_->EntryCount(), 1);
    // Changing the unit refills the amounts and starts at 1, with 13 choices for hours against 5
    // for days below.
    Unit().setCurrentIndex(TEventTaskUtils::tuHours);
    EXPECT_EQ(Amount().currentText(), QStringLiteral("1"));
    EXPECT_EQ(Amount().count(), 13);
    Amount().setEditText(QStringLiteral("2"));
    Select({0});
    Click("btnPause");
    // A snooze in hours leaves the remembered minutes at 10, while the reminder itself moves to
    // 15:23 + 2 hours = 17:23.
    EXPECT_EQ(TOptions::GetInstance()->GetReminderSnoozeMinutes(), 10);
    EXPECT_TRUE(TDateUtils::SameDateTime(
        ValueOf(QStringLiteral("T_Event"), id, QStringLiteral("C_NextRemindTime")).toDouble(),
        At(2024, 5, 20, 17, 23)));

    // After a language switch the unit still refills the amounts.
    form_->LanguageChanged();
    Unit().setCurrentIndex(TEventTaskUtils::tuDays);
    EXPECT_EQ(Amount().count(), 5);
    EXPECT_EQ(Amount().currentText(), QStringLiteral("1"));
    Unit().setCurrentIndex(TEventTaskUtils::tuMinutes);
    // Back on minutes the box offers the 10 remembered in the options, not the 5 it began with.
    EXPECT_EQ(Amount().currentText(), QStringLiteral("10"));

    // An amount that is not a number snoozes nothing.
    SetNow(At(2024, 5, 20, 17, 24));
    Engine().Tick();
    // The clock stands at 17:24, past the reminder of 17:23, so there is an entry that a wrong
    // snooze would take away.
    Select({0});
    Amount().setEditText(QString());
    Click("btnPause");
    EXPECT_EQ(form_->EntryCount(), 1);
}

TEST_F(ReminderFormTest, MarkCompleteIsOfferedForOneTaskOnly)
{
    SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    const int taskID = SaveRemindingTask(QStringLiteral("Call"), Date(2024, 5, 20));
    Start();
    ASSERT_EQ(Subjects(), (QStringList {QStringLiteral("Call"), QStringLiteral("Dentist")}));
    // Row 1 is the event and row 0 the task. The command is hidden for an event and for a mixed
    // selection, and shown for the task alone.
    Select({1});
    EXPECT_FALSE(form_->MarkCompleteAction()->isVisible());
    Select({0, 1});
    EXPECT_FALSE(form_->MarkCompleteAction()->isVisible());
    Select({0});
    ASSERT_TRUE(form_->MarkCompleteAction()->isVisible());
    // Completing writes the state and also takes the task off the list, with no dismissal needed.
    form_->MarkCompleteAction()->trigger();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Task"), taskID, QStringLiteral("C_State")).toInt(), tsCompleted);
    EXPECT_EQ(Subjects(), QStringList {QStringLiteral("Dentist")});
}

TEST_F(ReminderFormTest, OpenWithoutAnEditorSaysSoOnce)
{
    SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    Start();
    TqrPrompter::TScript script;
    // Queued before the click, since the prompt opens and needs its answer while the click is
    // still being handled.
    script.NextAnswer(TqrAnswer::Ok);
    Select({0});
    Click("btnOpen");
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked().front().text.contains(QStringLiteral("not available")));
    EXPECT_EQ(form_->EntryCount(), 1);
}

TEST_F(ReminderFormTest, EachBatchPlaysItsSoundsOnceInOrder)
{
    const TempDir sounds;
    const QString chimes = sounds.file(QStringLiteral("Chimes.wav"));
    const QString bell = sounds.file(QStringLiteral("Bell.wav"));
    // The files are there to be found on the disk; Missing.wav is left unwritten so that C adds no
    // sound.
    writeFileBytes(chimes, "RIFF");
    writeFileBytes(bell, "RIFF");
    SaveEvent(QStringLiteral("A"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16), rmtBeforeStart, 15, chimes);
    SaveEvent(QStringLiteral("B"), At(2024, 5, 20, 15, 21), At(2024, 5, 20, 16), rmtBeforeStart, 15, chimes);
    SaveEvent(QStringLiteral("C"), At(2024, 5, 20, 15, 22), At(2024, 5, 20, 16), rmtBeforeStart, 15,
        sounds.file(QStringLiteral("Missing.wav")));
    SaveRemindingTask(QStringLiteral("D"), At(2024, 5, 20, 15, 23));
    Start();
    // A and B share a file, C's is missing and D names none, so four entries make one sound.
    EXPECT_EQ(sounds_.played, QStringList {chimes});
    Engine().Tick();
    EXPECT_EQ(sounds_.played, QStringList {chimes});

    // An entry added outside a batch plays at once.
    SaveEvent(QStringLiteral("E"), At(2024, 5, 20, 15, 24), At(2024, 5, 20, 16), rmtBeforeStart, 15, bell);
    // E's reminder at 15:09 has passed, so the running engine adds it during the save, with no
    // Tick.
    EXPECT_EQ(sounds_.played, (QStringList {chimes, bell}));
    EXPECT_EQ(form_->EntryCount(), 5);
}

// Many entries often name one sound file: a batch looks for each file once.
TEST_F(ReminderFormTest, EachBatchLooksForEachSoundFileOnce)
{
    QMap<QString, int> lookedFor;
    // Replaces the fixture's window by one whose finder counts each look and then passes the
    // question on to FindSoundOnDisk.
    form_ = std::make_unique<TReminderForm>(nullptr, [&lookedFor](const QString& soundFile) {
        ++lookedFor[soundFile];
        return TReminderForm::FindSoundOnDisk(soundFile);
    });
    // These remind at 15:05 to 15:07 and Bell at 15:08, so all four entries come in the one batch
    // of Start.
    for (const int minute : {20, 21, 22})
        SaveEvent(QStringLiteral("Chimes %1").arg(minute), At(2024, 5, 20, 15, minute), At(2024, 5, 20, 16),
            rmtBeforeStart, 15, QStringLiteral("Chimes.wav"));
    SaveEvent(QStringLiteral("Bell"), At(2024, 5, 20, 15, 23), At(2024, 5, 20, 16), rmtBeforeStart, 15,
        QStringLiteral("Bell.wav"));
    Start();
    ASSERT_EQ(form_->EntryCount(), 4);
    EXPECT_EQ(
        lookedFor, (QMap<QString, int> {{QStringLiteral("Bell.wav"), 1}, {QStringLiteral("Chimes.wav"), 1}}));

    // The next batch looks again: the file may have come or gone meanwhile.
    SaveEvent(QStringLiteral("Chimes later"), At(2024, 5, 20, 15, 40), At(2024, 5, 20, 16), rmtBeforeStart,
        15, QStringLiteral("Chimes.wav"));
    // Reminding at 15:25, the last event is not listed until the clock passes that; its batch
    // raises the count for Chimes.wav from 1 to 2.
    SetNow(At(2024, 5, 20, 15, 26));
    Engine().Tick();
    ASSERT_EQ(form_->EntryCount(), 5);
    EXPECT_EQ(lookedFor.value(QStringLiteral("Chimes.wav")), 2);
}

// The list's model keeps the rules views rely on while entries come, move, change, go and are cleared.
TEST_F(ReminderFormTest, TheListKeepsTheRulesOfAModel)
{
    // Checks the model at its signals from here on and, being Fatal, ends the program at the first
    // broken rule, so it needs no EXPECT of its own.
    const QAbstractItemModelTester tester(
        List().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    SaveEvent(QStringLiteral("Later"), At(2024, 5, 20, 15, 40), At(2024, 5, 20, 16), rmtBeforeStart, 30);
    const int earlier = SaveEvent(
        QStringLiteral("Earlier"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16), rmtBeforeStart, 30);
    SaveRemindingTask(QStringLiteral("Call"), At(2024, 5, 20, 15, 25));
    Start();
    // The task, due on its day, comes first.
    ASSERT_EQ(Subjects(),
        (QStringList {QStringLiteral("Call"), QStringLiteral("Earlier"), QStringLiteral("Later")}));
    Select({0, 2});

    auto event = TDomainObject::Create<TEvent>(earlier, true);
    // Moves the entry from row 1, between the two selected ones, to the end; its reminder at 15:11
    // is still past, so it stays due.
    event->SetStartTime(At(2024, 5, 20, 15, 41));
    event->SetEndTime(At(2024, 5, 20, 16, 30));
    event->SetContent(QStringLiteral("Moved"));
    event->Save();
    EXPECT_EQ(
        Subjects(), (QStringList {QStringLiteral("Call"), QStringLiteral("Later"), QStringLiteral("Moved")}));
    QStringList selected;
    for (const QModelIndex& row : List().selectionModel()->selectedRows())
        selected.append(row.data().toString());
    // The order of selectedRows is not promised, so the subjects are sorted before comparing.
    selected.sort();
    EXPECT_EQ(selected, (QStringList {QStringLiteral("Call"), QStringLiteral("Later")}))
        << "the selection stays on its entries";

    Select({1});
    Click("btnClear");
    EXPECT_EQ(Subjects(), (QStringList {QStringLiteral("Call"), QStringLiteral("Moved")}));
    // A reload fills the list from the file again, so Later would come back had its dismissal not
    // been saved.
    Engine().Reload();
    EXPECT_EQ(Subjects(), (QStringList {QStringLiteral("Call"), QStringLiteral("Moved")}));
    Click("btnClearAll");
    EXPECT_EQ(form_->EntryCount(), 0);
}

// Entries dismissed here and there leave the list in one change of its model; the entries between them stay,
// the current one on its entry.
TEST_F(ReminderFormTest, DismissingScatteredEntriesTakesTheirRowsOutInOneChange)
{
    const QAbstractItemModelTester tester(
        List().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const int minute : {20, 21, 22, 23})
        SaveEvent(QStringLiteral("At %1").arg(minute), At(2024, 5, 20, 15, minute), At(2024, 5, 20, 16));
    Start();
    ASSERT_EQ(form_->EntryCount(), 4);
    int changes = 0;
    const auto count = [&changes] { ++changes; };
    // Counts whichever of these signals the model uses to take rows out, so the test asks for one
    // step without fixing its kind.
    QObject::connect(List().model(), &QAbstractItemModel::rowsRemoved, List().model(), count);
    QObject::connect(List().model(), &QAbstractItemModel::layoutChanged, List().model(), count);
    QObject::connect(List().model(), &QAbstractItemModel::modelReset, List().model(), count);
    // The current entry is At 23, outside the selection. Once rows 0 and 2 are gone it sits at row
    // 1, and the current index must have followed it.
    List().setCurrentIndex(List().model()->index(3, 0));
    Select({0, 2});
    Click("btnClear");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Subjects(), (QStringList {QStringLiteral("At 21"), QStringLiteral("At 23")}));
    EXPECT_EQ(List().currentIndex().data().toString(), QStringLiteral("At 23"));
}

// The list as the user works it: the header names the columns, Ctrl+A selects every entry, a double
// click opens the entry under the pointer, a right click offers the commands.
TEST_F(ReminderFormTest, TheListAnswersKeysAndClicks)
{
    SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    SaveRemindingTask(QStringLiteral("Call"), At(2024, 5, 20, 15, 25));
    Start();
    QHeaderView& header = *List().horizontalHeader();
    EXPECT_EQ(header.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Subject"));
    EXPECT_EQ(header.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Due in"));
    EXPECT_EQ(header.sectionSize(0), 300);
    // The last column takes the rest of the list's width.
    EXPECT_GE(header.sectionSize(1), 130);
    // The daily reload clears the list and fills it again: the columns stay as they are.
    Engine().Reload();
    ASSERT_EQ(form_->EntryCount(), 2);
    EXPECT_EQ(header.sectionSize(0), 300);

    List().setFocus();
    // Home and End go to the first and the last entry.
    QTest::keyClick(&List(), Qt::Key_End);
    EXPECT_EQ(List().currentIndex().row(), 1);
    QTest::keyClick(&List(), Qt::Key_Home);
    EXPECT_EQ(List().currentIndex().row(), 0);
    QTest::keyClick(&List(), Qt::Key_A, Qt::ControlModifier);
    const auto* selectionInfo = form_->findChild<QLabel*>(QStringLiteral("lblSelectionInfo"));
    EXPECT_EQ(selectionInfo->text(), QStringLiteral("2 reminders are selected."));
    EXPECT_FALSE(form_->MarkCompleteAction()->isVisible());
    EXPECT_TRUE(form_->DismissAction()->isEnabled());

    // The task, due on its day, comes first.
    const QPoint taskRow = List().visualRect(List().model()->index(0, 0)).center();
    // visualRect gives viewport coordinates, so the mouse events go to the viewport. A plain click
    // also narrows the selection of two to the task.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, taskRow);
    EXPECT_EQ(form_->findChild<QLabel*>(QStringLiteral("lblContent"))->text(), QStringLiteral("Call"));
    EXPECT_TRUE(form_->MarkCompleteAction()->isVisible());

    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    // One question asked means one opening: the single presses within the double click must not
    // open the entry as well.
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, taskRow);
    ASSERT_EQ(script.Asked().size(), 1u) << "the double click opens the entry";
    EXPECT_TRUE(script.Asked().front().text.contains(QStringLiteral("not available")));

    auto* menu = form_->findChild<QMenu*>(QStringLiteral("pmDueList"));
    QStringList commands;
    for (const QAction* action : menu->actions())
        commands.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(
        commands.join(QLatin1Char(',')).toStdString(), "&Open Item,&Dismiss,-,&Mark Complete,-,Dismiss &All");
}

TEST_F(ReminderFormTest, ClosingHidesTheWindowUntilTheNextEntryArrives)
{
    SaveEvent(QStringLiteral("A"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    Start();
    ASSERT_TRUE(form_->isVisible());
    Click("btnClose");
    EXPECT_FALSE(form_->isVisible());
    Engine().Tick();
    EXPECT_FALSE(form_->isVisible());
    SaveEvent(QStringLiteral("B"), At(2024, 5, 20, 15, 50), At(2024, 5, 20, 16));
    // B reminds at 15:35, so it arrives at 15:36 and brings the window back with A beside it:
    // closing dismissed nothing.
    SetNow(At(2024, 5, 20, 15, 36));
    Engine().Tick();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->EntryCount(), 2);
}

// What the user does while the past reminders come.
enum class TAnswerMeanwhile { None, Select, Dismiss, DismissAll };

// One run of the test: the answer given after the first part, and the list and selection it must
// end with.
struct TPartsCase {
    const char* Name;
    TAnswerMeanwhile Answer;
    // The subjects listed at the end, and the one selected ("" for none).
    const char* Listed;
    const char* Selected;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in messages
// rather than its bytes.
void PrintTo(const TPartsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ReminderFormPartsTest : public ReminderFormTest, public testing::WithParamInterface<TPartsCase>
{
};

// The reminders of a file of past events come a part at a time: the window lists each part as it comes, in
// order among those listed, and ends with every one of them once, the user's answers given meanwhile kept.
// A part leaves the selection where the user has it and plays no sound played already.
TEST_P(ReminderFormPartsTest, PastRemindersAreListedAPartAtATime)
{
    const TempDir soundFolder;
    const QString chimes = soundFolder.file(QStringLiteral("Chimes.wav"));
    writeFileBytes(chimes, "RIFF");
    // A day's event each, read in that order, but for H: its reminder, days ahead, comes first.
    for (const int day : {10, 11, 12, 13, 14, 15, 16})
        SaveEvent(QString(QLatin1Char(char('A' + day - 10))), At(2024, 5, day, 9), At(2024, 5, day, 10),
            rmtBeforeStart, 15, chimes);
    // 9 * 1440 minutes are 9 days: the reminder falls on 9 May at 09:00, ahead of A's on 10 May at
    // 08:45. Sorted by due time, 18 May, H still comes last, after T on 17 May.
    SaveEvent(QStringLiteral("H"), At(2024, 5, 18, 9), At(2024, 5, 18, 10), rmtBeforeStart, 9 * 1440, chimes);
    SaveRemindingTask(QStringLiteral("T"), Date(2024, 5, 17));
    // Set before Start and kept small, so that reading is still going on when Start returns and
    // the answer below comes between two parts.
    Engine().SetReadAtOnce(2);
    Start();
    ASSERT_TRUE(Engine().IsReading());
    ASSERT_EQ(Subjects().join(QLatin1Char(' ')).toStdString(), "T H") << "the first part is listed at once";
    EXPECT_TRUE(form_->isVisible());
    switch (GetParam().Answer) {
    case TAnswerMeanwhile::None:
        break;
    case TAnswerMeanwhile::Select:
        Select({1});
        break;
    case TAnswerMeanwhile::Dismiss:
        Select({1});
        Click("btnClear");
        break;
    case TAnswerMeanwhile::DismissAll:
        Click("btnClearAll");
        break;
    }
    int partsListed = 0;
    // Each Tick has to carry the reading on, or the loop would not end. A step may list nothing;
    // just those that lengthen the list are counted.
    while (Engine().IsReading()) {
        const int listed = form_->EntryCount();
        Engine().Tick();
        if (form_->EntryCount() > listed)
            ++partsListed;
    }
    EXPECT_GT(partsListed, 1) << "later parts are listed as they come";
    EXPECT_EQ(Subjects().join(QLatin1Char(' ')).toStdString(), GetParam().Listed);
    // Holds for DismissAll too: parts that arrive after the list was emptied show the window
    // again.
    EXPECT_TRUE(form_->isVisible());
    QStringList selected;
    for (const QModelIndex& row : List().selectionModel()->selectedRows())
        selected.append(row.data().toString());
    EXPECT_EQ(selected.join(QLatin1Char(' ')).toStdString(), GetParam().Selected);
    // All eight events name the same file and come over several parts, yet one play is expected.
    EXPECT_EQ(sounds_.played.join(QLatin1Char(' ')).toStdString(), chimes.toStdString()) << "played once";
}

// T stays selected when the user does nothing, H when the user picked it. Dismissing H leaves no
// selection, and later parts make none. After DismissAll the list fills from nothing and A ends up
// selected. The generator puts Name into the test's name, so names must be unique and hold
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ReminderFormPartsTest,
    testing::Values(TPartsCase {"None", TAnswerMeanwhile::None, "A B C D E F G T H", "T"},
        TPartsCase {"Select", TAnswerMeanwhile::Select, "A B C D E F G T H", "H"},
        TPartsCase {"Dismiss", TAnswerMeanwhile::Dismiss, "A B C D E F G T", ""},
        TPartsCase {"DismissAll", TAnswerMeanwhile::DismissAll, "A B C D E F G", "A"}),
    [](const testing::TestParamInfo<TPartsCase>& info) { return std::string(info.param.Name); });

TEST_F(ReminderFormTest, AlwaysOnTopIsKeptInTheSettings)
{
    auto* box = form_->findChild<QCheckBox*>(QStringLiteral("cbAlwaysOnTop"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(TOptions::GetInstance()->GetRemindersWindowAlwaysOnTop());
    EXPECT_TRUE(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // A new window starts as the settings say.
    form_ = std::make_unique<TReminderForm>();
    // The assignment builds the new window before it destroys the old one, so the setting must
    // have been stored at the click, not on closing.
    EXPECT_TRUE(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form_->findChild<QCheckBox*>(QStringLiteral("cbAlwaysOnTop"))->isChecked());
}

TEST_F(ReminderFormTest, DetailsFollowTheSelection)
{
    const int id = SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    auto event = TDomainObject::Create<TEvent>(id, true);
    event->SetPlace(QStringLiteral("Main Street 4"));
    event->Save();
    SaveRemindingTask(QStringLiteral("Call"), At(2024, 5, 20, 15, 25));
    Start();
    const auto label = [this](const char* name) { return form_->findChild<QLabel*>(QLatin1String(name)); };
    // The task, due on its day, comes first.
    Select({1});
    EXPECT_EQ(label("lblContent")->text(), QStringLiteral("Dentist"));
    EXPECT_EQ(label("lblPlace")->text(), QStringLiteral("Location: Main Street 4"));
    EXPECT_TRUE(label("lblEndTime")->text().startsWith(QStringLiteral("Due time: ")));
    // isVisibleTo asks whether the label would show within the form, which does not depend on the
    // form being on the screen.
    EXPECT_FALSE(label("lblSelectionInfo")->isVisibleTo(form_.get()));
    Select({0, 1});
    EXPECT_EQ(label("lblSelectionInfo")->text(), QStringLiteral("2 reminders are selected."));
    Select({});
    EXPECT_EQ(label("lblSelectionInfo")->text(), QStringLiteral("No reminder is selected."));
    EXPECT_FALSE(form_->OpenAction()->isEnabled());
    // Dismissing all works on the list, not on the selection, so it stays on offer when Open is
    // not.
    EXPECT_TRUE(form_->DismissAllAction()->isEnabled());
}

TEST_F(ReminderFormTest, ScreenshotWithThreeReminders)
{
    const TImagesForm images;
    const int id
        = SaveEvent(QStringLiteral("Dentist appointment"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    auto event = TDomainObject::Create<TEvent>(id, true);
    event->SetPlace(QStringLiteral("Main Street 4"));
    event->Save();
    // Each reminder has to be past at 15:12 to be in the picture: Dentist's fell at 15:05, 120
    // minutes before even 17:00 is 15:00, and the lunch reminds at midnight.
    SaveRemindingTask(QStringLiteral("Call the garage about the winter tyres"), At(2024, 5, 20, 17, 0), 120);
    SaveEvent(QStringLiteral("Team lunch"), Date(2024, 5, 20), Date(2024, 5, 21), rmtBeforeStart, 0);
    Start();
    ASSERT_EQ(form_->EntryCount(), 3);
    Select({1});
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*form_, QStringLiteral("reminders/ReminderForm.png")));
}

// Where the window first shows, after a run in which it never showed, and where such a run of an
// earlier version left it: its frame, title bar included, lies on the screen.
TEST_F(ReminderFormTest, TheWindowShowsWithItsTitleBarOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto storedBounds
        = [] { return TOptions::GetInstance()->ReadFormBounds(QStringLiteral("TReminderForm")); };
    SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 20, 15, 20), At(2024, 5, 20, 16));
    // Each row prepares the stored bounds while no window exists; the loop then builds one and
    // shows it. Rows build on each other: the second starts from the bounds the first one's window
    // left.
    const struct {
        const char* Name;
        std::function<void()> Before;
    } rows[] = {
        {"first start", [] {}},
        {"after a run where it never showed",
            [&] {
                const TFormBounds before = storedBounds();
                // Built and destroyed unseen, the window must leave the stored bounds as they
                // were.
                std::make_unique<TReminderForm>().reset();
                const TFormBounds after = storedBounds();
                EXPECT_EQ(QRect(after.Left, after.Top, after.Width, after.Height),
                    QRect(before.Left, before.Top, before.Width, before.Height))
                    << "bounds it never had on the screen are none to keep";
            }},
        {"stored from a window never shown",
            [] {
                TOptions::GetInstance()->WriteFormBounds(
                    QStringLiteral("TReminderForm"), {0, 0, 0, 462, 342});
            }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // The old window goes first, so that nothing it stores on its way out can overwrite what
        // Before sets up. Start below turns the engine on again.
        form_.reset();
        Engine().SetEnabled(false);
        row.Before();
        form_ = std::make_unique<TReminderForm>();
        Start();
        ASSERT_TRUE(form_->isVisible());
        // geometry leaves out the frame, so the top is raised by 24 for the title bar. A window at
        // y = 10 would give -14 and fail on a screen that starts at 0.
        const QRect withTitleBar = form_->geometry().adjusted(0, -24, 0, 0);
        EXPECT_TRUE(screen.contains(withTitleBar)) << withTitleBar.x() << "," << withTitleBar.y();
        form_.reset();
        // Read after the reset, so that whatever the window stores while being destroyed is
        // included. The adjustment moved the top alone, so left is still the window's own.
        EXPECT_EQ(storedBounds().Left, withTitleBar.left()) << "the bounds of a window shown are kept";
    }
}

// "&Reminders Window" of the main window: hides the shown window, else shows it; it is offered while
// the module runs.
TEST_F(ReminderFileTest, TheRemindersWindowCommandTogglesTheWindow)
{
    StartReminderModule();
    QWidget owner;
    CreateReminderWindow(&owner);
    ASSERT_TRUE(TMainCommands::Find(QStringLiteral("actViewReminder")));
    EXPECT_TRUE(TMainCommands::CheckConditions().contains(QStringLiteral("actViewReminder")));
    TReminderForm* window = nullptr;
    // The fixture here makes no window of its own, so the one found among the top-level widgets is
    // the one from CreateReminderWindow.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TReminderForm*>(widget))
            window = form;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    // No reminder has been saved, so the command has to show the window even with an empty list.
    ToggleReminderWindow();
    EXPECT_TRUE(window->isVisible());
    ToggleReminderWindow();
    EXPECT_FALSE(window->isVisible());
    StopReminderModule();
    EXPECT_FALSE(TMainCommands::Find(QStringLiteral("actViewReminder")));
}

} // namespace
