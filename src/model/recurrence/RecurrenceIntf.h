#pragma once

#include "DateTime.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QtGlobal>

class TCalendarArithmetic;

// A recurrence rule as read: on which days an event or a task repeats and for how long. Days are whole
// dates; weekday sets hold ISO weekdays (bit n = weekday n, 1 Monday .. 7 Sunday). Types and sub-pattern
// values are those of RecurrenceTypes.h.
class IRecurrenceInfo
{
public:
    virtual quint8 GetRecurrenceType() const = 0;
    // Time of day at which every occurrence starts (date part 0).
    virtual TDateTime GetStartTime() const = 0;
    // Minutes from start to end of one occurrence; -1 for none (tasks without times).
    virtual qint64 GetDuration() const = 0;
    virtual TRecurrenceRangeType GetRangeType() const = 0;
    virtual TDateTime GetRangeStartDate() const = 0;
    // The last day of the range; for a rule that ends after a number of occurrences, the day of the last.
    virtual TDateTime GetRangeEndDate() const = 0;
    virtual qint32 GetOccurrences() const = 0;
    // Every N days, weeks, months or years.
    virtual qint32 GetFrequency() const = 0;
    // The calendar of the open data file in which months and years are counted.
    virtual qint32 GetCalendarID() const = 0;
    // That calendar's arithmetic; null when the calendar is not loaded.
    virtual const TCalendarArithmetic* GetCalendarArithmetic() const = 0;
    virtual TWeekDaySet GetWorkdays() const = 0;
    // ISO weekday 1..7 on which weeks start.
    virtual quint8 GetFirstDayOfWeek() const = 0;
    virtual quint8 GetDailySubPattern() const = 0;
    virtual TWeekDaySet GetWeeklyDays() const = 0;
    virtual quint8 GetMonthlySubPattern() const = 0;
    virtual quint8 GetAnnualSubPattern() const = 0;
    // The festival of a regular rule, an identifier of the rule's calendar; -1 for none.
    virtual qint32 GetFestivalID() const = 0;

protected:
    ~IRecurrenceInfo() = default;
};

// A recurrence rule as written. Rows keep one column for the four sub-fields, so the type is written
// before the sub-field of that type.
class IWritableRecurrenceInfo : public IRecurrenceInfo
{
public:
    virtual void SetRecurrenceType(quint8 value) = 0;
    virtual void SetStartTime(TDateTime value) = 0;
    virtual void SetDuration(qint64 value) = 0;
    virtual void SetRangeType(TRecurrenceRangeType value) = 0;
    virtual void SetRangeStartDate(TDateTime value) = 0;
    virtual void SetRangeEndDate(TDateTime value) = 0;
    virtual void SetOccurrences(qint32 value) = 0;
    virtual void SetFrequency(qint32 value) = 0;
    virtual void SetFirstDayOfWeek(quint8 value) = 0;
    virtual void SetWorkdays(TWeekDaySet value) = 0;
    virtual void SetCalendarID(qint32 value) = 0;
    virtual void SetDailySubPattern(quint8 value) = 0;
    virtual void SetWeeklyDays(TWeekDaySet value) = 0;
    virtual void SetMonthlySubPattern(quint8 value) = 0;
    virtual void SetAnnualSubPattern(quint8 value) = 0;
    virtual void SetFestivalID(qint32 value) = 0;

protected:
    ~IWritableRecurrenceInfo() = default;
};

// A task's rule may repeat a set time after each completion instead of on fixed days; the type then
// selects the unit and the frequency is the amount.
class ITaskRecurrenceInfo
{
public:
    virtual bool GetRecurrenceOnCompletionTime() const = 0;

protected:
    ~ITaskRecurrenceInfo() = default;
};

class IWritableTaskRecurrenceInfo : public ITaskRecurrenceInfo
{
public:
    virtual void SetRecurrenceOnCompletionTime(bool value) = 0;

protected:
    ~IWritableTaskRecurrenceInfo() = default;
};
