/*
 * Opens a saved contact's editor on its Activities page and checks the frame that lists the
 * events, tasks and notes linked to that contact. The fixture registers the modules and editors,
 * saves Ann and a weekly series linked to her, and keeps their IDs. Tests save further records
 * first, then take the frame through Frame, which opens the editor and picks the type to list.
 * Actions are triggered as a user would, with the modal question answered by a timer set
 * beforehand, and results are read from the list's model and from records loaded anew.
 */
#include "DataGrid.h"
#include "DataSetModel.h"
#include "EventListFixture.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "Screenshot.h"
#include "TreeListModel.h"
#include "contacts/Contact.h"
#include "contacts/ContactActionsFram.h"
#include "contacts/ContactModule.h"
#include "contacts/EditContactFrm.h"
#include "controls/qrCheckIndicatorDelegate.h"
#include "controls/qrDBTreeList.h"
#include "dialogs/QueryEventKindFrm.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditTaskFrm.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "lists/TaskViewModule.h"
#include "qrDomainNotificationMgr.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// A weekday set has one bit for each day; Monday is bit 1, so the value is 2.
constexpr TWeekDaySet Monday = 1 << 1;

// Ann's contact editor on its Activities page. Today is Tuesday 10 March 2026, 12:00; Ann's weekly
// meeting on Mondays began on 2 February.
class ContactActivitiesTest : public EventListFixture
{
protected:
    // The modules and editors are registered before a record is opened, since EditRecord finds the
    // form by the record's class. Ann is saved before the series, which needs her ID for its link.
    void SetUp() override
    {
        EventListFixture::SetUp();
        RegisterContactModule();
        RegisterEventEditor();
        RegisterTaskEditor();
        RegisterTaskViews();
        auto ann = TDomainObject::Create<TContact>(NullInteger);
        ann->SetFullName(QStringLiteral("Ann"));
        ann->Save();
        ann_ = ann->GetID();
        auto series = SavedWeekly(At(2026, 2, 2, 9), 60, Monday);
        series->SetContent(QStringLiteral("weekly meeting"));
        series->GetContacts().AddContact(ann_, QString());
        series->Save();
        series_ = series->GetID();
    }
    // The editors are freed first and waiting events are run, while their classes are still
    // registered and the base fixture still stands. Only then are the classes taken back and the
    // base torn down.
    void TearDown() override
    {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        QCoreApplication::processEvents();
        TEditInfoBaseForm::UnregisterEditFormClass(TEvent::ClassType());
        TEditInfoBaseForm::UnregisterEditFormClass(TTask::ClassType());
        EventListFixture::TearDown();
    }

    TEditContactForm& OpenEditor()
    {
        auto* editor = dynamic_cast<TEditContactForm*>(
            TEditInfoBaseForm::EditRecord(nullptr, TContact::ClassType(), ann_, NullInteger));
        EXPECT_NE(editor, nullptr);
        editor->resize(900, 600);
        editor->show();
        // The editor focuses its first control once shown; the frame is shown once made.
        QCoreApplication::processEvents();
        // Turning to the page brings in the frame, and the events run afterwards let it be shown
        // before a test looks at it.
        editor->pcMain->setCurrentWidget(editor->tsActions);
        QCoreApplication::processEvents();
        return *editor;
    }
    // Goes through OpenEditor on each call, so a test calls it once and then changes the type with
    // ShowType on the frame it got. The window is made active so that focus and actions work as
    // they do for a user.
    TContactActionsFrame& Frame(TContactActionsType type)
    {
        TContactActionsFrame* frame = OpenEditor().ActionsFrame();
        EXPECT_NE(frame, nullptr);
        frame->ShowType(type);
        QApplication::setActiveWindow(frame->window());
        return *frame;
    }

    // A saved task linked to Ann (or to nobody) under the parent (the null integer for none).
    int SaveTask(const QString& subject, int parentID, bool linked = true)
    {
        // The null integer asks for a new task. Its ID is returned so that it can serve as the
        // parent of a later one; a parent is therefore saved before its subtasks.
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(subject);
        task->SetParentID(parentID);
        if (linked)
            task->GetContacts().AddContact(ann_, QString());
        task->Save();
        return task->GetID();
    }

    // "Subject(child, child)" for the tree's nodes under parent, in display order.
    static QString Outline(const TTreeList& tree, const QModelIndex& parent = {})
    {
        QStringList parts;
        const TTreeListModel& model = *tree.Model();
        const int subject = tree.ColumnByName(QStringLiteral("tlListC_Content"));
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex child = model.index(row, subject, parent);
            // Children hang from column 0 in the model, so the walk goes down through that
            // sibling, not through the subject's cell. A report with one subtask gives
            // "report(draft)".
            const QString below = Outline(tree, child.siblingAtColumn(0));
            parts << child.data().toString()
                    + (below.isEmpty() ? QString() : QStringLiteral("(%1)").arg(below));
        }
        return parts.join(QStringLiteral(", "));
    }

    // Answers the next occurrence-or-series question with one of its choices.
    template <class TForm> static void AnswerQuestion(QRadioButton* TForm::*choice, bool& asked)
    {
        // Must be called before the action that asks. The dialog blocks its caller in a loop of
        // its own, and the timer fires inside that loop, when the dialog is the active modal
        // widget. The flag is held by reference and has to live until then.
        QTimer::singleShot(0, [choice, &asked] {
            auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda; the flag stays false, and the test's own
            // check on it reports that the question was not answered.
            ASSERT_NE(form, nullptr);
            asked = true;
            (form->*choice)->setChecked(true);
            form->btnOK->click();
        });
    }

    // The contact's editor is open too, so the forms are searched by type; null means no event
    // editor has been opened.
    static TEditEventForm* EventEditor()
    {
        for (TEditInfoBaseForm* form : TEditInfoFormRegistry::GetInstance().Forms())
            if (auto* editor = qobject_cast<TEditEventForm*>(form))
                return editor;
        return nullptr;
    }

    int ann_ = 0;
    int series_ = 0;
};

TEST_F(ContactActivitiesTest, OpeningARecurringLinkedEventAsksAndOpensTheOccurrenceTheListShows)
{
    TContactActionsFrame& frame = Frame(TContactActionsType::Events);
    ASSERT_EQ(frame.grdList->Model()->rowCount(), 1);
    ASSERT_TRUE(frame.actEdit->isEnabled());
    bool asked = false;
    AnswerQuestion<TQueryEditEventKindForm>(&TQueryEditEventKindForm::rbEditEventItem, asked);
    frame.actEdit->trigger();
    EXPECT_TRUE(asked);
    const TEditEventForm* editor = EventEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Key().typeId(), QMetaType::Double) << "occurrence mode";
    // Today is Tuesday the 10th and this week's Monday is past, so the row stands for the next
    // one, 16 March at 9:00. The occurrence's start is the key the editor is opened with.
    EXPECT_DOUBLE_EQ(editor->Key().toDouble(), At(2026, 3, 16, 9));
}

TEST_F(ContactActivitiesTest, DeletingOneOccurrenceFromTheFrameKeepsTheSeries)
{
    TContactActionsFrame& frame = Frame(TContactActionsType::Events);
    bool asked = false;
    AnswerQuestion<TQueryDeleteEventKindForm>(&TQueryDeleteEventKindForm::rbDeleteEventItem, asked);
    // Stands ready before the deletion to catch any further prompt; an empty list afterwards shows
    // that the occurrence question was the only one.
    TqrPrompter::TScript script;
    frame.actDelete->trigger();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(script.Asked().empty()) << "no second confirmation";
    // Read from the store, not from the frame: the 16th is marked as deleted, while the 23rd and
    // the series itself remain.
    const auto stored = Reload(series_);
    EXPECT_FALSE(stored->GetDeletedFlag());
    EXPECT_TRUE(stored->IsDeletedOccurrence(At(2026, 3, 16, 9)));
    EXPECT_FALSE(stored->IsDeletedOccurrence(At(2026, 3, 23, 9)));
    EXPECT_EQ(frame.grdList->Model()->rowCount(), 1) << "the series stays listed";
}

TEST_F(ContactActivitiesTest, EventsComeInTheListPagesOrderAndAHeaderClickSortsThemAnew)
{
    auto lunch = SavedSingle(At(2026, 3, 12, 14), At(2026, 3, 12, 15), QStringLiteral("lunch"));
    // The event is already saved when the link is added, so it takes a second save to store the
    // link.
    lunch->GetContacts().AddContact(ann_, QString());
    lunch->Save();
    TContactActionsFrame& frame = Frame(TContactActionsType::Events);
    const TDataSetModel& model = *frame.grdList->Model();
    const int subject = model.ColumnByName(QStringLiteral("grdListMainViewC_Content"));
    ASSERT_GE(subject, 0);
    const auto subjects = [&] {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, subject).data().toString();
        return shown;
    };
    // The series began on 2 February but is placed by the occurrence it shows, 16 March, and so
    // comes after lunch on 12 March.
    EXPECT_EQ(subjects(), QStringList({"lunch", "weekly meeting"})) << "by start";

    TGridHeader& header = *frame.grdList->TableView()->Header();
    // The section's position in the viewport takes scrolling into account. Ten pixels in keeps the
    // click off the edge, where a header resizes its columns.
    const QPoint onSubject(header.sectionViewportPosition(subject) + 10, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, onSubject);
    // Sorted ascending, the two subjects stand just as they did by start, so one click would prove
    // nothing. The second click turns the order round.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, onSubject);
    EXPECT_EQ(subjects(), QStringList({"weekly meeting", "lunch"})) << "by subject, descending";
    // A visit to another type and back must not reset the order the user chose for this one.
    frame.ShowType(TContactActionsType::Notes);
    frame.ShowType(TContactActionsType::Events);
    EXPECT_EQ(subjects(), QStringList({"weekly meeting", "lunch"})) << "the type keeps its order";
}

TEST_F(ContactActivitiesTest, LinkedTasksShowAsALiveTreeWithSubtasksAndTickingOneCompletesIt)
{
    const int report = SaveTask(QStringLiteral("report"), NullInteger);
    const int draft = SaveTask(QStringLiteral("draft"), report);
    // Without a link to Ann this task must stay out of the outline below.
    SaveTask(QStringLiteral("not Ann's"), NullInteger, false);
    TContactActionsFrame& frame = Frame(TContactActionsType::Tasks);
    TqrDBTreeList& tree = *frame.tlList;
    ASSERT_TRUE(tree.isVisible());
    EXPECT_FALSE(frame.grdList->isVisible());
    // The subtask's row has to be open for its box to be clicked.
    tree.expandAll();
    EXPECT_EQ(Outline(tree), QStringLiteral("report(draft)"));
    for (const char* column : {"tlListIcon", "tlListC_CompletedFlag"})
        EXPECT_TRUE(tree.isColumnHidden(tree.ColumnByName(QLatin1String(column)))) << column;

    // Qt gives -1 when no column was set for the tree; max turns that into column 0, so that a
    // valid index is looked up.
    const QModelIndex node = tree.Model()->IndexOfKey(draft, std::max(tree.treePosition(), 0));
    const auto* box = qobject_cast<TqrCheckIndicatorDelegate*>(tree.itemDelegateForIndex(node));
    ASSERT_NE(box, nullptr);
    // The delegate paints the box, so there is no widget to click; it is asked for the box's
    // rectangle within this cell instead.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box->CheckRect(tree, node).center());
    EXPECT_EQ(TDomainObject::Create<TTask>(draft)->GetState(), tsCompleted);
    // The index is looked up again because the tick saves the task, and the model may have changed
    // its rows since.
    EXPECT_TRUE(tree.Model()->IndexOfKey(draft, tree.CheckColumn()).data(Qt::EditRole).toBool());

    // The frame is not told to refresh: saving a linked task must add its row, and saving it
    // without the link must take the row away.
    const int call = SaveTask(QStringLiteral("call back"), NullInteger);
    EXPECT_EQ(Outline(tree), QStringLiteral("report(draft), call back"));
    auto unlinked = TDomainObject::Create<TTask>(call);
    unlinked->GetContacts().RemoveByID(ann_);
    unlinked->Save();
    EXPECT_EQ(Outline(tree), QStringLiteral("report(draft)"));
}

TEST_F(ContactActivitiesTest, TasksShowAsAGridWhenTheDataFileAsksForIt)
{
    SaveTask(QStringLiteral("report"), NullInteger);
    TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    // The option is set before the frame is made to show tasks, since it decides between grid and
    // tree. It is put back right after, before a check could end the test and leave it changed.
    options.ContactActionsTaskGridViewType = gvtTable;
    TContactActionsFrame& frame = Frame(TContactActionsType::Tasks);
    options.ContactActionsTaskGridViewType = gvtTree;
    EXPECT_FALSE(frame.tlList->isVisible());
    EXPECT_TRUE(frame.grdList->isVisible());
    EXPECT_EQ(frame.grdList->Model()->rowCount(), 1);
}

TEST_F(ContactActivitiesTest, ClosingTheEditorLeavesNoObserverOrTreeBehaviourBehind)
{
    SaveTask(QStringLiteral("report"), NullInteger);
    TEditContactForm& editor = OpenEditor();
    TContactActionsFrame& frame = *editor.ActionsFrame();
    frame.ShowType(TContactActionsType::Tasks);
    // Each type has a data set of its own, which goes on observing while another type is shown.
    // After the close these pointers serve only to ask whether they are still registered.
    const IDomainObserver* tasks = frame.Controller()->GetDataSet();
    frame.ShowType(TContactActionsType::Events);
    const IDomainObserver* events = frame.Controller()->GetDataSet();
    TDomainNotificationMgr& notifications = *TDomainNotificationMgr::GetInstance();
    ASSERT_TRUE(notifications.IsObserving(tasks, TTask::ClassType()));
    ASSERT_TRUE(notifications.IsObserving(events, TEvent::ClassType()));

    editor.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(notifications.IsObserving(tasks, TTask::ClassType()));
    EXPECT_FALSE(notifications.IsObserving(events, TEvent::ClassType()));
    // Records saved now reach nothing that has gone.
    SaveTask(QStringLiteral("after"), NullInteger);
    auto series = Reload(series_);
    series->SetContent(QStringLiteral("renamed"));
    // This save would notify a data set left among the observers of events, as the task saved
    // above would one left among those of tasks.
    series->Save();
}

TEST_F(ContactActivitiesTest, ScreenshotOfTheEventsAndTheTaskTree)
{
    const int report = SaveTask(QStringLiteral("quarterly report"), NullInteger);
    SaveTask(QStringLiteral("first draft"), report);
    SaveTask(QStringLiteral("call back about the offer"), NullInteger);
    auto lunch = SavedSingle(At(2026, 3, 12, 14), At(2026, 3, 12, 15), QStringLiteral("lunch with Ann"));
    lunch->GetContacts().AddContact(ann_, QString());
    lunch->Save();
    TContactActionsFrame& frame = Frame(TContactActionsType::Events);
    EXPECT_TRUE(SavedScreenshot(*frame.window(), QStringLiteral("contact-activities-events.png")));
    // The same frame serves both pictures. The tree is expanded so that the draft shows below its
    // report.
    frame.ShowType(TContactActionsType::Tasks);
    frame.tlList->expandAll();
    EXPECT_TRUE(SavedScreenshot(*frame.window(), QStringLiteral("contact-activities-tasks.png")));
}

} // namespace
} // namespace morvallin::test
