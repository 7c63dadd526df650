#pragma once

class QString;
class QWidget;

// The modules' start, in the order the program needs them: the persistence classes (the default mapper,
// the key generator, the validation schema and the data-file class), the record model's mappers and
// record types, the calendars and the password store; then the language, the application title, the
// interface scheme, the edit popup menu and the hint window. Runs once, before the main window.
void StartProgramModules();
// Their end, after the main window has gone; the settings are kept as KeepSettings keeps them.
void StopProgramModules();
// Writes the settings for the next start; a settings file that cannot be written is reported. Also at an
// end from outside, where the modules are not stopped.
void KeepSettings();
// Tells the user that the settings file cannot be written, so that settings are not kept.
void ShowSettingsNotKept(const QString& fileName);
// Tells the user in one box over the owner, once, of the records the last end from outside could not save
// (TOptions::TakeRecordsNotSaved); nothing when there are none.
void TellRecordsNotSaved(QWidget* owner);
