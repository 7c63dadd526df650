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
    const std::function<void(const TEventOccurrence&)>& visit)
{
    const TDateTime startTime = rule.GetStartTime();
    const qint64 duration = std::max<qint64>(rule.GetDuration(), 0);
    const TDateTime rangeEnd = toDay + 1;
    // Just before the first day, so an occurrence starting on the stroke of midnight is current.
    const TDateTime justBefore = TDateTimeLine::FromMSecs(TDateTimeLine::ToMSecs(fromDay) - 1);
    TDateTime day = pattern.GetCurrentOrNext(justBefore, searchStart);
    while (!TDateUtils::IsNullDate(day)) {
        const TDateTime start = TDateUtils::CombineDateAndTime(day, startTime);
        if (TDateUtils::CompareDateTime(start, rangeEnd) >= 0)
            break;
        if (!deleted.Contains(start))
            visit({start, TDateUtils::AddMinutes(start, duration)});
        day = pattern.GetNextAfterOccurrence(day, searchStart);
    }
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
