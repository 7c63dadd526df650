#pragma once

#include "CalendarOptions.h"

// Where the calendar logic finds the calendar settings: the program's settings, unless another source
// is installed (a tool or a test that keeps its settings elsewhere).
class TCalendarOptionsFactory
{
public:
    // The installed settings, else those of the settings singleton.
    static const ICalendarOptions& GetCalendarOptions();
    // Installs a settings source in place of the program's (not owned; it must outlive its use); null
    // goes back to the program's settings.
    static void SetCalendarOptions(const ICalendarOptions* options);
};
