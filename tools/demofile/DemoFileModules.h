#pragma once

// What a program outside the main window needs before it opens a data file and saves records: the
// persistence and record-model classes, the calendars, the password store, the plain text of rich
// content and the measure of sticky notes' text (which needs a QGuiApplication). Stop undoes what Start
// made, after the file is closed.
void StartDemoFileModules();
void StopDemoFileModules();
