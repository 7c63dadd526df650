/*
 * Connects the import dialog to a main window command and, once holidays with reminders are
 * imported, reloads the reminder object.
 */
#include "holidays/HolidayModule.h"

#include "holidays/ImportHolidaysFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "reminders/Reminder.h"

bool RunImportHolidays(QWidget* owner)
{
    bool remind = false;
    if (!TImportHolidaysForm::Execute(remind, owner))
        return false;
    if (remind) {
        // Without a reminder object there is nothing to reload, and the import still counts as
        // done.
        if (TReminder* reminder = TReminder::GetInstance(false))
            reminder->Reload();
    }
    return true;
}

void RegisterHolidayModule()
{
    TMainCommands::Register(QStringLiteral("actToolsImportHolidays"),
        [](TMainForm& window) { return RunImportHolidays(&window); });
}
