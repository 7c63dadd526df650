#pragma once

class QWidget;

// The reminder engine's life in the program: made and listening to the data file when the modules
// start; the Reminders window is made once the main window exists; both go when the program ends.
void StartReminderModule();
// The window lives until StopReminderModule; owner is the main window.
void CreateReminderWindow(QWidget* owner);
void StopReminderModule();
// The main window's "&Reminders Window": hides the window when it is shown, else shows it in front.
void ToggleReminderWindow();
