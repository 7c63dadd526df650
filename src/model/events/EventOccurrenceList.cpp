#include "events/EventOccurrenceList.h"

#include "events/Event.h"
#include "events/EventGateway.h"
#include "events/EventItem.h"
#include "events/EventOccurrences.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"

#include <algorithm>

namespace
{

// Whether the span from Start to End shows within the days that begin at From and end before
// RangeEnd: it starts within them, or started before and still runs at From.
bool ShowsIn(TDateTime start, TDateTime end, TDateTime from, TDateTime rangeEnd)
{
    if (TDateUtils::CompareDateTime(start, from) < 0)
        return TDateUtils::CompareDateTime(from, end) < 0;
    return TDateUtils::CompareDateTime(start, rangeEnd) < 0;
}

TCalendarOccurrence OccurrenceOf(const IEventInfo& info, int eventID, int itemID, TDateTime scheduled)
{
    return {eventID, itemID, scheduled, info.GetStartTime(), info.GetEndTime(), info.GetWholeDayFlag(),
        info.GetContent(), info.GetPlace(), info.GetLabelID(), info.GetColor(), info.GetPriority(),
        info.GetRemindType()};
}

// The occurrences of the series in the range: the rule's, with a changed occurrence in place of the
// one it changed, and the changed occurrences moved into the range from outside it.
void AddSeries(TEvent& event, TDateTime fromDay, TDateTime toDay, QList<TCalendarOccurrence>& found)
{
    const TDateTime rangeEnd = toDay + 1;
    const int eventID = event.GetID();
    TSpecialEventItems* changed = event.GetHasSpecialItem() ? &event.GetSpecialItems() : nullptr;
    QList<const TEventItem*> placed;
    // The rule is stepped through many times: a detached copy spares the column look-ups of the row.
    const TRecurrenceInfo rule(&event.GetRecurrenceInfo());
    // The event's values are read once for all its occurrences.
    TCalendarOccurrence shown = OccurrenceOf(event, eventID, NullInteger, NullDate);
    for (const TEventOccurrence& occurrence :
        OccurrencesInRange(rule, event.GetDeletedOccurrences(), fromDay, toDay)) {
        const TEventItem* item = changed ? changed->Find(occurrence.ScheduledTime) : nullptr;
        if (!item) {
            shown.ScheduledTime = occurrence.ScheduledTime;
            shown.StartTime = occurrence.ScheduledTime;
            shown.EndTime = occurrence.EndTime;
            found.append(shown);
            continue;
        }
        placed.append(item);
        if (ShowsIn(item->GetStartTime(), item->GetEndTime(), fromDay, rangeEnd))
            found.append(OccurrenceOf(*item, eventID, item->GetID(), occurrence.ScheduledTime));
    }
    for (int i = 0; changed && i < changed->GetCount(); ++i) {
        const TEventItem& item = changed->GetItem(i);
        if (placed.contains(&item) || event.IsDeletedOccurrence(item.GetScheduledTime()))
            continue;
        if (ShowsIn(item.GetStartTime(), item.GetEndTime(), fromDay, rangeEnd))
            found.append(OccurrenceOf(item, eventID, item.GetID(), item.GetScheduledTime()));
    }
}

} // namespace

QList<TCalendarOccurrence> TEventOccurrenceList::Find(TDateTime fromDay, TDateTime toDay)
{
    QList<TCalendarOccurrence> found;
    const IDataSetSourcePtr rows = TEventGateway::FindInDateRange(TQueryKind::ReadOnly, fromDay, toDay);
    rows->First();
    if (rows->Eof())
        return found;
    // One event follows the cursor through the rows.
    const auto event = DomainCast<TEvent>(TEvent::ClassType().CreateOnSource(rows, false, false, true));
    for (; !rows->Eof(); rows->Next()) {
        if (event->IsRecurring())
            AddSeries(*event, fromDay, toDay, found);
        else if (ShowsIn(event->GetStartTime(), event->GetEndTime(), fromDay, toDay + 1))
            found.append(OccurrenceOf(*event, event->GetID(), NullInteger, NullDate));
    }
    std::stable_sort(
        found.begin(), found.end(), [](const TCalendarOccurrence& a, const TCalendarOccurrence& b) {
            if (!TDateUtils::SameDateTime(a.StartTime, b.StartTime))
                return TDateUtils::CompareDateTime(a.StartTime, b.StartTime) < 0;
            return a.EventID < b.EventID;
        });
    return found;
}
