#pragma once

#include "DateTime.h"
#include "events/DeletedEventItems.h"
#include "recurrence/RecurrenceIntf.h"
#include "recurrence/RecurrencePattern.h"

#include <QList>

#include <functional>

// One occurrence of a series as the calendar shows it: where the rule places it and how long it runs.
struct TEventOccurrence {
    TDateTime ScheduledTime; // the occurrence's start as the rule places it
    TDateTime EndTime;
};

// The occurrences of a recurring series that the days From..To (both whole dates, inclusive) show: every
// occurrence that starts within them, and one that started before From and still runs at its start.
// Deleted occurrences are left out. The rule must recur.
QList<TEventOccurrence> OccurrencesInRange(
    const IRecurrenceInfo& rule, const TDeletedEventItems& deleted, TDateTime fromDay, TDateTime toDay);
// Where a walk through a rule's occurrences (ForEachOccurrenceInRange) left off: the first day it searches
// from for a walk that begins on the day after its last, found by the walk on its way. A walk of the days
// that follow then starts there instead of searching from the rule's start, as a calendar shows month after
// month.
struct TOccurrenceWalkMark {
    // The first day of the walk that may start at Day; none while Known is false.
    TDateTime NextFromDay = 0;
    // The pattern's current or next occurrence at that day's start (NullDate for none).
    TDateTime Day = NullDate;
    bool Known = false;
};
// The occurrences OccurrencesInRange finds, from the rule's pattern and its search start made already, each
// handed to visit in order as it is found: for a caller that steps through one rule many times. A mark kept
// by the caller for the rule lets a walk that follows the last one start where that one ended.
void ForEachOccurrenceInRange(const TRecurrencePatternBase& pattern,
    const TRecurrencePatternBase::TSearchStart& searchStart, const IRecurrenceInfo& rule,
    const TDeletedEventItems& deleted, TDateTime fromDay, TDateTime toDay,
    const std::function<void(const TEventOccurrence&)>& visit, TOccurrenceWalkMark* mark = nullptr);
// The occurrence, or when it is deleted the first after it that is not; NullDate for none. An occurrence
// starts on a day of the pattern at the time of day.
TDateTime SkipDeletedOccurrences(const TRecurrencePatternBase& pattern,
    const TRecurrencePatternBase::TSearchStart& searchStart, TDateTime timeOfDay,
    const TDeletedEventItems& deleted, TDateTime occurrence);
// The occurrence running at Moment or else the first after it, deleted ones skipped; NullDate for none.
TDateTime CurrentOrNextOccurrence(const TRecurrencePatternBase& pattern,
    const TRecurrencePatternBase::TSearchStart& searchStart, TDateTime timeOfDay,
    const TDeletedEventItems& deleted, TDateTime moment);
