#pragma once

class TMainForm;

// Binds the commands the main window carries out itself to its actions, and runs the commands other
// modules registered for theirs: everything that needs the page shown, the navigator, the data-file
// manager or the settings. A failing command shows its message; nothing passes on to the event loop.
void BindMainCommands(TMainForm& window);
// The record list page's commands: edit, delete, insert, groups, views, panes, locate and filter,
// and the contact's related records.
void BindListCommands(TMainForm& window);
