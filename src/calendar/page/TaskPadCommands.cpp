/*
 * Registers the calendar task pane's menu commands by name, each with an action, a condition for
 * being shown and, apart from the submenu's own entry, one for being ticked. The conditions look
 * up the window's current page when they are asked, so the commands are shown only while a
 * calendar page is open. An action changes the stored options first and then tells the page to
 * update. The ticks are read back from those same options, so no state is kept here.
 */
#include "page/TaskPadCommands.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "page/CalendarFrm.h"
#include "page/CalendarTaskPaneFram.h"
#include "page/KoCalendarUtils.h"

namespace
{

TCalendarForm* TaskPadPage(TMainForm& window)
{
    // Gives null when the work page is of another kind or there is none; the callers treat both
    // alike.
    return dynamic_cast<TCalendarForm*>(window.GetWorkPage());
}

// A command of the calendar page: the file's choice changes, then the page follows.
void RegisterTaskPadCommand(const QString& name, const std::function<void(TCalendarForm& page)>& command,
    const std::function<bool(const TGeneralFileOptions& options)>& checked)
{
    // The page is looked up when the command runs, not when it is registered, since the window may
    // have changed pages by then. The command is captured by copy because it is called long after
    // this function has returned.
    TMainCommands::Register(name, [command](TMainForm& window) {
        if (TCalendarForm* page = TaskPadPage(window))
            command(*page);
        return false;
    });
    TMainCommands::RegisterShownWhen(name, [](TMainForm& window) { return TaskPadPage(window) != nullptr; });
    TMainCommands::RegisterCheckedWhen(name, [checked](TMainForm& window) {
        // The page is tested first, so the options are read only while a calendar page is open.
        return TaskPadPage(window) != nullptr && checked(TKoCalendarUtils::FileOptions());
    });
}

} // namespace

void RegisterTaskPadCommands()
{
    RegisterTaskPadCommand(
        QStringLiteral("actViewCalendarTaskPane"),
        [](TCalendarForm& page) {
            // Taken by reference, so the flip changes the shared options that the tick condition
            // reads, not a copy.
            TGeneralFileOptions& options = TKoCalendarUtils::FileOptions();
            options.ShowCalendarTaskPane = !options.ShowCalendarTaskPane;
            TFileOptions::GetInstance()->Save();
            page.UpdateTaskPaneVisibility();
        },
        [](const TGeneralFileOptions& options) { return options.ShowCalendarTaskPane; });
    // The submenu's own action, shown with the page; opening the submenu is all it does.
    TMainCommands::Register(QStringLiteral("actViewCalendarTaskPaneView"), [](TMainForm&) { return false; });
    TMainCommands::RegisterShownWhen(QStringLiteral("actViewCalendarTaskPaneView"),
        [](TMainForm& window) { return TaskPadPage(window) != nullptr; });

    // These commands act as one choice: each compares its own kind with the single stored one, so
    // at most one is ticked.
    const std::pair<const char*, TCalendarTaskPaneViewKind> kinds[] {
        {"actViewCalendarTaskPaneViewAll", ctpvkAllTasks},
        {"actViewCalendarTaskPaneViewToday", ctpvkTasksOfToday},
        {"actViewCalendarTaskPaneViewSelectedDays", ctpvkTasksOfSelectedDays},
        {"actViewCalendarTaskPaneViewNext7Days", ctpvkTaskOfNext7Days},
        {"actViewCalendarTaskPaneViewOverdue", ctpvkOverdueTasks},
        {"actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays", ctpvkCompletedTasksOfSelectedDays},
        {"actViewCalendarTaskPaneViewNext30Days", ctpvkTaskOfNext30Days},
    };
    for (const auto& [name, kind] : kinds)
        RegisterTaskPadCommand(
            QString::fromLatin1(name),
            [kind](TCalendarForm& page) {
                // The kind is stored before the refresh, which is given no argument to tell it
                // what was chosen.
                TCalendarTaskPaneFrame::StoreViewKind(kind);
                page.RefreshTaskPane();
            },
            [kind](const TGeneralFileOptions& options) { return options.CalendarTaskPaneViewKind == kind; });
    // This switch and the next are ticked by flags of their own, so they combine with whichever
    // view kind is chosen.
    RegisterTaskPadCommand(
        QStringLiteral("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks"),
        [](TCalendarForm& page) {
            TCalendarTaskPaneFrame::ToggleIncludeNoDueDate();
            page.RefreshTaskPane();
        },
        [](const TGeneralFileOptions& options) { return options.ShowNoEndTimeTaskInCalendarTaskPane; });
    RegisterTaskPadCommand(
        QStringLiteral("actViewCalendarTaskPaneViewHideCompletedTasks"),
        [](TCalendarForm& page) {
            TCalendarTaskPaneFrame::ToggleHideCompleted();
            page.RefreshTaskPane();
        },
        [](const TGeneralFileOptions& options) { return options.HideCompletedTaskInCalendarTaskPane; });
}
