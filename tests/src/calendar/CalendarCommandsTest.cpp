#include "page/CalendarCommands.h"

#include "CalendarFixture.h"
#include "Clock.h"
#include "GeneralFileOptions.h"
#include "MainFormFixture.h"
#include "Screenshot.h"
#include "controls/qrDBTreeList.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "events/Event.h"
#include "events/Task.h"
#include "lists/TaskViewDataSet.h"
#include "lists/TaskViewModule.h"
#include "main/ActionVisibility.h"
#include "main/MainActions.h"
#include "main/MainMenus.h"
#include "main/ProgramModules.h"
#include "page/CalendarFrm.h"
#include "page/CalendarTaskPaneFram.h"
#include "page/CalendarsNavigatorFram.h"
#include "page/KoCalendarUtils.h"
#include "page/TaskPadCommands.h"
#include "qrUtils.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// The main window as the program starts it, with the calendar's navigator and commands registered,
// showing the calendar page.
class CalendarCommandsTest : public MainFormFixture
{
protected:
    // The other tests of the program open their files without the program's modules.
    static void TearDownTestSuite() { StopProgramModules(); }

    void SetUp() override
    {
        RegisterCalendarNavigators();
        RegisterCalendarCommands();
        RegisterTaskPadCommands();
        RegisterTaskViews();
        Start();
        ClickPanel(QStringLiteral("pnlCalendars"));
    }
    void TearDown() override
    {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        QCoreApplication::processEvents();
        TEditInfoBaseForm::UnregisterEditFormClass(TEvent::ClassType());
    }

    QAction* Action(const char* name) const { return window_->Actions().Action(QString::fromLatin1(name)); }
    TCalendarForm* Page() const { return dynamic_cast<TCalendarForm*>(window_->GetWorkPage()); }
    QDate SelectedDay() const { return TDateUtils::ToQDate(Page()->GetSelectionStart()); }
    void MenusOpen() const
    {
        window_->Visibility().UpdateInfoActions();
        window_->Visibility().UpdateActionStates();
    }
    static int SavedTask(const QString& name, TDateTime due)
    {
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(name);
        if (TDateUtils::IsNullDate(due))
            task->SetEndTimeIsNull(true);
        else
            task->SetEndTime(due);
        task->Save();
        return task->GetID();
    }
    QStringList Listed() const
    {
        QStringList names;
        TDataSet& rows = Page()->GetTaskPaneDataSet()->DataSet();
        for (rows.First(); !rows.Eof(); rows.Next())
            names.append(rows.FieldByName(QStringLiteral("C_Content"))->AsString());
        return names;
    }
};

TEST_F(CalendarCommandsTest, TheViewKindsSwitchThePageAndCheckItsKind)
{
    ASSERT_NE(Page(), nullptr);
    const std::pair<const char*, TCalendarViewKind> kinds[] {{"actViewCalendarDay", cvkDay},
        {"actViewCalendarWorkWeek", cvkWorkWeek}, {"actViewCalendarWeek", cvkWeek},
        {"actViewCalendarMonth", cvkMonth}, {"actViewCalendarYear", cvkYear},
        {"actViewCalendarTimeGrid", cvkTimeGrid}};
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Action(name)->isVisible());
        Action(name)->trigger();
        EXPECT_EQ(Page()->ViewKind(), kind);
        MenusOpen();
        for (const auto& [other, otherKind] : kinds)
            EXPECT_EQ(Action(other)->isChecked(), otherKind == kind) << other;
    }
    // A kind the page takes on its own (Go to This Day) moves the check too.
    Page()->actGotoThisDay->trigger();
    MenusOpen();
    EXPECT_TRUE(Action("actViewCalendarDay")->isChecked());
    EXPECT_FALSE(Action("actViewCalendarTimeGrid")->isChecked());
}

TEST_F(CalendarCommandsTest, TodayAndTheStepsMoveTheDateAndOnlyTheStepsOfTheKindAreShown)
{
    const QDate today = Clock::Current().Today();
    Action("actViewCalendarDay")->trigger();
    MenusOpen();
    for (const char* name :
        {"actActionCalendarGotoNextDay", "actActionCalendarGotoNextWeek", "actActionCalendarGotoNextMonth"})
        EXPECT_TRUE(Action(name)->isVisible()) << name;
    Action("actActionCalendarGotoNextDay")->trigger();
    EXPECT_EQ(SelectedDay(), today.addDays(1));
    Action("actActionCalendarGotoPreviousWeek")->trigger();
    EXPECT_EQ(SelectedDay(), today.addDays(-6));
    Action("actActionCalendarGotoNextMonth")->trigger();
    EXPECT_EQ(SelectedDay(), today.addDays(-6).addMonths(1));
    Action("actActionCalendarToday")->trigger();
    EXPECT_EQ(SelectedDay(), today);

    // The month view steps by months only.
    Action("actViewCalendarMonth")->trigger();
    MenusOpen();
    EXPECT_FALSE(Action("actActionCalendarGotoNextDay")->isVisible());
    EXPECT_FALSE(Action("actActionCalendarGotoPreviousWeek")->isVisible());
    EXPECT_TRUE(Action("actActionCalendarGotoNextMonth")->isVisible());
}

TEST_F(CalendarCommandsTest, NewEventOpensTheEventEditorAndNewTaskWaitsForAnEditorOfTasks)
{
    RegisterEventEditor();
    window_->UpdateActionVisibility();
    ASSERT_TRUE(Action("actCalendarViewActionNewEvent")->isVisible());
    EXPECT_FALSE(Action("actCalendarViewActionNewTask")->isVisible());

    Action("actCalendarViewActionNewEvent")->trigger();
    TEditEventForm* editor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TEditEventForm*>(widget))
            editor = form;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsNewRecord());
}

TEST_F(CalendarCommandsTest, TheCalendarCommandsAreHiddenOnOtherPages)
{
    const char* names[] {"actActionCalendarToday", "actActionCalendarGotoDate",
        "actActionCalendarGotoNextMonth", "actViewCalendarMonth", "actCalendarViewActionNewEvent"};
    RegisterEventEditor();
    window_->UpdateActionVisibility();
    for (const char* name : names)
        EXPECT_TRUE(Action(name)->isVisible()) << name;
    for (const char* panel : {"pnlNote", "pnlToday"}) {
        // The Today panel shows the page that says it is coming, which makes no new items.
        ClickPanel(QString::fromLatin1(panel));
        MenusOpen();
        for (const char* name : names)
            EXPECT_FALSE(Action(name)->isVisible()) << panel << " " << name;
    }
    EXPECT_FALSE(Action("actViewCalendarTaskPane")->isVisible());
}

// The View and Actions menus on the calendar page, saved under /tmp/calendar for people to look at.
TEST_F(CalendarCommandsTest, TheCalendarMenusShowTheCalendarItems)
{
    RegisterEventEditor();
    window_->UpdateActionVisibility();
    Action("actViewCalendarWeek")->trigger();
    for (const char* name : {"siView", "siAction"}) {
        QMenu* menu = window_->Menus().Menu(QString::fromLatin1(name));
        menu->popup(window_->mapToGlobal(QPoint(40, 40)));
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            SavedScreenshot(*menu, QStringLiteral("calendar/main-menu-%1.png").arg(QLatin1String(name))));
        menu->hide();
    }
    EXPECT_TRUE(Action("actViewCalendarWeek")->isChecked());
}

TEST_F(CalendarCommandsTest, TheViewCommandsSwitchThePaneAndCheckTheChosenView)
{
    ASSERT_NE(Page(), nullptr);
    ASSERT_NE(Page()->TaskPane(), nullptr);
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
        for (const auto& [other, otherKind] : kinds)
            EXPECT_EQ(Action(other)->isChecked(), otherKind == kind) << other;
    }
    Action("actViewCalendarTaskPaneViewAll")->trigger();
    EXPECT_TRUE(Listed().contains(QStringLiteral("Next year")));
    Action("actViewCalendarTaskPaneViewOverdue")->trigger();
    EXPECT_TRUE(Listed().contains(QStringLiteral("Long overdue")));
    EXPECT_FALSE(Listed().contains(QStringLiteral("Next year")));
    const bool withNoDueDate = TKoCalendarUtils::FileOptions().ShowNoEndTimeTaskInCalendarTaskPane;
    EXPECT_EQ(Listed().contains(QStringLiteral("Some day")), withNoDueDate);
    Action("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")->trigger();
    EXPECT_EQ(Listed().contains(QStringLiteral("Some day")), !withNoDueDate);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")->isChecked(), !withNoDueDate);

    Action("actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays")->trigger();
    const bool hidden = TKoCalendarUtils::FileOptions().HideCompletedTaskInCalendarTaskPane;
    Action("actViewCalendarTaskPaneViewHideCompletedTasks")->trigger();
    EXPECT_EQ(TKoCalendarUtils::FileOptions().HideCompletedTaskInCalendarTaskPane, !hidden);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPaneViewHideCompletedTasks")->isChecked(), !hidden);
}

TEST_F(CalendarCommandsTest, TheTaskPadCommandShowsAndHidesThePaneOnTheCalendarPageOnly)
{
    ASSERT_NE(Page()->TaskPane(), nullptr);
    // The pane made while the window switched pages paints like the rest of it.
    EXPECT_TRUE(Page()->TaskPane()->tlList->updatesEnabled());
    EXPECT_TRUE(SavedScreenshot(*window_, QStringLiteral("calendar/taskpad-window.png")));
    const bool shown = TKoCalendarUtils::FileOptions().ShowCalendarTaskPane;
    EXPECT_EQ(Page()->TaskPane()->isVisible(), shown);
    Action("actViewCalendarTaskPane")->trigger();
    EXPECT_EQ(Page()->TaskPane()->isVisible(), !shown);
    MenusOpen();
    EXPECT_EQ(Action("actViewCalendarTaskPane")->isChecked(), !shown);
    Action("actViewCalendarTaskPane")->trigger();
    EXPECT_EQ(Page()->TaskPane()->isVisible(), shown);

    for (const char* name : {"actViewCalendarTaskPane", "actViewCalendarTaskPaneView",
             "actViewCalendarTaskPaneViewOverdue", "actViewCalendarTaskPaneViewHideCompletedTasks"})
        EXPECT_TRUE(Action(name)->isVisible()) << name;
    ClickPanel(QStringLiteral("pnlNote"));
    MenusOpen();
    for (const char* name : {"actViewCalendarTaskPane", "actViewCalendarTaskPaneView",
             "actViewCalendarTaskPaneViewOverdue", "actViewCalendarTaskPaneViewHideCompletedTasks"})
        EXPECT_FALSE(Action(name)->isVisible()) << name;
}

} // namespace
} // namespace morvallin::test
