#pragma once

// Files the task list page, its record set, its grid drawing and its tree behaviour for the task class, and
// the main window's task state and completion commands, which act on whichever page of tasks is shown.
void RegisterTaskViews();
