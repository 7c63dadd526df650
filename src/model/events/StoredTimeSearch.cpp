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
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    const IDataSetSourcePtr rows = connection.OpenQuery(
        QStringLiteral("SELECT Max(C_EndTime - C_StartTime) AS LongestSpan FROM ") + table + where,
        TQueryKind::ReadOnly);
    const TField& longest = rows->FieldByName(QStringLiteral("LongestSpan"));
    const int reach = rows->GetDataSet().IsEmpty() || longest.IsNull() || longest.AsFloat() <= 0
        ? 0
        : static_cast<int>(std::floor(longest.AsFloat())) + 1;
    return FloorOf(day) - reach < 0 ? reach + 2 : reach;
}
