#pragma once

#include "CalendarOptions.h"

// Where the calendar logic finds the calendar settings. The program installs the settings singleton at
// start-up; tests install their own.
class TCalendarOptionsFactory
{
public:
    // The installed settings; none installed is an assertion failure.
    static const ICalendarOptions& GetCalendarOptions();
    // Installs the settings (not owned; they must outlive their use); null removes them.
    static void SetCalendarOptions(const ICalendarOptions* options);
};
