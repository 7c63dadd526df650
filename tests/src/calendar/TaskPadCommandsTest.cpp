/*
 * Triggers the task pane's commands in a running main window and checks their effect in three
 * places: the file options, the rows the pane lists and the state of the actions. SetUp registers
 * the calendar parts, starts the window and goes to the calendar page. Commands take effect as
 * soon as they are triggered, but check marks and page-dependent visibility are read after
 * MenusOpen has refreshed them. Options that can be on or off are read first and compared with
 * their opposite, so the tests do not depend on the defaults.
 */
#include "page/TaskPadCommands.h"

#include "CalendarFixture.h"
#include "Clock.h"
#include "GeneralFileOptions.h"
#include "MainFormFixture.h"
#include "Screenshot.h"
#include "controls/qrDBTreeList.h"
#include "events/Task.h"
#include "lists/TaskViewDataSet.h"
#include "lists/TaskViewModule.h"
#include "main/ActionVisibility.h"
#include "main/MainActions.h"
#include "main/ProgramModules.h"
#include "page/CalendarCommands.h"
#include "page/CalendarFrm.h"
#include "page/CalendarTaskPaneFram.h"
#include "page/CalendarsNavigatorFram.h"
#include "page/KoCalendarUtils.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// The main window as the program starts it, showing the calendar page with its task pane.
class TaskPadCommandsTest : public MainFormFixture
{
protected:
    // Runs once after the last test of the suite, so the program modules are shared by its tests.
    static void TearDownTestSuite() { StopProgramModules(); }

    void SetUp() override
    {
        // Navigators, commands and views are registered before Start, so the window finds them as
        // it is built.
        RegisterCalendarNavigators();
        RegisterCalendarCommands();
        RegisterTaskPadCommands();
        RegisterTaskViews();
        Start();
        ClickPanel(QStringLiteral("pnlCalendars"));
        // Lets the page switch finish, as Page and its task pane are used from the first line of
        // each test.
        QCoreApplication::processEvents();
    }

    QAction* Action(const char* name) const { return window_->Actions().Action(QString::fromLatin1(name)); }
    // Gives nullptr when the current work page is not the calendar, as after a click on another
    // panel.
    TCalendarForm* Page() const { return dynamic_cast<TCalendarForm*>(window_->GetWorkPage()); }
    // Does by hand the refresh the actions need before their state is read: first which ones apply
    // to the page, then their states.
    void MenusOpen() const
    {
        window_->Visibility().UpdateInfoActions();
        window_->Visibility().UpdateActionStates();
    }
    static int SavedTask(const QString& name, TDateTime due)
    {
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(name);
        // No due date is stated outright here, instead of passing the null date to SetEndTime.
        if (TDateUtils::IsNullDate(due))
            task->SetEndTimeIsNull(true);
        else
            task->SetEndTime(due);
        task->Save();
        return task->GetID();
    }
    // Collects the subjects in the order of the pane's own data set, and leaves that data set's
    // cursor behind the last row.
    QStringList Listed() const
    {
        QStringList names;
        TDataSet& rows = Page()->GetTaskPaneDataSet()->DataSet();
        for (rows.First(); !rows.Eof(); rows.Next())
            names.append(rows.FieldByName(QStringLiteral("C_Content"))->AsString());
        return names;
    }

    // A member is built before SetUp runs, so the window already starts at this time.
    SettableClock clock_ {QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
};

TEST_F(TaskPadCommandsTest, TheViewCommandsSwitchThePaneAndCheckTheChosenView)
{
    ASSERT_NE(Page(), nullptr);
    ASSERT_NE(Page()->TaskPane(), nullptr);
    // Seen from 10 March 2026 the three tasks are overdue, without a due date, and due after more
    // than 30 days, so the views can be told apart by them.
    SavedTask(QStringLiteral("Long overdue"), Date(2026, 1, 5));
    SavedTask(QStringLiteral("Some day"), NullDate);
    SavedTask(QStringLiteral("Next year"), Date(2027, 1, 5));
    const std::pair<const char*, TCalendarTaskPaneViewKind> kinds[] {
        {"actViewCalendarTaskPaneViewAll", ctpvkAllTasks},
        {"actViewCalendarTaskPaneViewToday", ctpvkTasksOfToday},
        {"actViewCalendarTaskPaneViewSelectedDays", ctpvkTasksOfSelectedDays},
        {"actViewCalendarTaskPaneViewNext7Days", ctpvkTaskOfNext7Days},
        {"actViewCalendarTaskPaneViewOverdue", ctpvkOverdueTasks},
        {"actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays", ctpvkCompletedTasksOfSelectedDays},
        {"actViewCalendarTaskPaneViewNext30Days", ctpvkTaskOfNext30Days},
    };
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Action(name)->isVisible());
        Action(name)->trigger();
        EXPECT_EQ(TKoCalendarUtils::FileOptions().CalendarTaskPaneViewKind, kind);
        MenusOpen();
        // All seven actions are looked at after each switch: the chosen one must be checked and
        // the six others cleared.
        for (const auto& [other, otherKind] : kinds)
            EXPECT_EQ(Action(other)->isChecked(), otherKind == kind) << other;
    }
    Action("actViewCalendarTaskPaneViewAll")->trigger();
    EXPECT_TRUE(Listed().contains(QStringLiteral("Next year")));
    Action("actViewCalendarTaskPaneViewOverdue")->trigger();
    EXPECT_TRUE(Listed().contains(QStringLiteral("Long overdue")));
    EXPECT_FALSE(Listed().contains(QStringLiteral("Next year")));
    // The task without a due date follows this option even in the overdue view, so its starting
    // value decides what is expected before and after the toggle.
    const bool withNoDueDate = TKoCalendarUtils::FileOptions().ShowNoEndTimeTaskInCalendarTaskPane;
    EXPECT_EQ(Listed().contains(QStringLiteral("Some day")), withNoDueDate);
    Action("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")->trigger();
    EXPECT_EQ(Listed().contains(QStringLiteral("Some day")), !withNoDueDate);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")->isChecked(), !withNoDueDate);

    Action("actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays")->trigger();
    // Read just before the toggle, so the check compares with the value the command really found.
    const bool hidden = TKoCalendarUtils::FileOptions().HideCompletedTaskInCalendarTaskPane;
    Action("actViewCalendarTaskPaneViewHideCompletedTasks")->trigger();
    EXPECT_EQ(TKoCalendarUtils::FileOptions().HideCompletedTaskInCalendarTaskPane, !hidden);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPaneViewHideCompletedTasks")->isChecked(), !hidden);
}

TEST_F(TaskPadCommandsTest, TheTaskPadCommandShowsAndHidesThePaneOnTheCalendarPageOnly)
{
    ASSERT_NE(Page()->TaskPane(), nullptr);
    // The pane made while the window switched pages paints like the rest of it.
    EXPECT_TRUE(Page()->TaskPane()->tlList->updatesEnabled());
    EXPECT_TRUE(SavedScreenshot(*window_, QStringLiteral("calendar/taskpad-window.png")));
    // The pane may start shown or hidden; triggering the command twice has to lead back to that
    // state.
    const bool shown = TKoCalendarUtils::FileOptions().ShowCalendarTaskPane;
    EXPECT_EQ(Page()->TaskPane()->isVisible(), shown);
    Action("actViewCalendarTaskPane")->trigger();
    EXPECT_EQ(Page()->TaskPane()->isVisible(), !shown);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPane")->isChecked(), !shown);
    Action("actViewCalendarTaskPane")->trigger();
    EXPECT_EQ(Page()->TaskPane()->isVisible(), shown);

    // The calendar page is the positive case: without it the checks for hidden actions further
    // down would also pass for actions that never show.
    for (const char* name : {"actViewCalendarTaskPane", "actViewCalendarTaskPaneView",
             "actViewCalendarTaskPaneViewOverdue", "actViewCalendarTaskPaneViewHideCompletedTasks"})
        EXPECT_TRUE(Action(name)->isVisible()) << name;
    ClickPanel(QStringLiteral("pnlNote"));
    // Visibility depends on the current page, so it is refreshed after the switch to the notes and
    // before the actions are read.
    MenusOpen();
    for (const char* name : {"actViewCalendarTaskPane", "actViewCalendarTaskPaneView",
             "actViewCalendarTaskPaneViewOverdue", "actViewCalendarTaskPaneViewHideCompletedTasks"})
        EXPECT_FALSE(Action(name)->isVisible()) << name;
}

} // namespace
} // namespace morvallin::test
