#include "events/EventItemGateway.h"

#include "qrFormat.h"

namespace
{

const QString kEventItemTable = QStringLiteral("T_EventItem");

} // namespace

IDataSetSourcePtr TEventItemGateway::FindByScheduledTime(
    int eventID, TQueryKind kind, TDateTime scheduledTime)
{
    return OpenWhere(kEventItemTable,
        Format(QStringLiteral("C_EventID = %d AND C_ScheduledTime = %s"),
            {eventID, GetConnection().DateTimeToSQL(scheduledTime)}),
        kind, QStringLiteral("*"), QString());
}

IDataSetSourcePtr TEventItemGateway::FindByEvent(int eventID, TQueryKind kind)
{
    return OpenByForeignKey(kEventItemTable, QStringLiteral("C_EventID"), eventID, kind, QStringLiteral("*"));
}
