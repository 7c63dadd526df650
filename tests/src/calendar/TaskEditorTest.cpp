/*
 * Drives the task editor form through its real widgets and checks what reaches the task behind it
 * and the stored record. SavedTask writes a record and hands back its ID, Open loads that ID into
 * a form, and NewEditor starts with an unsaved task. The tests then click, type and pick, read the
 * result live from editor->Task(), and after Save compare it with a fresh object from ReloadTask.
 * Expected dates and due texts count from Today, so they hold only while the fixture's clock
 * agrees with it.
 */
#include "CalendarPageFixture.h"
#include "EditorInput.h"
#include "Screenshot.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "details/InfoDetailsFram.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditTaskFrm.h"
#include "editors/RecurrenceSettingFram.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"
#include "forms/qrFormTranslator.h"
#include "qrMultiLang.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// The fixture's clock stands at Tuesday 10 March 2026 12:00.
const TDateTime Today = Date(2026, 3, 10);

class TaskEditorTest : public CalendarPageFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first; the editor is registered on top of it, and TearDown
        // undoes this in reverse.
        CalendarPageFixture::SetUp();
        RegisterTaskEditor();
    }
    void TearDown() override
    {
        // Forms still open are freed and their pending events run while the task classes are
        // registered; unregistering first would leave live forms of a class the registry no longer
        // knows.
        TEditInfoFormRegistry::GetInstance().FreeAll();
        QCoreApplication::processEvents();
        TEditInfoBaseForm::UnregisterEditFormClass(TTask::ClassType());
        TInfoDetailsFrame::UnregisterDetailsFrameClass(TTask::ClassType());
        CalendarPageFixture::TearDown();
    }

    // A saved task; a null date leaves the date out; a daily one recurs every day from its start (or
    // due date) on.
    static int SavedTask(TDateTime start, TDateTime due, TRemindType remindType, bool daily = false)
    {
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(QStringLiteral("Water the plants"));
        // The start date is passed on as it comes, null included, while a null due date is not
        // passed at all.
        task->SetStartTime(start);
        if (!TDateUtils::IsNullDate(due))
            task->SetEndTime(due);
        task->SetRemindType(remindType);
        if (daily) {
            // A reference, so the settings below go straight into the task's own rule and are
            // stored by the Save that follows.
            TEventTaskRecurrence& rule = task->GetRecurrenceInfo();
            rule.SetRecurrenceType(rtDaily);
            rule.SetFrequency(1);
            rule.SetDailySubPattern(0);
            rule.SetCalendarID(kGregorianCalendarID);
            rule.SetRangeType(rrtNoEnd);
            // With a null start and a due date of 12 March the rule starts on 12 March. A daily
            // task therefore needs at least one of the two dates.
            rule.SetRangeStartDate(TDateUtils::IsNullDate(start) ? due : start);
        }
        task->Save();
        return task->GetID();
    }
    // Builds a separate object from the ID, so a test compares with what was stored and not with
    // the object the editor still holds.
    static TDomainPtr<TTask> ReloadTask(int id) { return TDomainObject::Create<TTask>(id, false); }

    // Returns nullptr, with a failure recorded, when the form is not a task editor. EXPECT is used
    // because ASSERT cannot return from a function with a result, so each caller has to assert on
    // the pointer itself.
    static TEditTaskForm* Open(int id)
    {
        auto* form = qobject_cast<TEditTaskForm*>(
            TEditInfoBaseForm::EditRecord(nullptr, TTask::ClassType(), id, NullInteger));
        EXPECT_NE(form, nullptr);
        if (form != nullptr)
            form->resize(700, 600);
        return form;
    }

    // The preset is run on the new record, which lets a test fill in fields before the user would
    // touch the form; left out, it is an empty handler. The result can be nullptr just as with
    // Open.
    static TEditTaskForm* NewEditor(const TEditInfoBaseForm::TNewRecordHandler& preset = {})
    {
        auto* form = qobject_cast<TEditTaskForm*>(
            TEditInfoBaseForm::NewRecord(nullptr, TTask::ClassType(), NullInteger, preset));
        EXPECT_NE(form, nullptr);
        if (form != nullptr)
            form->resize(700, 600);
        return form;
    }

    // Picks the item with the keyboard, as the user does in a closed list.
    static void Pick(QComboBox* combo, int index)
    {
        // A widget gets the keyboard focus only in the active window, so the window is activated
        // before setFocus.
        QApplication::setActiveWindow(combo->window());
        combo->setFocus();
        // Home gives a known starting point whatever was chosen before; index 2 then takes two
        // Down keys. Callers that pass a task state as the index rely on the list being in the
        // order of the state values.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }

    static int RemindKindShown(const TEditTaskForm& editor)
    {
        // Reads the item's data and not its text, so the answer does not depend on the language or
        // on the order of the list. With no item chosen it is 0.
        return editor.cbRemindBeforeKind->currentData().toInt();
    }
};

TEST_F(TaskEditorTest, ANewTaskRemindsBeforeItsDueDateOnceTheReminderIsOn)
{
    TEditTaskForm* editor = NewEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("Task")));
    EXPECT_FALSE(editor->cbRemindFlag->isChecked());
    EXPECT_FALSE(editor->cbRemindBeforeKind->isEnabled());
    // The disabled list already shows the kind that the reminder takes when it is switched on
    // below.
    EXPECT_EQ(editor->cbRemindBeforeKind->currentText(), QStringLiteral("before due date"));
    EXPECT_FALSE(editor->actToolsSkipOneOccurence->isEnabled());
    // isVisibleTo asks whether the panel would show together with the editor, so the check does
    // not need the window on screen.
    EXPECT_FALSE(editor->pnlDueInfo->isVisibleTo(editor));
    EXPECT_FALSE(editor->pnlRecurrenceInfo->isVisibleTo(editor));

    Click(editor->cbRemindFlag);
    EXPECT_TRUE(editor->cbRemindBeforeKind->isEnabled());
    EXPECT_EQ(editor->Task()->GetRemindType(), rmtBeforeEnd);
    // The amount counts days here: the x is dropped, and the 2 that remains gives 2 * 1440 = 2880
    // minutes.
    TypeInto(editor->cbRemindBeforeTimeAmount->lineEdit(), QStringLiteral("2x"));
    EXPECT_EQ(editor->Task()->GetRemindBeforeMinutes(), 2 * 1440) << "the amount takes digits only";
    // The second click switches the reminder off again, which must reset the kind in the task and
    // not just disable the controls.
    Click(editor->cbRemindFlag);
    EXPECT_EQ(editor->Task()->GetRemindType(), rmtNone);
    EXPECT_FALSE(editor->actRemindSoundFile->isEnabled());
}

TEST_F(TaskEditorTest, ClearingADateMovesTheReminderToTheOtherDate)
{
    // Each row gives the reminder's kind, the date to clear and the kind expected afterwards. The
    // kind changes just when the date it counts from is the one cleared; the last two rows clear
    // the other date and expect no change.
    const struct {
        const char* name;
        TRemindType kind;
        bool clearStart;
        TRemindType after;
    } cases[] = {
        {"start cleared, before start", rmtBeforeStart, true, rmtBeforeEnd},
        {"due cleared, before due", rmtBeforeEnd, false, rmtBeforeStart},
        {"start cleared, before due", rmtBeforeEnd, true, rmtBeforeEnd},
        {"due cleared, before start", rmtBeforeStart, false, rmtBeforeStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both dates are set, so one of them is left for the reminder to count from after the
        // clearing.
        const int id = SavedTask(Date(2026, 3, 12), Date(2026, 3, 14), c.kind);
        TEditTaskForm* editor = Open(id);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(RemindKindShown(*editor), c.kind);
        QTest::mouseClick(
            (c.clearStart ? editor->edtStartDate : editor->edtEndDate)->ClearButton(), Qt::LeftButton);
        // The task, the list and the stored record are compared one after the other, as the list
        // could be refilled without the task following, or the other way round.
        EXPECT_EQ(editor->Task()->GetRemindType(), c.after);
        EXPECT_EQ(RemindKindShown(*editor), c.after);
        Save(*editor);
        EXPECT_EQ(ReloadTask(id)->GetRemindType(), c.after);
        // Frees the form before the next row opens its own, without asking about changes.
        editor->FreeWithoutQuery();
    }
}

TEST_F(TaskEditorTest, TheDuePanelTellsHowFarAwayTheDueDateIs)
{
    // Days are counted from Today, 10 March: 3 sets the due date to 13 March, and -3 sets it to 7
    // March, which reads "Overdue by 3 days."
    const struct {
        int days;
        const char* text;
    } cases[] = {
        {3, "Due in 3 days."},
        {2, "Due in 2 days."},
        {1, "Due tomorrow."},
        {0, "Due today."},
        {-1, "Due yesterday."},
        {-3, "Overdue by 3 days."},
    };
    // Opened without a due date, so the panel and its separator start hidden and the first case
    // has to bring them up.
    TEditTaskForm* editor = Open(SavedTask(NullDate, NullDate, rmtNone));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->pnlDueInfo->isVisibleTo(editor));
    EXPECT_FALSE(editor->sepInfo->isVisibleTo(editor));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // One editor serves all cases, so the text has to follow each change of the date and not
        // just the loading of a task.
        editor->edtEndDate->SetDateValue(Today + c.days);
        EXPECT_TRUE(editor->pnlDueInfo->isVisibleTo(editor));
        EXPECT_TRUE(editor->sepInfo->isVisibleTo(editor));
        EXPECT_EQ(editor->lblDueInfo->text(), QLatin1String(c.text));
    }
    // Checked after the loop, while the last case still has the task overdue by 3 days.
    EXPECT_TRUE(editor->lblDueInfo->font().bold());
}

// A number typed into a combo of numbers is taken as typed, not completed from the list.
TEST_F(TaskEditorTest, ATypedCompletionIsTakenAsTyped)
{
    TEditTaskForm* editor = Open(SavedTask(Today, Today + 2, rmtNone));
    ASSERT_NE(editor, nullptr);
    editor->show();
    // A 1 is also the beginning of longer numbers such as 100, so a completing combo would add
    // digits to it. Both the text and the task have to stay at 1.
    TypeInto(editor->cbCompletionPercent->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(editor->cbCompletionPercent->currentText(), QStringLiteral("1"));
    EXPECT_EQ(editor->Task()->GetCompletionPercent(), 1);
}

TEST_F(TaskEditorTest, StateAndCompletionFollowEachOther)
{
    TEditTaskForm* editor = Open(SavedTask(Today, Today + 2, rmtNone));
    ASSERT_NE(editor, nullptr);
    // A reference to the editor's own task, so each check below sees the latest change without a
    // save.
    TTask& task = *editor->Task();
    QLineEdit* percent = editor->cbCompletionPercent->lineEdit();

    // Typing the percentage drives the state: 100 completes the task and stamps its completion
    // time.
    TypeInto(percent, QStringLiteral("100"));
    EXPECT_EQ(task.GetState(), tsCompleted);
    EXPECT_EQ(editor->cbState->currentData().toInt(), tsCompleted);
    EXPECT_FALSE(TDateUtils::IsNullDate(task.GetCompletionTime()));

    TypeInto(percent, QStringLiteral("25"));
    EXPECT_EQ(task.GetState(), tsInProgress) << "a typed text that is one of the list's items counts too";
    EXPECT_EQ(task.GetCompletionPercent(), 25);

    // From here the state drives the percentage. The state value doubles as the position in the
    // list, see Pick.
    Pick(editor->cbState, tsNotStarted);
    EXPECT_EQ(task.GetCompletionPercent(), 0);
    EXPECT_EQ(percent->text(), QStringLiteral("0"));

    Pick(editor->cbState, tsCompleted);
    EXPECT_EQ(task.GetCompletionPercent(), 100);
    EXPECT_EQ(percent->text(), QStringLiteral("100"));

    // Awaiting leaves the 100 from the step before in place but takes the completion time away, so
    // a task at 100 percent need not be a completed one.
    Pick(editor->cbState, tsAwaiting);
    EXPECT_EQ(task.GetCompletionPercent(), 100) << "only not started and completed set the percentage";
    EXPECT_TRUE(TDateUtils::IsNullDate(task.GetCompletionTime()));

    // The mask lets no more than 100 in.
    TypeInto(percent, QStringLiteral("250"));
    // The digits 2 and 5 go in; the final 0 would make 250 and is refused, which leaves 25.
    EXPECT_EQ(task.GetCompletionPercent(), 25);
}

TEST_F(TaskEditorTest, ARuleOnCompletionIsSavedAndReadBackAndGivesADueDate)
{
    // The record arrives as the base type. The cast to a reference throws if it is not a task, so
    // a wrong record cannot pass unnoticed.
    TEditTaskForm* editor = NewEditor([](TInfoObject& record) {
        dynamic_cast<TTask&>(record).SetContent(QStringLiteral("Change the filter"));
    });
    ASSERT_NE(editor, nullptr);
    // The isVisible checks below need the window on screen, since a child of a hidden window never
    // counts as visible.
    editor->show();
    editor->pcMain->setCurrentWidget(editor->tsRecurrence);
    Click(editor->cbRecurrenceFlag);
    // The frame is asked for after the recurrence box is clicked; the pointer is checked before it
    // is bound to a reference.
    ASSERT_NE(editor->ExistingRecurrenceFrame(), nullptr);
    TRecurrenceSettingFrame& frame = *editor->ExistingRecurrenceFrame();
    EXPECT_TRUE(frame.isVisible());
    ASSERT_TRUE(frame.rbOnCompletionTime->isVisible());
    Click(frame.rbOnCompletionTime);
    // Chosen by the unit's value, so the test does not depend on where weeks stand in the list.
    frame.cbOnCompletionTimePattern->setCurrentIndex(
        frame.cbOnCompletionTimePattern->findData(TEventTaskUtils::tuWeeks));
    TypeInto(frame.edtOnCompletionTimeFrequency, QStringLiteral("3"));
    // Going back to the general page brings the rule entered in the frame into the summary panel
    // there.
    editor->pcMain->setCurrentWidget(editor->tsGeneral);
    EXPECT_TRUE(editor->pnlRecurrenceInfo->isVisibleTo(editor));
    Save(*editor);
    // Read after the save, because the task was a new record until then.
    const int id = editor->Record()->GetID();
    EXPECT_TRUE(editor->actToolsSkipOneOccurence->isEnabled());

    const auto stored = ReloadTask(id);
    EXPECT_TRUE(stored->GetRecurrenceOnCompletionTime());
    // Completion plus 3 weeks is stored as an ordinary weekly rule of frequency 3, with a separate
    // flag saying that it counts from completion.
    EXPECT_EQ(stored->GetRecurrenceType(), rtWeekly);
    EXPECT_EQ(stored->GetRecurrenceInfo().GetFrequency(), 3);
    EXPECT_TRUE(TDateUtils::IsNullDate(stored->GetStartTime()));
    EXPECT_DOUBLE_EQ(stored->GetEndTime(), Today) << "a series without dates is due on the rule's start";
    editor->FreeWithoutQuery();

    // Opened from the store in a new form, so the controls can have their values from nowhere but
    // the saved rule.
    TEditTaskForm* reopened = Open(id);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->cbRecurrenceFlag->isChecked());
    EXPECT_EQ(reopened->lblRecurrenceInfoTitle->text(), QStringLiteral("Recurrence:"));
    EXPECT_TRUE(reopened->lblRecurrenceInfo->text().startsWith(QStringLiteral("Due ")))
        << reopened->lblRecurrenceInfo->text().toStdString();
    ASSERT_NE(reopened->ExistingRecurrenceFrame(), nullptr);
    EXPECT_TRUE(reopened->ExistingRecurrenceFrame()->rbOnCompletionTime->isChecked());
    EXPECT_EQ(reopened->ExistingRecurrenceFrame()->edtOnCompletionTimeFrequency->text(), QStringLiteral("3"));
    // Filling the controls from the stored rule must not count as an edit, or closing an untouched
    // task would ask to save it.
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(TaskEditorTest, SkipOneOccurrenceMovesTheTaskToItsNextOccurrence)
{
    // The counterpart without a rule: it has a due date, but there is no next occurrence to move
    // to.
    const int single = SavedTask(NullDate, Date(2026, 3, 12), rmtNone);
    TEditTaskForm* plain = Open(single);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->actToolsSkipOneOccurence->isEnabled()) << "a task without recurrence";
    plain->FreeWithoutQuery();

    const int daily = SavedTask(NullDate, Date(2026, 3, 12), rmtNone, true);
    TEditTaskForm* editor = Open(daily);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->lblRecurrenceInfo->text().startsWith(QStringLiteral("Due ")));
    ASSERT_TRUE(editor->actToolsSkipOneOccurence->isEnabled());
    editor->actToolsSkipOneOccurence->trigger();
    // The rule runs daily from 12 March, so skipping one occurrence gives 13 March, which is 3
    // days after the clock's 10 March.
    EXPECT_DOUBLE_EQ(editor->edtEndDate->DateValue(), Date(2026, 3, 13));
    EXPECT_EQ(editor->lblDueInfo->text(), QStringLiteral("Due in 3 days."));
    // The skip changes the editor's task alone; the record follows with the Save below.
    EXPECT_TRUE(editor->IsModified());
    Save(*editor);
    const auto stored = ReloadTask(daily);
    EXPECT_DOUBLE_EQ(stored->GetEndTime(), Date(2026, 3, 13));
    // Skipping moves the dates and keeps the series, so the stored task still has its rule.
    EXPECT_TRUE(stored->IsRecurring());
}

TEST_F(TaskEditorTest, ValidationErrorsAreShownAtTheirControls)
{
    TEditTaskForm* editor = Open(SavedTask(Date(2026, 3, 12), Date(2026, 3, 14), rmtNone));
    ASSERT_NE(editor, nullptr);
    editor->show();
    // Needed for the focus check further down: without an active window the application has no
    // focus widget.
    QApplication::setActiveWindow(editor);
    // 20 March lies after the due date of 14 March, which makes the task invalid.
    editor->edtStartDate->SetDateValue(Date(2026, 3, 20));
    {
        // The answer is queued before the action that raises the message. The block ends this
        // script before the second one below is made.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        editor->actFileSave->trigger();
        ASSERT_EQ(script.Asked().size(), 1U);
        EXPECT_EQ(
            script.Asked().front().text, QStringLiteral("The start time cannot be later than the end time."));
    }
    QWidget* focused = QApplication::focusWidget();
    // The date control may pass the focus on to a part inside it, so a focused child counts as
    // well.
    EXPECT_TRUE(focused == editor->edtStartDate || editor->edtStartDate->isAncestorOf(focused));
    EXPECT_TRUE(editor->IsModified()) << "nothing was saved";

    // Puts a valid start back, so the message expected next can come from the rule alone.
    editor->edtStartDate->SetDateValue(Date(2026, 3, 12));
    editor->pcMain->setCurrentWidget(editor->tsRecurrence);
    Click(editor->cbRecurrenceFlag);
    ASSERT_NE(editor->ExistingRecurrenceFrame(), nullptr);
    TRecurrenceSettingFrame& frame = *editor->ExistingRecurrenceFrame();
    Click(frame.rbDaily);
    TypeInto(frame.edtDailyFrequency, QStringLiteral("x"));
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    // Leaving the page checks the rule: the frequency "x" is no number, so the message comes up
    // and the page change is undone.
    editor->pcMain->setCurrentWidget(editor->tsGeneral);
    EXPECT_EQ(script.Asked().size(), 1U);
    EXPECT_EQ(editor->pcMain->currentWidget(), editor->tsRecurrence) << "an invalid rule keeps the page";
}

TEST_F(TaskEditorTest, ALanguageFileCanPutTheRemindKindFirst)
{
    TEditTaskForm* editor = Open(SavedTask(Date(2026, 3, 12), Date(2026, 3, 14), rmtBeforeEnd));
    ASSERT_NE(editor, nullptr);
    editor->show();
    // Layout changes are carried out with the pending events, so these are run before the
    // positions are compared.
    const auto kindLeads = [editor] {
        QCoreApplication::processEvents();
        return editor->cbRemindBeforeKind->x() < editor->cbRemindBeforeTimeAmount->x();
    };
    EXPECT_FALSE(kindLeads());
    const TempDir languages;
    // The file starts with the UTF-8 byte order mark. TaskReminderCtrlsOrder=1 is the entry that
    // puts the kind in front of the amount.
    writeFileBytes(languages.file(QStringLiteral("Test.lng")),
        "\xEF\xBB\xBF[General]\nLanguageName=Test\nTaskReminderCtrlsOrder=1\n");
    // Windows are told of a switch through the form translator, as in the program.
    TqrFormTranslator::GetInstance();
    TqrMultiLang* multiLang = TqrMultiLang::GetInstance();
    // Both folders are set before the switch, since the language is then asked for by file name
    // alone.
    multiLang->SetLanguageFolder(languages.path());
    multiLang->SetUserChoiceFolder(languages.path());
    multiLang->SetLanguage(QStringLiteral("Test.lng"));
    // The results are kept in variables while the test language is on, and checked after the
    // shared language object is back to English and its folders are reset, so that later tests do
    // not inherit them.
    const bool switched = kindLeads();
    const bool modified = editor->IsModified();
    const int kind = RemindKindShown(*editor);
    multiLang->SetLanguage(QStringLiteral("English.lng"));
    multiLang->SetLanguageFolder(QString());
    multiLang->SetUserChoiceFolder(QString());
    EXPECT_TRUE(switched);
    EXPECT_FALSE(modified) << "refilling the lists is no change";
    EXPECT_EQ(kind, rmtBeforeEnd);
    // The controls have to return to their first order too, not just leave it.
    EXPECT_FALSE(kindLeads());
}

TEST_F(TaskEditorTest, EveryPageLooksRight)
{
    TEditTaskForm* created = NewEditor();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(SavedScreenshot(*created, QStringLiteral("taskeditor/new-general.png")));
    created->FreeWithoutQuery();

    // Starts on 11 March, the day after the clock's date, and has a start date, a rule and a
    // reminder, so the pages have something to show.
    TEditTaskForm* recurring = Open(SavedTask(Date(2026, 3, 11), Date(2026, 3, 13), rmtBeforeStart, true));
    ASSERT_NE(recurring, nullptr);
    // The names stand in the order of the editor's tabs, as the loop uses the index for both; a
    // moved or added tab needs a change here.
    const char* pages[] = {"general", "attachments", "recurrence", "comment"};
    for (int page = 0; page < 4; ++page) {
        recurring->pcMain->setCurrentIndex(page);
        EXPECT_TRUE(SavedScreenshot(
            *recurring, QStringLiteral("taskeditor/recurring-%1.png").arg(QLatin1String(pages[page]))));
    }
    // With a start date the summary begins with the start; the tasks with a due date alone in the
    // tests above begin with "Due ".
    EXPECT_TRUE(recurring->lblRecurrenceInfo->text().startsWith(QStringLiteral("Starts ")));
    recurring->FreeWithoutQuery();

    TEditTaskForm* completed = Open(SavedTask(Date(2026, 3, 1), Date(2026, 3, 5), rmtNone));
    ASSERT_NE(completed, nullptr);
    // The task was due on 5 March, before today, so the picture shows a late task that has been
    // completed.
    TypeInto(completed->cbCompletionPercent->lineEdit(), QStringLiteral("100"));
    Save(*completed);
    EXPECT_TRUE(SavedScreenshot(*completed, QStringLiteral("taskeditor/completed-general.png")));
}

} // namespace
} // namespace morvallin::test
