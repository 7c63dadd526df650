/*
 * Registers the factory with which the Today navigator builds its page.
 */
#include "today/TodayModule.h"

#include "page/CalendarsNavigatorFram.h"
#include "today/TodayFrm.h"

void RegisterTodayPage()
{
    RegisterTodayNavigator([](QWidget* owner) { return new TTodayForm(owner); });
}
