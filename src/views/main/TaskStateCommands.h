#pragma once

// Registers the main window's task commands (Mark Complete, the five states and the completion
// percents), which act on the page shown when it is an ITaskStateEditor and do nothing elsewhere.
void RegisterTaskStateCommands();
