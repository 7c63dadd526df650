#pragma once

#include "main/PrintSourceIntf.h"

class TMainForm;

// Makes File > Print, Print Preview, Page Setup and Tools > Export available in the main window.
void RegisterExportModule();

// The rows, layout and title the page shown in the window gives to a print or export: a list page's
// records and group, the calendar's visible days, or whatever a page providing its own source gives.
// A page that asks for events or tasks and is cancelled raises the silent abort.
void GetPrintSource(TMainForm& window, TPrintPurpose purpose, TPrintSource& source);
