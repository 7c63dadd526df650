/*
 * Connects the main window's calendar commands to whichever page is being worked on when a command
 * runs. Moves and view kinds need a calendar page, while the commands for new items accept any
 * page that implements ICalendarViewAction. Tables pair each action name with pointers to members,
 * and loops register the command together with its rule for being shown or checked. No page is
 * stored: each call looks it up again and does nothing if it does not fit.
 */
#include "page/CalendarCommands.h"

#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "events/Task.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "page/CalendarFrm.h"
#include "secrets/Note.h"

#include <QAction>

namespace
{

TCalendarForm* CalendarPage(TMainForm& window)
{
    // Null when the work page is of another class or there is none, so callers have to test the
    // result.
    return dynamic_cast<TCalendarForm*>(window.GetWorkPage());
}

// A command of the calendar page; the visibility rules keep it from other pages.
void RegisterPageCommand(const char* actionName, const std::function<void(TCalendarForm& page)>& command)
{
    TMainCommands::Register(QString::fromLatin1(actionName), [command](TMainForm& window) {
        if (TCalendarForm* page = CalendarPage(window))
            command(*page);
        return false;
    });
}

void RegisterMoves()
{
    RegisterPageCommand("actActionCalendarToday", [](TCalendarForm& page) { page.GoToToday(); });
    RegisterPageCommand("actActionCalendarGotoDate", [](TCalendarForm& page) { page.ShowGoToDateDialog(); });
    // Each step goes through the page's own action, shown while the view kind allows that step.
    const struct {
        // Pointers to members stand in for the actions, since no page exists to take them from at
        // registration; they are applied to the page found when the command runs.
        const char* Name;
        QAction* TCalendarForm::*PageAction;
        bool (TCalendarForm::*Allowed)() const;
    } steps[] {
        {"actActionCalendarGotoPreviousDay", &TCalendarForm::actGotoPreviousDay, &TCalendarForm::CanGoByDay},
        {"actActionCalendarGotoNextDay", &TCalendarForm::actGotoNextDay, &TCalendarForm::CanGoByDay},
        {"actActionCalendarGotoPreviousWeek", &TCalendarForm::actGotoPreviousWeek,
            &TCalendarForm::CanGoByWeek},
        {"actActionCalendarGotoNextWeek", &TCalendarForm::actGotoNextWeek, &TCalendarForm::CanGoByWeek},
        {"actActionCalendarGotoPreviousMonth", &TCalendarForm::actGotoPreviousMonth,
            &TCalendarForm::CanGoByMonth},
        {"actActionCalendarGotoNextMonth", &TCalendarForm::actGotoNextMonth, &TCalendarForm::CanGoByMonth},
    };
    for (const auto& step : steps) {
        // The lambdas copy the member pointers out of the entry. A reference to step would dangle,
        // as the array ends with this function while the commands live on.
        RegisterPageCommand(
            step.Name, [action = step.PageAction](TCalendarForm& page) { (page.*action)->trigger(); });
        TMainCommands::RegisterShownWhen(
            QString::fromLatin1(step.Name), [allowed = step.Allowed](TMainForm& window) {
                const TCalendarForm* page = CalendarPage(window);
                // The null test comes first, so the step is hidden on other pages and the page is
                // asked only when there is one.
                return page != nullptr && (page->*allowed)();
            });
    }
}

void RegisterViewKinds()
{
    const std::pair<const char*, TCalendarViewKind> kinds[] {{"actViewCalendarDay", cvkDay},
        {"actViewCalendarWorkWeek", cvkWorkWeek}, {"actViewCalendarWeek", cvkWeek},
        {"actViewCalendarMonth", cvkMonth}, {"actViewCalendarYear", cvkYear},
        {"actViewCalendarTimeGrid", cvkTimeGrid}};
    for (const auto& [name, kind] : kinds) {
        RegisterPageCommand(name, [kind](TCalendarForm& page) { page.SetViewKind(kind); });
        // The mark is read from the page's present view kind, so it is right even when the kind
        // was changed by other means than this command.
        TMainCommands::RegisterCheckedWhen(QString::fromLatin1(name), [kind](TMainForm& window) {
            const TCalendarForm* page = CalendarPage(window);
            return page != nullptr && page->ViewKind() == kind;
        });
    }
}

void RegisterNewItems()
{
    const struct {
        const char* Name;
        void (ICalendarViewAction::*Create)();
        const TInfoClass& RecordClass;
    } items[] {
        {"actCalendarViewActionNewEvent", &ICalendarViewAction::NewEvent, TEvent::ClassType()},
        {"actCalendarViewActionNewWholeDayEvent", &ICalendarViewAction::NewWholeDayEvent,
            TEvent::ClassType()},
        {"actCalendarViewActionNewRecurrenceEvent", &ICalendarViewAction::NewRecurrenceEvent,
            TEvent::ClassType()},
        {"actCalendarViewActionNewTask", &ICalendarViewAction::NewTask, TTask::ClassType()},
        {"actCalendarViewActionNewDiary", &ICalendarViewAction::NewDiary, TDiary::ClassType()},
    };
    for (const auto& item : items) {
        const QString name = QString::fromLatin1(item.Name);
        TMainCommands::Register(name, [create = item.Create](TMainForm& window) {
            // The cast goes to the interface and not to TCalendarForm, which lets other pages
            // create items through the same commands.
            if (auto* page = dynamic_cast<ICalendarViewAction*>(window.GetWorkPage()))
                (page->*create)();
            return false;
        });
        // Editors register as their modules start: asked each time, not once here.
        TMainCommands::RegisterShownWhen(name, [recordClass = &item.RecordClass](TMainForm&) {
            return TEditInfoBaseForm::HasEditFormClass(*recordClass);
        });
    }
}

} // namespace

void RegisterCalendarCommands()
{
    RegisterMoves();
    RegisterViewKinds();
    RegisterNewItems();
}
