/*
 * Registers the event views, the task filter and two main window commands that act on a recurring
 * record. Each command wraps a page method passed as a member pointer.
 */
#include "lists/EventListModule.h"

#include "lists/EventViewFrm.h"
#include "lists/RecurringRecordPage.h"
#include "lists/TaskViewFilterFram.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"

namespace
{

// The command runs on the recurring record the page shows when the page may edit it.
TMainCommands::TCommand RecurringCommand(void (IRecurringRecordPage::*command)())
{
    // The page is looked up when the command runs, so a window with no page, or one of another
    // kind, simply does nothing.
    return [command](TMainForm& window) {
        auto* page = dynamic_cast<IRecurringRecordPage*>(window.InfoViewPage());
        if (page != nullptr && page->CanEditRecurring())
            (page->*command)();
        return false;
    };
}

} // namespace

void RegisterEventListModule()
{
    RegisterEventViews();
    RegisterTaskViewFilter();
    TMainCommands::Register(
        QStringLiteral("actEditEventEditSeries"), RecurringCommand(&IRecurringRecordPage::EditSeries));
    TMainCommands::Register(QStringLiteral("actEditEventEditThisOccurence"),
        RecurringCommand(&IRecurringRecordPage::EditOccurrence));
}
