/*
 * Checks which tasks the calendar's task pane lists, and how it keeps its layout, last selection
 * and menu. Tests save tasks, set the shared file options, then build the pane, which works from
 * those options, the clock and the range of days its callback returns. Destroying the pane writes
 * its state back to the options, so several tests reset it before they read them or build the next
 * one. The last test shows the same pane inside the whole calendar page.
 */
#include "CalendarPageFixture.h"
#include "CalendarTaskPaneLayout.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "Screenshot.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "controls/qrDBTreeList.h"
#include "events/Task.h"
#include "lists/InfoViewController.h"
#include "lists/TaskViewDataSet.h"
#include "lists/TaskViewModule.h"
#include "page/CalendarFrm.h"
#include "page/CalendarTaskPaneFram.h"
#include "page/KoCalendarUtils.h"
#include "records/GridViewSetting.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace morvallin::test
{
namespace
{

// Ten tasks around Tuesday 10 March 2026, the clock's day; the calendar shows 1 to 7 March.
class CalendarTaskPaneTest : public CalendarPageFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: the task views are registered on top of the record types
        // it has loaded.
        CalendarPageFixture::SetUp();
        RegisterTaskViews();
    }
    void TearDown() override
    {
        // The pane stores its layout and selection as it goes, so it must be destroyed while the
        // file and options of the base fixture still stand.
        pane.reset();
        CalendarPageFixture::TearDown();
    }

    // A saved task, due on the day given (none: no due date), completed on the day given (none: open).
    int Task(const QString& name, std::optional<QDate> due, std::optional<QDate> completed = {})
    {
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(name);
        if (due)
            task->SetEndTime(TDateUtils::FromQDate(*due));
        else
            task->SetEndTimeIsNull(true);
        if (completed) {
            // State and completion time are set together, since the views ask both whether a task
            // is completed and on which day.
            task->SetState(tsCompleted);
            task->SetCompletionTime(TDateUtils::FromQDate(*completed));
        }
        task->Save();
        return task->GetID();
    }

    // Due and completion days are spread so that each filter cuts between them. DoneInWeek, for
    // instance, was due on 20 February and is completed on 12 March, so a view of the coming days
    // can reach it by its completion day alone.
    void TenTasks()
    {
        Task(QStringLiteral("NoDue"), {});
        Task(QStringLiteral("NoDueDone"), {}, QDate(2026, 3, 10));
        Task(QStringLiteral("Overdue"), QDate(2026, 3, 1));
        Task(QStringLiteral("OldDone"), QDate(2026, 3, 1), QDate(2026, 3, 2));
        Task(QStringLiteral("Today"), QDate(2026, 3, 10));
        Task(QStringLiteral("TodayDone"), QDate(2026, 3, 10), QDate(2026, 3, 10));
        Task(QStringLiteral("Week"), QDate(2026, 3, 14));
        Task(QStringLiteral("DoneInWeek"), QDate(2026, 2, 20), QDate(2026, 3, 12));
        Task(QStringLiteral("Month"), QDate(2026, 3, 25));
        Task(QStringLiteral("Later"), QDate(2026, 5, 1));
    }

    void MakePane(int viewType = gvtTable)
    {
        // Set before the pane is built, so that the new pane comes up as the grid or the tree
        // asked for.
        TKoCalendarUtils::FileOptions().CalendarTaskGridViewType = viewType;
        // A pane that still exists is destroyed only after the new one is built. A test that wants
        // the new pane to see what the old one stored must reset it first.
        pane = std::make_unique<TCalendarTaskPaneFrame>(
            nullptr, nullptr, [](TDateTime& first, TDateTime& last) {
                // These selected days end before the clock's day, 10 March, so the tasks of the
                // selected days and the tasks of today give different lists.
                first = Date(2026, 3, 1);
                last = Date(2026, 3, 7);
            });
        pane->resize(250, 300);
        pane->show();
        // Lets the pending show and layout events run, so column widths are final when a test
        // measures them.
        QCoreApplication::processEvents();
    }

    // The listed task names, sorted.
    QStringList Listed() const
    {
        QStringList names;
        // Reads the data set rather than a widget, so it serves grid and tree alike. The walk
        // leaves the data set at its end; a test that needs a current task has to call First
        // again.
        TDataSet& rows = pane->DataSet()->DataSet();
        for (rows.First(); !rows.Eof(); rows.Next())
            names.append(rows.FieldByName(QStringLiteral("C_Content"))->AsString());
        names.sort();
        return names;
    }

    std::unique_ptr<TCalendarTaskPaneFrame> pane;
};

QStringList Names(const char* text)
{
    // Skipping empty parts makes "" an empty list instead of a list with one empty name. Names are
    // split at spaces, so the task names used here must not contain any.
    QStringList names = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    names.sort();
    return names;
}

TEST_F(CalendarTaskPaneTest, EachViewKindAndToggleListsItsTasks)
{
    TenTasks();
    MakePane();
    const char* all = "NoDue NoDueDone Overdue OldDone Today TodayDone Week DoneInWeek Month Later";
    // With the clock at 10 March, seven days reach Week (14 March) but not Month (25 March);
    // thirty days reach Month but not Later (1 May). Turning NoDue off drops NoDueDone from the
    // selected days, yet not from today or the coming days, where its completion on 10 March still
    // counts.
    const struct {
        TCalendarTaskPaneViewKind Kind;
        bool Hide;
        bool NoDue;
        const char* Expected;
    } cases[] {
        {ctpvkAllTasks, false, true, all},
        {ctpvkAllTasks, false, false, "Overdue OldDone Today TodayDone Week DoneInWeek Month Later"},
        {ctpvkAllTasks, true, true, "NoDue Overdue Today Week Month Later"},
        {ctpvkAllTasks, true, false, "Overdue Today Week Month Later"},
        // Today: what is due or was completed today, and what is still open from before.
        {ctpvkTasksOfToday, false, true, "NoDue NoDueDone Overdue Today TodayDone"},
        {ctpvkTasksOfToday, false, false, "NoDueDone Overdue Today TodayDone"},
        {ctpvkTasksOfToday, true, true, "NoDue Overdue Today"},
        {ctpvkTasksOfToday, true, false, "Overdue Today"},
        {ctpvkTasksOfSelectedDays, false, true, "NoDue NoDueDone Overdue OldDone"},
        {ctpvkTasksOfSelectedDays, false, false, "Overdue OldDone"},
        {ctpvkTasksOfSelectedDays, true, true, "NoDue Overdue"},
        {ctpvkTasksOfSelectedDays, true, false, "Overdue"},
        {ctpvkTaskOfNext7Days, false, true, "NoDue NoDueDone Overdue Today TodayDone Week DoneInWeek"},
        {ctpvkTaskOfNext7Days, false, false, "NoDueDone Overdue Today TodayDone Week DoneInWeek"},
        {ctpvkTaskOfNext7Days, true, true, "NoDue Overdue Today Week"},
        {ctpvkTaskOfNext7Days, true, false, "Overdue Today Week"},
        {ctpvkOverdueTasks, false, true, "NoDue Overdue"},
        {ctpvkOverdueTasks, false, false, "Overdue"},
        {ctpvkOverdueTasks, true, true, "NoDue Overdue"},
        {ctpvkOverdueTasks, true, false, "Overdue"},
        {ctpvkCompletedTasksOfSelectedDays, false, true, "NoDueDone OldDone"},
        {ctpvkCompletedTasksOfSelectedDays, false, false, "OldDone"},
        // Completed tasks hidden leave nothing to show.
        {ctpvkCompletedTasksOfSelectedDays, true, true, ""},
        {ctpvkCompletedTasksOfSelectedDays, true, false, ""},
        {ctpvkTaskOfNext30Days, false, true, "NoDue NoDueDone Overdue Today TodayDone Week DoneInWeek Month"},
        {ctpvkTaskOfNext30Days, false, false, "NoDueDone Overdue Today TodayDone Week DoneInWeek Month"},
        {ctpvkTaskOfNext30Days, true, true, "NoDue Overdue Today Week Month"},
        {ctpvkTaskOfNext30Days, true, false, "Overdue Today Week Month"},
    };
    // A reference to the live options, not a copy: the pane sees each change, but lists by it only
    // after RefreshFilter.
    TGeneralFileOptions& options = TKoCalendarUtils::FileOptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " hide " << c.Hide << " no due " << c.NoDue);
        options.CalendarTaskPaneViewKind = c.Kind;
        options.HideCompletedTaskInCalendarTaskPane = c.Hide;
        options.ShowNoEndTimeTaskInCalendarTaskPane = c.NoDue;
        pane->RefreshFilter();
        EXPECT_EQ(Listed(), Names(c.Expected));
    }
}

TEST_F(CalendarTaskPaneTest, ANewFileStoresThePanesDefaultLayoutAndThePaneKeepsItsLayout)
{
    // Compared before any pane exists, because a pane writes its own layout when it is destroyed
    // and would replace what the new file holds.
    EXPECT_EQ(TFileOptions::GetInstance()->GetCalendarTaskPaneGridLayout(),
        TCalendarTaskPaneFrame::GetDefaultGridLayout());
    Task(QStringLiteral("A task with a long name"), QDate(2026, 3, 10));
    MakePane();
    // The task column takes the width the check column leaves.
    const TDataGrid& grid = *pane->grdList;
    const int completed = grid.Model()->ColumnByName(QStringLiteral("grdListMainViewC_CompletedFlag"));
    const int content = grid.Model()->ColumnByName(QStringLiteral("grdListMainViewC_Content"));
    EXPECT_GE(grid.ColumnWidth(completed), 22);
    EXPECT_LT(grid.ColumnWidth(completed), 40);
    // The pane is 250 wide, so a check column under 40 leaves more than 210 for the rest; asking
    // for 150 leaves slack for borders and a scroll bar.
    EXPECT_GT(grid.ColumnWidth(content), 150);
    // Kept now because the grid is gone after the reset, and the stored width is compared with it
    // below.
    const int completedWidth = grid.ColumnWidth(completed);
    pane.reset();
    // What the pane wrote reads back as its columns, the task column stretching.
    TGridViewSetting stored(QString(), TFileOptions::GetInstance()->GetCalendarTaskPaneGridLayout());
    EXPECT_EQ(stored.StretchColumnName(), TCalendarTaskPaneLayout::StretchColumnName());
    // An assertion that ends the test, as the next line uses the column found.
    ASSERT_NE(stored.FindColumn(QStringLiteral("grdListMainViewC_CompletedFlag")), nullptr);
    EXPECT_EQ(stored.FindColumn(QStringLiteral("grdListMainViewC_CompletedFlag"))->Width, completedWidth);
}

TEST_F(CalendarTaskPaneTest, TheTreeStartsAtTheLastSelectedTaskOrAtTheFirstWhenItIsGone)
{
    TKoCalendarUtils::FileOptions().CalendarTaskPaneViewKind = ctpvkAllTasks;
    const int first = Task(QStringLiteral("First"), {});
    const int second = Task(QStringLiteral("Second"), {});
    MakePane(gvtTree);
    ASSERT_TRUE(pane->ShowsTree());
    // The second task is chosen because the first is also the fallback; focusing the first could
    // not show that the selection was remembered.
    pane->tlList->FocusKey(second);
    // Destroying the pane is what stores the focused task's ID, so the option is read only
    // afterwards.
    pane.reset();
    EXPECT_EQ(TKoCalendarUtils::FileOptions().CalendarTaskPaneLastSelectedRecordID, second);
    MakePane(gvtTree);
    EXPECT_EQ(pane->tlList->FocusedKey().toInt(), second);
    pane.reset();
    // The options still name this task after it is deleted, so the next pane finds no row for the
    // ID and starts at the first task.
    TDomainObject::Create<TTask>(second, true)->Delete();
    MakePane(gvtTree);
    EXPECT_EQ(pane->tlList->FocusedKey().toInt(), first);
}

TEST_F(CalendarTaskPaneTest, MarkCompleteCompletesTheSelectedTaskOnce)
{
    TKoCalendarUtils::FileOptions().CalendarTaskPaneViewKind = ctpvkAllTasks;
    const int id = Task(QStringLiteral("Open"), QDate(2026, 3, 10));
    MakePane();
    // The action works on the selection, so the only task is made current and then selected before
    // it is triggered.
    pane->DataSet()->DataSet().First();
    pane->Controller().SelectFocused();
    pane->actMarkAsCompleted->trigger();
    EXPECT_EQ(TDomainObject::Create<TTask>(id)->GetState(), tsCompleted);
    const TDateTime completedAt = TDomainObject::Create<TTask>(id)->GetCompletionTime();
    // The clock moves to the next day so that a second completion would leave a different time.
    // With the clock unmoved, the comparison below would pass even if the time were written again.
    clock_.Set(QDateTime(QDate(2026, 3, 11), QTime(9, 0)));
    // Completing it again changes nothing.
    pane->actMarkAsCompleted->trigger();
    EXPECT_EQ(TDomainObject::Create<TTask>(id)->GetCompletionTime(), completedAt);
}

TEST_F(CalendarTaskPaneTest, ThePopupMenuMovesADisabledEditDownAndTicksTheView)
{
    TKoCalendarUtils::FileOptions().CalendarTaskPaneViewKind = ctpvkOverdueTasks;
    Task(QStringLiteral("Overdue"), QDate(2026, 3, 1));
    MakePane();
    // Gives the first four menu entries in order, with "|" for a separator, so one string
    // comparison covers both order and grouping.
    const auto texts = [this] {
        QStringList names;
        for (const QAction* action : pane->pmList->actions())
            names.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
        return names.mid(0, 4).join(QLatin1Char(' '));
    };
    // Sends the table's own signal, so the menu is prepared as for a right click but without a
    // mouse event. Hiding it leaves its actions in place for the checks that follow.
    const auto openMenu = [this] {
        QWidget* table = pane->grdList->findChild<QWidget*>(QStringLiteral("grdListMainView"));
        emit table->customContextMenuRequested(QPoint(5, 5));
        pane->pmList->hide();
    };
    pane->DataSet()->DataSet().First();
    pane->Controller().SelectFocused();
    openMenu();
    EXPECT_EQ(texts(), QStringLiteral("actEdit actInsert actDelete |"));
    EXPECT_TRUE(pane->actMarkAsCompleted->isEnabled());
    // Every view action is checked, so a tick left on another view fails as well as a missing one.
    for (const QAction* action : std::as_const(pane->viewActions))
        EXPECT_EQ(action->isChecked(), action->objectName() == QStringLiteral("actViewOverdue"))
            << action->objectName().toStdString();

    // The only task is open, so this view lists nothing and no task is left to edit. That is the
    // case in which Edit moves below Insert.
    TKoCalendarUtils::FileOptions().CalendarTaskPaneViewKind = ctpvkCompletedTasksOfSelectedDays;
    pane->RefreshFilter();
    openMenu();
    EXPECT_EQ(texts(), QStringLiteral("actInsert actEdit actDelete |"));
    EXPECT_FALSE(pane->actEdit->isEnabled());
    EXPECT_FALSE(pane->actInsertChild->isEnabled());
}

// The calendar page with its pane as a grid and as a tree, saved under /tmp/calendar.
TEST_F(CalendarTaskPaneTest, TheCalendarPageShowsThePaneBesideTheNavigator)
{
    TenTasks();
    TKoCalendarUtils::FileOptions().CalendarTaskPaneViewKind = ctpvkAllTasks;
    for (const auto& [type, name] : {std::pair {gvtTable, "grid"}, {gvtTree, "tree"}}) {
        TKoCalendarUtils::FileOptions().CalendarTaskGridViewType = type;
        // Built anew in each round, after the view type is set, so the page's pane starts in that
        // type.
        TCalendarForm page;
        page.resize(1100, 700);
        page.show();
        QCoreApplication::processEvents();
        ASSERT_NE(page.TaskPane(), nullptr);
        EXPECT_TRUE(page.TaskPane()->isVisible());
        EXPECT_EQ(page.TaskPane()->ShowsTree(), type == gvtTree);
        // All ten tasks appear only while completed tasks and tasks without a due date are shown,
        // so this relies on the options a new file starts with.
        EXPECT_EQ(page.GetTaskPaneDataSet()->DataSet().RecordCount(), 10);
        EXPECT_TRUE(
            SavedScreenshot(page, QStringLiteral("calendar/taskpane-%1.png").arg(QLatin1String(name))));
    }
}

} // namespace
} // namespace morvallin::test
