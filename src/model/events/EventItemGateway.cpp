#include "events/EventItemGateway.h"

#include "events/StoredTimeSearch.h"
#include "qrFormat.h"

#include <algorithm>
#include <optional>

namespace
{

const QString kEventItemTable = QStringLiteral("T_EventItem");

TqrConnectionBase& connection()
{
    return TKoDataGateway::GetConnection();
}

// The lowest stored recurrence pattern above After; none when no event has one.
std::optional<int> nextPattern(int after)
{
    const IDataSetSourcePtr rows = connection().OpenQuery(
        Format(QStringLiteral("SELECT Min(C_RecurrencePattern) AS Pattern FROM T_Event WHERE "
                              "C_RecurrencePattern > %d"),
            {after}),
        TQueryKind::ReadOnly);
    const TField& pattern = rows->FieldByName(QStringLiteral("Pattern"));
    if (rows->GetDataSet().IsEmpty() || pattern.IsNull())
        return std::nullopt;
    return pattern.AsInteger();
}

// How long before a day an occurrence that still runs at its start can have been scheduled: more than the
// longest series lasts. Asked of the span index one stored pattern at a time, each at once: for all series
// together it would look every series up in its table.
int seriesReach(TDateTime day)
{
    int reach = 0;
    for (std::optional<int> pattern = nextPattern(0); pattern; pattern = nextPattern(*pattern))
        reach = std::max(reach,
            TStoredTimeSearch::ReachBefore(connection(), QStringLiteral("T_Event"),
                Format(QStringLiteral("C_RecurrencePattern = %d"), {*pattern}), day));
    return reach;
}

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

IDataSetSourcePtr TEventItemGateway::FindOfSeriesFrom(TDateTime fromDay, const QString& fieldList)
{
    const QString falseText = GetConnection().BoolToSQL(false);
    const TDateTime from = TStoredTimeSearch::FloorOf(fromDay) - seriesReach(fromDay);
    return OpenWhere(kEventItemTable,
        Format(QStringLiteral(
                   "C_ScheduledTime >= %0:s AND C_EventID IN (SELECT C_ID FROM T_Event WHERE "
                   "C_DeletedFlag = %1:s AND C_RecurrencePattern > %2:d AND C_HasSpecialItem <> %1:s)"),
            {connection().DateTimeToSQL(from), falseText, 0}),
        TQueryKind::ReadOnly, fieldList, QString());
}

IDataSetSourcePtr TEventItemGateway::FindInDateRange(
    TDateTime fromDay, TDateTime toDay, const QString& fieldList)
{
    const TDateTime floor = TStoredTimeSearch::FloorOf(fromDay);
    const QString before = connection().DateTimeToSQL(toDay + 1);
    // An occurrence scheduled before From that still runs at its start began at most as long before as the
    // longest series lasts; one moved there, as long before as the longest changed occurrence lasts.
    const QString scheduled = Format(QStringLiteral("(C_ScheduledTime >= %s AND C_ScheduledTime < %s)"),
        {connection().DateTimeToSQL(floor - seriesReach(fromDay)), before});
    const QString moved
        = Format(QStringLiteral("(C_StartTime >= %s AND C_StartTime < %s AND C_EndTime >= %s)"),
            {connection().DateTimeToSQL(
                 floor - TStoredTimeSearch::ReachBefore(connection(), kEventItemTable, QString(), fromDay)),
                before, connection().DateTimeToSQL(floor)});
    // Two ranges of two indexes read one after the other; the second, whose index holds every time it
    // asks for, leaves out the rows of the first.
    const auto part = [&fieldList](const QString& condition) {
        return Format(QStringLiteral("SELECT %s FROM %s WHERE %s"), {fieldList, kEventItemTable, condition});
    };
    return connection().OpenQuery(part(scheduled) + QStringLiteral(" UNION ALL ")
            + part(moved + QStringLiteral(" AND NOT ") + scheduled),
        TQueryKind::ReadOnly);
}

IDataSetSourcePtr TEventItemGateway::FindOfEvents(const QList<int>& eventIDs, const QString& fieldList)
{
    return OpenByIDs(kEventItemTable, QStringLiteral("C_EventID"), eventIDs, TQueryKind::ReadOnly, fieldList);
}
