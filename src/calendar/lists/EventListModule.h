#pragma once

// Registers the event list page with its data set, grid handler, details pane, filter bar and
// controller, the task list's filter bar, and the main window's commands for a recurring event's
// series and occurrence.
void RegisterEventListModule();
