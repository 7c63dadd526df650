#pragma once

// Registers the main window's TaskPad commands: showing the calendar page's task pane, its seven view
// kinds and its two toggles, each checked from the open file's choices. They are shown on the
// calendar page only.
void RegisterTaskPadCommands();
