#include "holidays/HolidayModule.h"

#include "holidays/ImportHolidaysFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "reminders/Reminder.h"

void RegisterHolidayModule()
{
    TMainCommands::Register(QStringLiteral("actToolsImportHolidays"), [](TMainForm& window) {
        bool remind = false;
        if (!TImportHolidaysForm::Execute(remind, &window))
            return false;
        if (remind) {
            if (TReminder* reminder = TReminder::GetInstance(false))
                reminder->Reload();
        }
        return true;
    });
}
