#pragma once

// Files the calendar's, the list pages' and the tools' modules: navigators, commands, pages, editors
// and menus, as the program does once after its own modules started (StartProgramModules).
void RegisterPageModules();
