#pragma once

#include "recurrence/RecurrenceIntf.h"

// Due days of a task that repeats a set time after each completion: the rule's type selects the unit
// (1 days, 2 weeks, 3 months, 4 years) and its frequency the amount. Months and years are those of the
// rule's calendar, whose range bounds every result. Days are whole dates.
class TRecurrenceOnCompletionTimePattern
{
public:
    // The day held within the calendar's first and last day.
    static TDateTime ClampToCalendar(const IRecurrenceInfo& info, TDateTime day);
    static TDateTime GetFirstDue(const IRecurrenceInfo& info, TDateTime day);
    // The due day after a completion on that day; 3000000.0 for a type without a unit, or when a
    // month or year step leaves the calendar and its arithmetic answers none; the calendar's last day
    // when the step fails otherwise.
    static TDateTime GetNextDue(const IRecurrenceInfo& info, TDateTime completionDay);
    // The due day of the N-th generation counted from the first due day (that day itself for N = 1).
    static TDateTime GetNthDue(const IRecurrenceInfo& info, int n, TDateTime firstDay);

private:
    // The day stepped by `amount` units of the rule's type.
    static TDateTime StepUnits(const IRecurrenceInfo& info, TDateTime day, qint64 amount);
};
