#pragma once

#include "MainFrm.h"

// Opens the data file at start straight through the data-file class: the file named on the command
// line, else the most recent file, else the default file in the user's documents folder, made with its
// default rows when missing. A protected file asks for its password; a failure is shown.
class TStartupFileOpener : public IMainFormFileOpener
{
public:
    bool OpenAtStartup(TMainForm& mainForm) override;

    // The documents folder's default data file: the language's default name with the data file's extension.
    static QString GetDefaultFileName();
};
