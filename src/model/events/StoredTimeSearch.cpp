#include "events/StoredTimeSearch.h"

#include "qrDB.h"

#include <cmath>

TDateTime TStoredTimeSearch::FloorOf(TDateTime day)
{
    return day >= 0 ? day : day - 1;
}

int TStoredTimeSearch::ReachBefore(
    TqrConnectionBase& connection, const QString& table, const QString& condition, TDateTime day)
{
    // A span longer than from the first day of the year 1 to the end of 9999, the days a date is written
    // with, holds a damaged time (an infinity, a number beyond any day); left out, it neither stands for the
    // longest span nor reaches past the days. The bound on the span keeps the search a look-up in the span
    // index.
    const TDateTime allDays = TDateUtils::EncodeDate(9999, 12, 31) + 1 - TDateUtils::EncodeDate(1, 1, 1);
    const QString soundSpan
        = QStringLiteral("(C_EndTime - C_StartTime) <= ") + connection.FloatToSQL(allDays);
    const QString where = QStringLiteral(" WHERE ")
        + (condition.isEmpty() ? soundSpan : QStringLiteral("(%1) AND %2").arg(condition, soundSpan));
    const IDataSetSourcePtr rows = connection.OpenQuery(
        QStringLiteral("SELECT Max(C_EndTime - C_StartTime) AS LongestSpan FROM ") + table + where,
        TQueryKind::ReadOnly);
    const TField& longest = rows->FieldByName(QStringLiteral("LongestSpan"));
    const int reach = rows->GetDataSet().IsEmpty() || longest.IsNull() || longest.AsFloat() <= 0
        ? 0
        : static_cast<int>(std::floor(longest.AsFloat())) + 1;
    return FloorOf(day) - reach < 0 ? reach + 2 : reach;
}
