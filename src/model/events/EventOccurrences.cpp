#include "events/EventOccurrences.h"

#include "Exception.h"
#include "qrUtils.h"
#include "recurrence/RecurrencePattern.h"

#include <algorithm>

QList<TEventOccurrence> OccurrencesInRange(
    const IRecurrenceInfo& rule, const TDeletedEventItems& deleted, TDateTime fromDay, TDateTime toDay)
{
    QR_ASSERT(rule.GetRecurrenceType() != 0);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(rule);
    QList<TEventOccurrence> occurrences;
    ForEachOccurrenceInRange(*pattern, pattern->GetSearchStart(), rule, deleted, fromDay, toDay,
        [&occurrences](const TEventOccurrence& occurrence) { occurrences.append(occurrence); });
    return occurrences;
}

void ForEachOccurrenceInRange(const TRecurrencePatternBase& pattern,
    const TRecurrencePatternBase::TSearchStart& searchStart, const IRecurrenceInfo& rule,
    const TDeletedEventItems& deleted, TDateTime fromDay, TDateTime toDay,
    const std::function<void(const TEventOccurrence&)>& visit, TOccurrenceWalkMark* mark)
{
    constexpr TDateTimeMSecs msecsPerMinute = 60000;
    constexpr TDateTimeMSecs msecsPerDay = 86400000;
    // Each occurrence is placed on the date-time line's milliseconds from its day and the time of day,
    // made once: a month of many series passes thousands of occurrences.
    const TDateTimeMSecs timeOfDay = TDateTimeLine::ToMSecs(TDateUtils::TimeOf(rule.GetStartTime()));
    const TDateTimeMSecs ruleDuration = rule.GetDuration() * msecsPerMinute;
    const TDateTimeMSecs duration = std::max<TDateTimeMSecs>(ruleDuration, 0);
    const TDateTimeMSecs rangeEnd = TDateTimeLine::ToMSecs(toDay + 1);
    // Just before the first day, so an occurrence starting on the stroke of midnight is current.
    const TDateTimeMSecs justBefore = TDateTimeLine::ToMSecs(fromDay) - 1;
    // The walk of the day after the last one searches from the last moment of the range: the pattern's
    // current or next occurrence then (GetCurrentOrNext) is the first day the walk passes that starts after
    // the range's last day, or starts on it or is the pattern's first and has not ended by that moment.
    const TDateTimeMSecs lastMoment = rangeEnd - 1;
    const auto lastDay = static_cast<TDateTimeMSecs>(toDay);
    const auto currentAtLast = [&](TDateTime day, TDateTimeMSecs start) {
        const bool passed = lastMoment >= start && lastMoment >= start + ruleDuration;
        const auto dayNumber = static_cast<TDateTimeMSecs>(day);
        if (day == searchStart.First || dayNumber == lastDay)
            return !passed;
        return dayNumber > lastDay;
    };
    TDateTime nextMark = NullDate;
    bool markFound = false;
    TDateTime day = mark != nullptr && mark->Known && mark->NextFromDay == fromDay
        ? mark->Day
        : pattern.GetCurrentOrNext(TDateTimeLine::FromMSecs(justBefore), searchStart);
    for (; !TDateUtils::IsNullDate(day); day = pattern.GetNextAfterOccurrence(day, searchStart)) {
        // The pattern's days are whole dates.
        const TDateTimeMSecs start = static_cast<TDateTimeMSecs>(day) * msecsPerDay + timeOfDay;
        if (!markFound && currentAtLast(day, start)) {
            nextMark = day;
            markFound = true;
        }
        if (start >= rangeEnd)
            break;
        const TDateTime scheduled = TDateTimeLine::FromMSecs(start);
        if (!deleted.Contains(scheduled))
            visit({scheduled, TDateTimeLine::FromMSecs(start + duration)});
    }
    if (mark != nullptr)
        *mark = {toDay + 1, nextMark, true};
}

namespace
{

TDateTime atTimeOfDay(TDateTime day, TDateTime timeOfDay)
{
    return TDateUtils::IsNullDate(day) ? NullDate : TDateUtils::CombineDateAndTime(day, timeOfDay);
}

} // namespace

TDateTime SkipDeletedOccurrences(const TRecurrencePatternBase& pattern,
    const TRecurrencePatternBase::TSearchStart& searchStart, TDateTime timeOfDay,
    const TDeletedEventItems& deleted, TDateTime occurrence)
{
    while (!TDateUtils::IsNullDate(occurrence) && deleted.Contains(occurrence))
        occurrence = atTimeOfDay(pattern.GetNextStartAfter(occurrence, searchStart), timeOfDay);
    return occurrence;
}

TDateTime CurrentOrNextOccurrence(const TRecurrencePatternBase& pattern,
    const TRecurrencePatternBase::TSearchStart& searchStart, TDateTime timeOfDay,
    const TDeletedEventItems& deleted, TDateTime moment)
{
    return SkipDeletedOccurrences(pattern, searchStart, timeOfDay, deleted,
        atTimeOfDay(pattern.GetCurrentOrNext(moment, searchStart), timeOfDay));
}
