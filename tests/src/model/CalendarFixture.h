#pragma once

#include "CalendarOptions.h"
#include "DateTime.h"
#include "calendars/CalendarMgr.h"
#include "recurrence/RecurrenceInfo.h"

#include <QUuid>

#include <memory>

// The calendar rows of a new data file: the lunar calendar as row 1, the Gregorian calendar as row 2,
// marked main.
inline constexpr int kLunarCalendarID = 1;
inline constexpr int kGregorianCalendarID = 2;

class NewFileCalendarRows : public ICalendarRowSource
{
public:
    QList<TCalendarRow> ReadCalendarRows() const override;
};

// Calendar settings a test sets as it needs; the spare calendar is found among the loaded calendars.
class TestCalendarOptions : public ICalendarOptions
{
public:
    QUuid SpareCalendarGUID;
    bool AllowUseAllCalendars = true;
    int FirstDayOfWeek = 7;
    TWeekDaySet Workdays = 62;

    bool HasSpareCalendar() const override { return !SpareCalendarGUID.isNull(); }
    QUuid GetSpareCalendarID() const override { return SpareCalendarGUID; }
    TCalendar* GetSpareCalendar() const override;
    bool GetAllowUseAllCalendars() const override { return AllowUseAllCalendars; }
    int GetFirstDayOfWeek() const override { return FirstDayOfWeek; }
    TWeekDaySet GetWorkdays() const override { return Workdays; }
    TWeekDaySet GetNonWorkdays() const override;
    int GetFirstWeekOfYear() const override { return 1; }
};

// For one test: installs the calendar settings and loads the calendars of a new data file; undone when
// it goes.
class LoadedCalendars
{
public:
    LoadedCalendars();
    ~LoadedCalendars();
    LoadedCalendars(const LoadedCalendars&) = delete;
    LoadedCalendars& operator=(const LoadedCalendars&) = delete;

    TestCalendarOptions Options;
    TCalendarMgr& Manager() const { return *TCalendarMgr::GetInstance(false); }
};

TDateTime Date(int year, int month, int day);
// A Gregorian date with a time of day.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0);
// A lunar date; the month code carries kLeapMonthFlag for a leap month.
TDateTime LunarDate(int year, int monthCode, int day);

// A rule of the given type in a calendar, starting on a day at 09:00 for 30 minutes, without end, every
// `frequency` periods, workdays Monday to Friday and weeks from Monday; the sub-field is left to the test.
std::unique_ptr<TRecurrenceInfo> MakeRule(
    quint8 type, int calendarID, TDateTime rangeStart, int frequency = 1);
