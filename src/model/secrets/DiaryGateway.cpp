/*
 * Lists the months that have diary entries with one read-only query on the year and month columns,
 * which TDiary keeps in step with its date.
 */
#include "secrets/DiaryGateway.h"

#include "qrFormat.h"
#include "secrets/Note.h"

QList<TYearMonthPair> TDiaryGateway::GetYearMonthPairs()
{
    const QString sql
        = Format(QStringLiteral("SELECT DISTINCT C_Year, C_Month FROM %s WHERE C_DeletedFlag = %s ORDER BY "
                                "C_Year, C_Month"),
            {TDiary::ClassType().GetTableName(), GetConnection().BoolToSQL(false)});
    // Held until the loop ends, because rows is a reference obtained from it.
    const IDataSetSourcePtr source = GetConnection().OpenQuery(sql, TQueryKind::ReadOnly);
    TDataSet& rows = source->GetDataSet();
    QList<TYearMonthPair> pairs;
    for (rows.First(); !rows.Eof(); rows.Next())
        pairs.append({source->FieldByName(QStringLiteral("C_Year")).AsInteger(),
            source->FieldByName(QStringLiteral("C_Month")).AsInteger()});
    return pairs;
}
