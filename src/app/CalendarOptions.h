#pragma once

#include "qrUtils.h"

#include <QUuid>

// A calendar of the open data file (the record model's calendar row); the settings only pass it on.
class TCalendar;

// The calendar settings that the calendar logic reads; implemented by the program settings.
class ICalendarOptions
{
public:
    // A spare calendar is chosen: the setting holds a valid GUID.
    virtual bool HasSpareCalendar() const = 0;
    // The chosen spare calendar's GUID; raises EConvertError when the setting holds no GUID.
    virtual QUuid GetSpareCalendarID() const = 0;
    // The open data file's calendar of that GUID; null when none is chosen or the file has none.
    virtual TCalendar* GetSpareCalendar() const = 0;
    // Whether the language allows every calendar to be offered.
    virtual bool GetAllowUseAllCalendars() const = 0;
    // ISO weekday 1 (Monday) to 7 (Sunday).
    virtual int GetFirstDayOfWeek() const = 0;
    virtual TWeekDaySet GetWorkdays() const = 0;
    virtual TWeekDaySet GetNonWorkdays() const = 0;
    // 1 the week of 1 January, 2 the first full week, 3 the first week with four days.
    virtual int GetFirstWeekOfYear() const = 0;

protected:
    ~ICalendarOptions() = default;
};

// The calendars of the open data file, as the settings need them to turn the spare calendar's GUID
// into a calendar and back. The calendar manager serves it while it exists.
class ICalendarLookup
{
public:
    // The loaded calendar whose kind has this GUID; null when none.
    virtual TCalendar* FindByGUID(const QUuid& guid) const = 0;
    virtual QUuid GetCalendarGUID(const TCalendar& calendar) const = 0;

protected:
    ~ICalendarLookup() = default;
};
