#pragma once

class QWidget;

// Runs the Import Holidays dialog and reloads the reminders when the imported holidays remind; true
// when holidays were imported (the caller shows them).
bool RunImportHolidays(QWidget* owner);

// Makes the main window's "Import Holidays..." available: it runs the Import Holidays dialog, reloads
// the reminders when the imported holidays remind, and has the page shown load its events again.
void RegisterHolidayModule();
