/*
 * Damages rows through SQL while the program is running, gives a command that has to handle them,
 * and checks the warning that follows: its text, its internal details and the window that owns it.
 * In the parameterized test, each case pairs damage with a Reach function that brings the user to
 * the command and returns the expected owner, or nullptr if the command was not reached.
 * TqrPrompter::TScript must be given its answers before the command runs, because the boxes are
 * asked during it. Two further tests do the same for the reminder engine's timer and the Reminders
 * window.
 */
#include "KoDBFileBase.h"
#include "ListPagesFixture.h"
#include "NavBar.h"
#include "Scheduler.h"
#include "SchedulerView.h"
#include "WaitBounds.h"
#include "controls/qrDBControls.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditTaskFrm.h"
#include "events/Task.h"
#include "groups/InfoNavigatorFram.h"
#include "groups/QueryDeleteFolderFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "page/CalendarFrm.h"
#include "page/CalendarTaskPaneFram.h"
#include "page/KoCxSchedulerStorage.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderFrm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace morvallin::test
{
namespace
{

// A row the program cannot handle makes a command fail behind the program's back; whatever window the
// command was given in, the user reads in words what failed, the internal text waiting in the box's
// details, in a box over that window.
class CommandFailureBoxTest : public ListPagesFixture
{
public:
    // Brings the user to the command and gives it; answers the window that is to own the box.
    using TReach = std::function<const QWidget*(CommandFailureBoxTest& test)>;

    // One row of the table. PrintTo lets GoogleTest show the case by its name instead of dumping
    // the bytes of the struct.
    struct TCase {
        friend void PrintTo(const TCase& row, std::ostream* out) { *out << row.Name; }

        // Also becomes the suffix of the test's name, so it must be unique and made of letters,
        // digits and underscores only.
        const char* Name;
        // What is wrong in the data file the program opened.
        const char* Damage;
        // Returns nullptr when a record, item or dialog it needs is not there; the test then fails
        // with its own message instead of comparing owners.
        TReach Reach;
        // The command asks whether to go on first, and is answered yes.
        bool Asks;
        // The exact text of the box. It names the command in quotes in every case but the event
        // editor's delete, which expects the general sentence.
        const char* Text;
    };

    // The owner is the editor, not the main window behind it, since the key is pressed in the
    // editor.
    static const QWidget* DeleteInTheEventEditor(CommandFailureBoxTest& test)
    {
        test.ShowPanel("pnlEvent");
        test.EnterOnRow(int(test.ShownTitles().indexOf(QStringLiteral("Dentist"))));
        TEditInfoBaseForm* editor = test.ShownEditor();
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
        return editor;
    }

    // The key goes to the scheduler view, but the box is expected over the main window that
    // contains it.
    static const QWidget* DeleteOnTheCalendar(CommandFailureBoxTest& test)
    {
        TCalendarForm* page = test.SelectDentistOnTheCalendar();
        if (page == nullptr)
            return nullptr;
        QTest::keyClick(page->schdlrMain->ActiveView(), Qt::Key_Delete);
        return test.window_.get();
    }

    static const QWidget* MarkCompleteInTheTaskPane(CommandFailureBoxTest& test)
    {
        test.ShowPanel("pnlCalendars");
        auto* pane = test.window_->GetWorkPage()->findChild<TCalendarTaskPaneFrame*>();
        auto* tasks = pane->findChild<QAbstractItemView*>(QStringLiteral("tlList"));
        // The search runs down column 1, the column of the start index, and into child rows, so
        // the task is found even when it sits beneath a group row. It stops at the first hit.
        const QModelIndexList found = tasks->model()->match(tasks->model()->index(0, 1), Qt::DisplayRole,
            QStringLiteral("Water the plants"), 1, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return nullptr;
        QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualRect(found[0]).center());
        pane->findChild<QAction*>(QStringLiteral("actMarkAsCompleted"))->trigger();
        return test.window_.get();
    }

    // Deletes the Health group that the damage script adds, choosing to delete its records too,
    // and so meets the damaged event inside it. The box is expected over the dialog, which is
    // still open when the failure comes.
    static const QWidget* DeleteTheGroupWithItsRecords(CommandFailureBoxTest& test)
    {
        test.ShowPanel("pnlEvent");
        auto* navigator = test.window_->NavBar()->ActivePanel()->findChild<TInfoNavigatorFrame*>();
        const QList<QTreeWidgetItem*> health = navigator->FolderTree()->findItems(
            QStringLiteral("Health"), Qt::MatchExactly | Qt::MatchRecursive);
        if (health.size() != 1)
            return nullptr;
        navigator->FolderTree()->setCurrentItem(health[0]);
        Settle();
        const QWidget* dialog = nullptr;
        // Queued before the command is triggered, because trigger does not return while the modal
        // dialog runs; the timer fires inside the dialog's event loop. The captured variable is
        // still alive then. If no such dialog is active it stays nullptr, which reports the
        // command as not reached.
        QTimer::singleShot(0, [&dialog] {
            auto* form = qobject_cast<TQueryDeleteFolderForm*>(QApplication::activeModalWidget());
            if (form == nullptr)
                return;
            dialog = form;
            QTest::mouseClick(form->rbDeleteRecords, Qt::LeftButton);
            // The deletion fails within this click and the scripted answer closes the box, so the
            // next statement runs with the dialog still up. Without the reject the modal loop
            // would not end.
            QTest::mouseClick(form->btnOk, Qt::LeftButton);
            // The group stays after the failure; the user gives up.
            form->reject();
        });
        test.window_->Actions().Action(QStringLiteral("actActionInfoFolderDelete"))->trigger();
        // The test only compares this pointer with the box's owner, so the dialog need not exist
        // any more.
        return dialog;
    }

    static const QWidget* MarkCompleteFromTheMainMenu(CommandFailureBoxTest& test)
    {
        if (!test.ClickTaskOnItsList())
            return nullptr;
        test.window_->Actions().Action(QStringLiteral("actEditTaskMarkComplete"))->trigger();
        return test.window_.get();
    }

    static const QWidget* LabelFromTheMainMenu(CommandFailureBoxTest& test)
    {
        if (!test.ClickTaskOnItsList())
            return nullptr;
        QMenu* labels = test.Menu("siEditTaskLabel");
        // The menu is never popped up here, so the signal is sent by hand to let whatever fills or
        // updates it on opening do its work before the items are read.
        emit labels->aboutToShow();
        const QList<QAction*> items = labels->actions();
        // Picks a label the task does not have yet: checkable, which leaves out plain commands,
        // and not checked, so that the command has something to change.
        const auto other = std::find_if(items.begin(), items.end(),
            [](const QAction* item) { return item->isCheckable() && !item->isChecked(); });
        if (other == items.end())
            return nullptr;
        (*other)->trigger();
        return test.window_.get();
    }

    static const QWidget* SaveOnClosingTheTaskEditor(CommandFailureBoxTest& test)
    {
        if (!test.ClickTaskOnItsList())
            return nullptr;
        QTest::keyClick(&test.ListView(), Qt::Key_Return);
        Settle();
        auto* editor = dynamic_cast<TEditTaskForm*>(test.ShownEditor());
        if (editor == nullptr)
            return nullptr;
        // The typed text makes the record differ from the saved one, so close asks whether to
        // save. The script's Yes then starts the save that fails.
        editor->edtContent->setFocus();
        QTest::keyClicks(editor->edtContent, QStringLiteral(" today"));
        editor->close();
        return editor;
    }

    static const QWidget* OwningGroupsOnTheCalendar(CommandFailureBoxTest& test)
    {
        auto* page = test.SelectDentistOnTheCalendar();
        if (page == nullptr)
            return nullptr;
        // As with the group dialog, the timer has to be queued first and runs inside the modal
        // loop. The owner differs, though: the box is expected over the main window, not over this
        // dialog.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->accept();
                // A dialog that refused its OK leaves the test nothing to wait for.
                if (dialog->isVisible())
                    dialog->reject();
            }
        });
        page->findChild<QAction*>(QStringLiteral("actEventFolders"))->trigger();
        return test.window_.get();
    }

protected:
    // Clicks the damaged task on the task list, as the user picks it.
    bool ClickTaskOnItsList()
    {
        ShowPanel("pnlTask");
        QAbstractItemView& view = ListView();
        const QModelIndex first = TitleCell(view.model()->index(0, 0));
        // Starts at the title cell of the first row and descends into child rows, so grouping of
        // the list does not matter.
        const QModelIndexList found = view.model()->match(
            first, Qt::DisplayRole, kDamagedTaskTitle, 1, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return false;
        // The list needs the focus as well as the click, since a caller may go on with the
        // keyboard, as SaveOnClosingTheTaskEditor does with Return.
        view.setFocus();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(found[0]).center());
        Settle();
        return true;
    }

    // The calendar page with the dentist's event clicked; nullptr when it does not show.
    TCalendarForm* SelectDentistOnTheCalendar()
    {
        ShowPanel("pnlCalendars");
        auto& page = dynamic_cast<TCalendarForm&>(*window_->GetWorkPage());
        // The event is no series, so it is looked up with a null scheduled time. It may be known
        // to the storage and yet have no rectangle in the active view; both are checked before
        // first() is called on the list.
        const SchedulerEvent* dentist = page.Bridge().FindSchedulerEvent(kDentist, NullDate);
        SchedulerView* view = page.schdlrMain->ActiveView();
        if (dentist == nullptr || view->EventRects(dentist).isEmpty())
            return nullptr;
        QTest::mouseClick(view, Qt::LeftButton, {}, view->EventRects(dentist).first().center());
        return &page;
    }

    // Throws instead of returning nullptr, so callers can use the editor at once; GoogleTest
    // reports the exception as a failure of the test.
    TEditInfoBaseForm* ShownEditor() const
    {
        for (TEditInfoBaseForm* editor : TEditInfoFormRegistry::GetInstance().Forms())
            if (editor->isVisible())
                return editor;
        throw std::runtime_error("no record editor shown");
    }

    // Must agree with the C_ID the damage scripts update, as the title below must agree with the
    // one in kDamagedTask.
    static constexpr int kDentist = 4;
    static inline const QString kDamagedTaskTitle = QStringLiteral("Water the plants");
};

// The dentist's event at ten on the day the clock shows, in a group of its own.
constexpr const char* kDentistToday
    = "UPDATE T_Event SET C_StartTime = 46419.4166666667, C_EndTime = 46419.4583333333 WHERE C_ID = 4;"
      "INSERT INTO T_Folder (C_ID, C_CreationTime, C_LastModificationTime, C_ParentID, C_InfoTypeID, "
      "C_Order, C_Name, C_IsDefault) VALUES (900, 46000, 46000, NULL, 2, 1, 'Health', 0);"
      "INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (2, 4, 900);";
// Made an anniversary of a contact whose type is none the program knows.
const std::string kDamagedEvent = std::string(kDentistToday)
    + "UPDATE T_Event SET C_AnniversaryType = 7, C_AnniversaryContactID = (SELECT MIN(C_ID) FROM T_Contact) "
      "WHERE C_ID = 4";
// Reminded in a way the program does not know, its next reminder not worked out yet.
const std::string kDamagedReminder = std::string(kDentistToday)
    + "UPDATE T_Event SET C_RemindType = 9, C_NextRemindTime = NULL WHERE C_ID = 4";
// A task reminded in a way the program does not know, its next reminder not worked out yet.
constexpr const char* kDamagedTask
    = "UPDATE T_Task SET C_RemindType = 9, C_NextRemindTime = NULL WHERE C_Content = 'Water the plants'";

// Adds the parameter to the fixture. The Reach functions take the plain CommandFailureBoxTest,
// which is why the table type and helpers live there.
class CommandFailureBoxCases : public CommandFailureBoxTest,
                               public ::testing::WithParamInterface<CommandFailureBoxTest::TCase>
{
};

// The fixture has already opened the data file when the body starts, so the damage reaches a
// running program.
TEST_P(CommandFailureBoxCases, TellsWhatFailedInWordsWithTheInternalTextInTheDetails)
{
    // Statements are run one at a time: kDamagedEvent splits into four. The split is at every
    // semicolon, so none may occur inside a literal, and the scripts end without one to avoid an
    // empty statement.
    for (const QString& statement : QString::fromLatin1(GetParam().Damage).split(u';'))
        TKoDBFileBase::GetInstance()->Connection()->ExecSQL(statement);

    // Answers are used in the order given, so the Yes to the question must come before the Ok to
    // the failure box.
    TqrPrompter::TScript script;
    if (GetParam().Asks)
        script.NextAnswer(TqrAnswer::Yes);
    script.NextAnswer(TqrAnswer::Ok);
    const QWidget* owner = GetParam().Reach(*this);
    Settle();

    ASSERT_NE(owner, nullptr) << "the command was reached";
    // Together these two checks demand that every expected box appeared and no other did: two
    // where the command asks first, otherwise one. The failure is then the last one asked.
    ASSERT_TRUE(script.AllAnswered());
    ASSERT_EQ(script.Asked().size(), GetParam().Asks ? 2U : 1U);
    const TqrPrompt& failure = script.Asked().back();
    EXPECT_EQ(failure.kind, TqrPromptKind::Warning);
    EXPECT_EQ(failure.text.toStdString(), GetParam().Text);
    EXPECT_TRUE(failure.details.startsWith(QStringLiteral("Assertion failed: ")))
        << failure.details.toStdString();
    EXPECT_EQ(failure.owner, owner);
    // Some cases leave their editor open after the failure, such as the delete in the event
    // editor.
    CloseEditors();
}

// The c_str() pointers stay valid because the strings are constants at namespace scope that live
// for the whole run. The lambda names each test by its case, so one reads as
// Edges/CommandFailureBoxCases, the test's name and then CalendarDelete.
INSTANTIATE_TEST_SUITE_P(Edges, CommandFailureBoxCases,
    ::testing::Values(CommandFailureBoxTest::TCase {"EventEditorDelete", kDamagedEvent.c_str(),
                          &CommandFailureBoxTest::DeleteInTheEventEditor, true,
                          "What the program was doing was stopped by an internal error."},
        CommandFailureBoxTest::TCase {"CalendarDelete", kDamagedEvent.c_str(),
            &CommandFailureBoxTest::DeleteOnTheCalendar, true,
            "\"Delete\" could not be completed because of an internal error."},
        CommandFailureBoxTest::TCase {"TaskPaneMarkComplete", kDamagedTask,
            &CommandFailureBoxTest::MarkCompleteInTheTaskPane, false,
            "\"Mark Complete\" could not be completed because of an internal error."},
        CommandFailureBoxTest::TCase {"DeleteGroupDialog", kDamagedEvent.c_str(),
            &CommandFailureBoxTest::DeleteTheGroupWithItsRecords, false,
            "\"Delete Group\" could not be completed because of an internal error."},
        CommandFailureBoxTest::TCase {"MainMenuMarkComplete", kDamagedTask,
            &CommandFailureBoxTest::MarkCompleteFromTheMainMenu, false,
            "\"Mark Complete\" could not be completed because of an internal error."},
        CommandFailureBoxTest::TCase {"MainMenuLabel", kDamagedTask,
            &CommandFailureBoxTest::LabelFromTheMainMenu, false,
            "\"Label\" could not be completed because of an internal error."},
        CommandFailureBoxTest::TCase {"TaskEditorSaveOnClose", kDamagedTask,
            &CommandFailureBoxTest::SaveOnClosingTheTaskEditor, true,
            "\"Save\" could not be completed because of an internal error."},
        CommandFailureBoxTest::TCase {"CalendarOwningGroups", kDamagedReminder.c_str(),
            &CommandFailureBoxTest::OwningGroupsOnTheCalendar, false,
            "\"Owning Groups\" could not be completed because of an internal error."}),
    [](const ::testing::TestParamInfo<CommandFailureBoxTest::TCase>& info) { return info.param.Name; });

using ReminderFailureBoxTest = RemindersFixture;

// The engine's timer, not the user, meets the damaged row: the next day's load fails.
TEST_F(ReminderFailureBoxTest, ATimerStepThatFailsIsToldInWordsWithTheInternalTextInTheDetails)
{
    // Written straight to the table, so the reminder engine is not told of the change and meets it
    // only when it next loads the row.
    TKoDBFileBase::GetInstance()->Connection()->ExecSQL(
        QStringLiteral("UPDATE T_Event SET C_RemindType = 9 WHERE C_Content = 'Team meeting'"));
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    // One day and a minute further puts the clock on another date, whatever time it showed. The
    // script is set up before that, since the timer may fire as soon as events are processed.
    clock_.Set(clock_.Now().addDays(1).addSecs(60));
    // Waiting keeps the event loop running, so the engine's own timer does the step. The limit is
    // one full timer interval plus the usual bound for a step, and the wait ends as soon as a box
    // is asked.
    ASSERT_TRUE(QTest::qWaitFor(
        [&script] { return !script.Asked().empty(); }, TReminder::TimerInterval + int(kStepBound.count())));

    const TqrPrompt& failure = script.Asked().front();
    EXPECT_EQ(failure.kind, TqrPromptKind::Warning);
    EXPECT_EQ(failure.text.toStdString(), "What the program was doing was stopped by an internal error.");
    EXPECT_TRUE(failure.details.startsWith(QStringLiteral("Assertion failed: ")))
        << failure.details.toStdString();
    // The Reminders window has nothing to show and is hidden: the box is over the window the user is in.
    ASSERT_FALSE(RemindersWindow().isVisible());
    EXPECT_EQ(failure.owner, QApplication::activeWindow());
}

// A task due in the Reminders window is damaged before the user marks it complete there.
TEST_F(ReminderFailureBoxTest, ACommandOfTheRemindersWindowThatFailsIsNamedInTheBoxOverIt)
{
    const TDateTime now = TDateUtils::FromQDateTime(clock_.Now());
    auto task = TDomainObject::Create<TTask>(NullInteger);
    task->SetContent(QStringLiteral("Call the plumber"));
    task->SetRemindType(rmtSpecialTime);
    // A day has 1440 minutes, so the reminder lies one minute back: at 10:00 it is set for 9:59
    // and is due at the next tick.
    task->SetRemindSpecialTime(now - 1.0 / 1440);
    task->Save();
    // Ticks by hand instead of waiting for the timer, which puts the task in the window at once.
    TReminder::GetInstance()->Tick();
    TReminderForm& reminders = RemindersWindow();
    ASSERT_EQ(reminders.EntryCount(), 1);
    QApplication::setActiveWindow(&reminders);
    auto* list = reminders.findChild<QTableView*>(QStringLiteral("lvDueList"));
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    // The damage must come after the tick: the task has to be loaded and listed intact, so that
    // the command fails and not the loading.
    TKoDBFileBase::GetInstance()->Connection()->ExecSQL(
        QStringLiteral("UPDATE T_Task SET C_RemindType = 9, C_NextRemindTime = NULL WHERE C_ID = %1")
            .arg(task->GetID()));

    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    reminders.findChild<QAction*>(QStringLiteral("actMarkAsCompleted"))->trigger();

    ASSERT_EQ(script.Asked().size(), 1U);
    const TqrPrompt& failure = script.Asked().front();
    EXPECT_EQ(
        failure.text.toStdString(), "\"Mark Complete\" could not be completed because of an internal error.");
    EXPECT_TRUE(failure.details.startsWith(QStringLiteral("Assertion failed: ")))
        << failure.details.toStdString();
    // Here the Reminders window is the active one and gave the command, so it owns the box, unlike
    // the timer's failure above, where it was hidden.
    EXPECT_EQ(failure.owner, &reminders);
}

} // namespace
} // namespace morvallin::test
