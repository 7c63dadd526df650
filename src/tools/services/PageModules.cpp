/*
 * Calls the registration functions of the page, editor, list and tool modules one after the other
 * in a fixed sequence. Nothing is returned or checked here. A further module of this kind needs
 * its header included above and its call added to RegisterPageModules, or its commands and pages
 * are not registered from here.
 */
#include "services/PageModules.h"

#include "editors/EditEventFrm.h"
#include "editors/EditTaskFrm.h"
#include "export/ExportModule.h"
#include "holidays/HolidayModule.h"
#include "import/ImportModule.h"
#include "lists/EventListModule.h"
#include "lists/ListRecordMenus.h"
#include "lists/TaskViewModule.h"
#include "options/OptionsFrm.h"
#include "page/CalendarCommands.h"
#include "page/CalendarsNavigatorFram.h"
#include "page/TaskPadCommands.h"
#include "search/SearchModules.h"
#include "services/ServicesModule.h"
#include "today/TodayModule.h"

void RegisterPageModules()
{
    RegisterCalendarNavigators();
    RegisterCalendarCommands();
    RegisterTaskPadCommands();
    RegisterTodayPage();
    RegisterHolidayModule();
    RegisterServicesModule();
    RegisterExportModule();
    RegisterSearchModules();
    RegisterImportModule();
    RegisterOptionsModule();
    RegisterEventEditor();
    RegisterTaskEditor();
    RegisterEventListModule();
    RegisterTaskViews();
    RegisterListRecordMenus();
}
