#pragma once

class QString;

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
// Tells the user in one box, modal to the whole program, of the records the last ends from outside could
// not save (TOptions::ReadRecordsNotSaved) under their data files: the first three files, each path elided
// to one line of the box, the first ten records of them by kind, title and reason, each cut to one line,
// and how many more there are in those files and in the others; then forgets them. Nothing when there are
// none.
void TellRecordsNotSaved();
