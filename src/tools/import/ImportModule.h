#pragma once

// Makes the main window's Import command available: the import wizard for the current record type and
// group.
void RegisterImportModule();
