#pragma once

#include "calendars/CalendarArithmetic.h"

#include <QUuid>

#include <memory>

class TCalendarArithmeticFactory
{
public:
    // A new arithmetic for a calendar GUID, owned by the caller; nothing for an unknown GUID.
    static std::unique_ptr<TCalendarArithmetic> CreateArithmetic(const QUuid& guid);
};

// The start-up step of the calendar modules: registers the lunar calendar under "农历", then the
// Gregorian calendar, the default, under its message text; new data files take their calendar rows
// from the registry. Runs once, before any data file opens.
void RegisterCalendarModules();
