#pragma once

// Registers the main window's calendar commands: going to dates, the six view kinds with the check of
// the page's kind, and the new items of the calendar and Today pages. Each command is shown only on a
// page that can carry it out, and a new item only when its record type has an editor.
void RegisterCalendarCommands();
