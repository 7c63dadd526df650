#pragma once

#include "KoDataGatewayBase.h"

// The queries on the changed occurrences of events.
class TEventItemGateway : public TKoDataGateway
{
public:
    // The occurrence of the event scheduled at that date-time; none or one row.
    static IDataSetSourcePtr FindByScheduledTime(int eventID, TQueryKind kind, TDateTime scheduledTime);
    static IDataSetSourcePtr FindByEvent(int eventID, TQueryKind kind);
    // Read-only, with the fields of FieldList only: the changed occurrences of every series outside the
    // recycle bin that has any, scheduled late enough to still run on the day or to come after it (at
    // most as long before it as the longest series lasts), or of the events of the IDs. A page that shows
    // many series reads theirs with one query rather than one for each series.
    static IDataSetSourcePtr FindOfSeriesFrom(TDateTime fromDay, const QString& fieldList);
    static IDataSetSourcePtr FindOfEvents(const QList<int>& eventIDs, const QString& fieldList);
    // Those of every event, in the recycle bin too, that the days From..To (whole dates, both inclusive)
    // may show, or that the rule schedules on them or before them still running at From's start: a page
    // that shows a few months of many series, and knows which it shows, reads no more of them.
    static IDataSetSourcePtr FindInDateRange(TDateTime fromDay, TDateTime toDay, const QString& fieldList);
};
