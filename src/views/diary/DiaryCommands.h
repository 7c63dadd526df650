#pragma once

// Registers the main window's diary commands: "Date View" and "Group View" switch the diary navigator
// (the choice is kept in the open file), and "New Diary Entry for a Previous Day..." runs the diary
// page's command of that name.
void RegisterDiaryCommands();
