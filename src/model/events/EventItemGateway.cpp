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

IDataSetSourcePtr TEventItemGateway::FindOfSeries(const QString& fieldList)
{
    const QString falseText = GetConnection().BoolToSQL(false);
    return OpenWhere(kEventItemTable,
        Format(QStringLiteral("C_EventID IN (SELECT C_ID FROM T_Event WHERE C_DeletedFlag = %0:s AND "
                              "C_RecurrencePattern > %1:d AND C_HasSpecialItem <> %0:s)"),
            {falseText, 0}),
        TQueryKind::ReadOnly, fieldList, QString());
}

IDataSetSourcePtr TEventItemGateway::FindOfEvents(const QList<int>& eventIDs, const QString& fieldList)
{
    return OpenByIDs(kEventItemTable, QStringLiteral("C_EventID"), eventIDs, TQueryKind::ReadOnly, fieldList);
}
