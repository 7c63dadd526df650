#pragma once

#include "FileOptionKinds.h"

// The new-item operations of the calendar and today pages, which their navigators' links call.
class ICalendarViewAction
{
public:
    virtual void NewEvent() = 0;
    virtual void NewWholeDayEvent() = 0;
    virtual void NewRecurrenceEvent() = 0;
    virtual void NewTask() = 0;
    virtual void NewDiary() = 0;

protected:
    ~ICalendarViewAction() = default;
};

// Told when the calendar page shows another view kind (the main window follows it).
class ICalendarViewKindListener
{
public:
    virtual void CalendarViewKindChanged(TCalendarViewKind kind) = 0;

protected:
    ~ICalendarViewKindListener() = default;
};
