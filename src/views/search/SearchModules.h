#pragma once

// Registers the navigators of the search and recycle-bin panels and the main window's commands of
// the recycle bin and of the list pages' "Show &Fields..." dialog.
void RegisterSearchModules();
