#pragma once

#include "KoDataGatewayBase.h"

// The queries on the changed occurrences of events.
class TEventItemGateway : public TKoDataGateway
{
public:
    // The occurrence of the event scheduled at that date-time; none or one row.
    static IDataSetSourcePtr FindByScheduledTime(int eventID, TQueryKind kind, TDateTime scheduledTime);
    static IDataSetSourcePtr FindByEvent(int eventID, TQueryKind kind);
};
