#pragma once

// Makes the main window's "Import Holidays..." available: it runs the Import Holidays dialog, reloads
// the reminders when the imported holidays remind, and has the page shown load its events again.
void RegisterHolidayModule();
