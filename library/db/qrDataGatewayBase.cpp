/*
 * Composes SELECT texts and passes each to the connection's OpenQuery, whose kind argument decides
 * what sort of data set comes back. Table names, column lists and conditions enter the text
 * exactly as given, so callers supply finished SQL; only keys and IDs are formatted from integers.
 */
#include "qrDataGatewayBase.h"

#include "qrFormat.h"
#include "qrUtils.h"

namespace
{

QString orderClause(const QString& orderBy)
{
    // "C_A DESC" becomes "ORDER BY C_A DESC"; an empty list adds no words, since ORDER BY without
    // columns is not valid SQL.
    return orderBy.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + orderBy;
}

} // namespace

bool TDataGateway::RecordExists(TqrConnectionBase& connection, const QString& tableName,
    const QString& condition, const QString& fieldList)
{
    // The number in each placeholder picks the argument by position: fieldList is argument 2 yet
    // stands first in the text.
    const IDataSetSourcePtr source = connection.OpenQuery(
        Format(QStringLiteral("SELECT TOP 1 %2:s FROM %0:s WHERE %1:s"), {tableName, condition, fieldList}),
        TQueryKind::ReadOnly);
    return !source->GetDataSet().IsEmpty();
}

IDataSetSourcePtr TDataGateway::OpenByKey(TqrConnectionBase& connection, const QString& tableName,
    const QString& keyFieldName, int keyValue, TQueryKind kind, const QString& fieldList)
{
    return connection.OpenQuery(Format(QStringLiteral("SELECT %3:s FROM %0:s WHERE %1:s = %2:d"),
                                    {tableName, keyFieldName, keyValue, fieldList}),
        kind);
}

IDataSetSourcePtr TDataGateway::OpenAll(TqrConnectionBase& connection, const QString& tableName,
    TQueryKind kind, const QString& fieldList, const QString& orderBy)
{
    return connection.OpenQuery(
        Format(QStringLiteral("SELECT %1:s FROM %0:s %2:s"), {tableName, fieldList, orderClause(orderBy)}),
        kind);
}

IDataSetSourcePtr TDataGateway::OpenByForeignKey(TqrConnectionBase& connection, const QString& tableName,
    const QString& fieldName, int value, TQueryKind kind, const QString& fieldList)
{
    return OpenWhere(connection, tableName, Format(QStringLiteral("%s = %d"), {fieldName, value}), kind,
        fieldList, QString());
}

IDataSetSourcePtr TDataGateway::OpenByIDs(TqrConnectionBase& connection, const QString& tableName,
    const QString& keyFieldName, const QList<int>& ids, TQueryKind kind, const QString& fieldList)
{
    if (ids.isEmpty()) {
        // The condition is false for every row, so the caller still gets an open source with the
        // requested columns, just without rows.
        return connection.OpenQuery(
            Format(QStringLiteral("SELECT %1:s FROM %0:s WHERE 1<>1"), {tableName, fieldList}), kind);
    }
    // IDs 3 and 7 give "IN (3,7)". Rows do not follow the order of ids, and a repeated ID does not
    // repeat its row.
    return connection.OpenQuery(
        Format(QStringLiteral("SELECT %3:s FROM %0:s WHERE %1:s IN (%2:s)"),
            {tableName, keyFieldName, TStrUtils::JoinIntegers(ids, QStringLiteral(",")), fieldList}),
        kind);
}

IDataSetSourcePtr TDataGateway::OpenWhere(TqrConnectionBase& connection, const QString& tableName,
    const QString& condition, const TQueryRead& read, const QString& fieldList, const QString& orderBy)
{
    return connection.OpenQuery(Format(QStringLiteral("SELECT %2:s FROM %0:s WHERE %1:s %3:s"),
                                    {tableName, condition, fieldList, orderClause(orderBy)}),
        read);
}
