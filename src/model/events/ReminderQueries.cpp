/*
 * Writes two moments as an SQL condition on C_NextRemindTime and opens the reminder rows that meet
 * a condition.
 */
#include "events/ReminderQueries.h"

#include "KoDataGatewayBase.h"
#include "qrFormat.h"

namespace
{

// With > a reminder exactly on the lower bound is left out, so searches over 9:00 to 10:00 and
// 10:00 to 11:00 find a 10:00 reminder once.
QString Bounded(const char* lower, TDateTime from, TDateTime until)
{
    const TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    return Format(QStringLiteral("(C_NextRemindTime %s %s) AND (C_NextRemindTime <= %s)"),
        {QString::fromLatin1(lower), connection.FloatToSQL(from), connection.FloatToSQL(until)});
}

} // namespace

QString TReminderQueries::DueAfter(TDateTime after, TDateTime until)
{
    return Bounded(">", after, until);
}

QString TReminderQueries::DueFrom(TDateTime from, TDateTime until)
{
    return Bounded(">=", from, until);
}

IDataSetSourcePtr TReminderQueries::OpenEntries(const QString& table, const QString& condition, int count)
{
    // A count of 0 or less leaves TOP out, so every matching row comes.
    const QString top = count > 0 ? Format(QStringLiteral("TOP %d "), {count}) : QString();
    return TKoDataGateway::GetConnection().OpenQuery(
        Format(
            QStringLiteral("SELECT %sC_ID, C_Content, C_Place, C_StartTime, C_EndTime, C_RemindType, "
                           "C_NextRemindTime, C_RemindSoundFile FROM %s WHERE %s ORDER BY C_NextRemindTime"),
            {top, table, condition}),
        TQueryKind::ReadOnly);
}
