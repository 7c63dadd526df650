/*
 * Picks the occurrence a recurring event's row is dated at: the current or next one, and only when
 * there is none, the latest before the moment. LastBefore counts the rule's occurrences up to the
 * moment's day or the range end, then walks back to the first that qualifies.
 */
#include "lists/EventListOccurrence.h"

#include "Exception.h"
#include "events/Event.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/RecurrenceTypes.h"

#include <algorithm>

TDateTime TEventListOccurrence::Find(TEvent& event, TDateTime moment)
{
    const TDateTime next = event.GetCurrentOrNextOccurrence(moment);
    return TDateUtils::IsNullDate(next) ? LastBefore(event, moment) : next;
}

TDateTime TEventListOccurrence::LastBefore(TEvent& event, TDateTime moment)
{
    const TRecurrencePatternBase* pattern = event.GetPattern();
    QR_ASSERT(pattern != nullptr);
    const TEventTaskRecurrence& rule = event.GetRecurrenceInfo();
    const TDateTime firstDay = TDateUtils::DateOf(rule.GetRangeStartDate());
    TDateTime lastDay = TDateUtils::DateOf(moment);
    if (rule.GetRangeType() != rrtNoEnd && !TDateUtils::IsNullDate(rule.GetRangeEndDate()))
        lastDay = std::min(lastDay, TDateUtils::DateOf(rule.GetRangeEndDate()));
    int count = pattern->CountOccurrences(firstDay, lastDay);
    // A rule that ends after a number of occurrences caps the count: with 5 daily ones and a
    // moment on day 9, n starts at 5 at most.
    if (rule.GetRangeType() == rrtEndAfterOccurrences)
        count = std::min(count, static_cast<int>(rule.GetOccurrences()));
    // Counted back from the last day, since occurrences on it may start at or after the moment.
    for (int n = count; n >= 1; --n) {
        const TDateTime day = pattern->GetNthOccurrence(n, firstDay);
        if (TDateUtils::IsNullDate(day))
            continue;
        // The time of day decides on the last day: for a daily 14:00 event and a moment at 10:00
        // on day 5, n = 5 is passed over and day 4 at 14:00 is returned unless deleted.
        const TDateTime start = TDateUtils::CombineDateAndTime(day, event.GetStartTime());
        if (TDateUtils::CompareDateTime(start, moment) < 0 && !event.IsDeletedOccurrence(start))
            return start;
    }
    return NullDate;
}
