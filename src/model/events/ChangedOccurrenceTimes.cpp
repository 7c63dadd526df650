/*
 * Answers whether a series has a changed occurrence at a given time from one index, held in memory
 * and keyed by event ID. Read fills the index in a single pass over the gateway's rows, Contains
 * searches it, and Find consults it before turning to the series itself.
 */
#include "events/ChangedOccurrenceTimes.h"

#include "events/Event.h"
#include "events/EventItemGateway.h"
#include "qrUtils.h"

#include <algorithm>

TChangedOccurrenceTimes TChangedOccurrenceTimes::Read(TDateTime fromDay)
{
    TChangedOccurrenceTimes read;
    const IDataSetSourcePtr rows
        = TEventItemGateway::FindOfSeriesFrom(fromDay, QStringLiteral("C_EventID, C_ScheduledTime"));
    const TField& eventID = rows->FieldByName(QStringLiteral("C_EventID"));
    const TField& scheduled = rows->FieldByName(QStringLiteral("C_ScheduledTime"));
    for (rows->First(); !rows->Eof(); rows->Next())
        read.times_[eventID.AsInteger()].append(TDomainObject::GetAsDateTime(scheduled));
    return read;
}

bool TChangedOccurrenceTimes::Contains(int eventID, TDateTime scheduled) const
{
    const auto found = times_.constFind(eventID);
    return found != times_.cend()
        && std::any_of(found->begin(), found->end(),
            [scheduled](TDateTime changed) { return TDateUtils::SameDateTime(changed, scheduled); });
}

TEventItem* TChangedOccurrenceTimes::Find(
    const TChangedOccurrenceTimes* times, TEvent& series, TDateTime scheduled)
{
    // The cheap tests come first because FindChangedOccurrence builds the series' own list on
    // first use. Without times the index test is skipped, not failed.
    if (TDateUtils::IsNullDate(scheduled) || !series.GetHasSpecialItem()
        || (times != nullptr && !times->Contains(series.GetID(), scheduled)))
        return nullptr;
    return series.FindChangedOccurrence(scheduled);
}
