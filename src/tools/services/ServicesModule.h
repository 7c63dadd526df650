#pragma once

// The backup and restore dialogs, the about box, the tips, the password generator and the news and update
// check in the program: their main-window commands are registered, a use of the program is counted, and
// once the first data file has opened the news worker starts and the tips show when the settings ask for
// them. The news worker is stopped when the program leaves its message loop.
void RegisterServicesModule();

// Only the main-window commands of these windows (as RegisterServicesModule does first).
void RegisterServicesCommands();
