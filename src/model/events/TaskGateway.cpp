/*
 * Builds the SQL conditions that select tasks by day or by reminder and opens queries with them;
 * it also writes the expanded flags straight to the table. Flags and dates become SQL text through
 * the connection's own converters before they go into a condition. The two reminder searches share
 * one condition and differ in the lower bound, the columns and the row limit.
 */
#include "events/TaskGateway.h"

#include "events/ReminderQueries.h"
#include "events/Task.h"
#include "qrDomainTransaction.h"
#include "qrFind.h"
#include "qrFormat.h"

namespace
{

QString boolText(bool value)
{
    return TKoDataGateway::GetConnection().BoolToSQL(value);
}

QString dateText(TDateTime value)
{
    return TKoDataGateway::GetConnection().DateTimeToSQL(value);
}

// Open tasks outside the recycle bin with a reminder, whose next one falls within the bounds.
QString openReminding(const QString& bounds)
{
    // The bounds go in without brackets around the whole, which is right only while they are
    // joined by AND.
    return Format(QStringLiteral("(C_DeletedFlag = %s) AND (C_State <> %d) AND (C_RemindType <> %d) AND %s"),
        {boolText(false), tsCompleted, int(rmtNone), bounds});
}

} // namespace

IDataSetSourcePtr TTaskGateway::FindInDateRange(
    bool includeNoDueDate, bool hideCompleted, TDateTime startDate, TDateTime endDate, TQueryKind kind)
{
    // The brackets are needed: the date condition is a chain of ORs, and AND binds tighter, so
    // without them deleted tasks would come through.
    const QString condition = Format(QStringLiteral("C_DeletedFlag = %s AND (%s)"),
        {boolText(false), BuildDateRangeCondition(includeNoDueDate, hideCompleted, startDate, endDate)});
    return OpenWhere(TTask::ClassType().GetTableName(), condition, kind, QStringLiteral("*"), QString());
}

QString TTaskGateway::BuildDateRangeCondition(
    bool includeNoDueDate, bool hideCompleted, TDateTime startDate, TDateTime endDate)
{
    // The end is the midnight after the last day and is compared with <: for the 3rd to the 5th, a
    // task due on the 5th at 18:00 is before the 6th and is found.
    const QVariantList args {tsCompleted, dateText(startDate), dateText(endDate + 1)};
    // The first alternative has no lower bound, which is what brings in overdue open tasks.
    const QString range = Format(hideCompleted
            ? QStringLiteral("(C_State <> %0:d AND C_EndTime < %2:s) OR "
                             "(C_State <> %0:d AND C_EndTime >= %1:s AND C_EndTime < %2:s) OR "
                             "(C_State <> %0:d AND C_CompletionTime >= %1:s AND C_CompletionTime < %2:s)")
            : QStringLiteral("(C_State <> %0:d AND C_EndTime < %2:s) OR "
                             "(C_EndTime >= %1:s AND C_EndTime < %2:s) OR "
                             "(C_CompletionTime >= %1:s AND C_CompletionTime < %2:s)"),
        args);
    if (!includeNoDueDate)
        return range;
    const QString noDueDate = hideCompleted
        ? Format(
            QStringLiteral("(C_State <> %0:d) AND (C_EndTimeIsNull = %1:s)"), {tsCompleted, boolText(true)})
        : Format(QStringLiteral("C_EndTimeIsNull = %s"), {boolText(true)});
    return TFindUtils::CombineConditions(TFindCombination::Or, noDueDate, range);
}

IDataSetSourcePtr TTaskGateway::FindDueReminders(TDateTime after, TDateTime until)
{
    const QString table = TTask::ClassType().GetTableName();
    return OpenWhere(table, openReminding(TReminderQueries::DueAfter(after, until)), TQueryKind::Disconnected,
        GetConnection().GetFieldNames(table, TFieldNamesKind::AllButBlobs), QString());
}

IDataSetSourcePtr TTaskGateway::FindDueReminderEntries(TDateTime from, TDateTime until, int count)
{
    return TReminderQueries::OpenEntries(
        TTask::ClassType().GetTableName(), openReminding(TReminderQueries::DueFrom(from, until)), count);
}

void TTaskGateway::SaveExpandedFlags(const QHash<int, bool>& expandedByID)
{
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    TDomainTransaction transaction(connection);
    // A failing statement leaves before Commit. The direct UPDATE passes by TTask and so by its
    // save steps.
    for (auto it = expandedByID.cbegin(); it != expandedByID.cend(); ++it)
        connection.ExecSQL(Format(QStringLiteral("UPDATE %s SET C_ExpandedFlag = %s WHERE %s = %s"),
            {TTask::ClassType().GetTableName(), connection.BoolToSQL(it.value()),
                TTask::ClassType().GetIDFieldName(), connection.IntToSQL(it.key())}));
    transaction.Commit();
}
