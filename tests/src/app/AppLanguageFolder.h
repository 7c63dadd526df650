#pragma once

#include <QString>

// The program's language manager pointed at one temporary language folder for the whole test program
// (a loaded language file stays loaded by its name, so every test that loads one shares the folder).
// The folder holds the test language file German.lng; each call empties everything else in it and
// switches back to built-in English.
QString ResetAppLanguageFolder();
