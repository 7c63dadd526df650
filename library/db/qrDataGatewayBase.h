#pragma once

#include "qrDB.h"

#include <QList>
#include <QString>

// The fixed SELECT shapes that read rows, each opened as a source of a query kind. fieldList is a
// comma-separated column list or "*"; orderBy a column list without the words ORDER BY, empty for none.
// Statement errors are the connection's.
class TDataGateway
{
public:
    // "SELECT TOP 1 fields FROM table WHERE condition": whether a row came back.
    static bool RecordExists(TqrConnectionBase& connection, const QString& tableName,
        const QString& condition, const QString& fieldList);
    // "SELECT fields FROM table WHERE key = value".
    static IDataSetSourcePtr OpenByKey(TqrConnectionBase& connection, const QString& tableName,
        const QString& keyFieldName, int keyValue, TQueryKind kind, const QString& fieldList);
    // "SELECT fields FROM table " and the order clause.
    static IDataSetSourcePtr OpenAll(TqrConnectionBase& connection, const QString& tableName, TQueryKind kind,
        const QString& fieldList, const QString& orderBy);
    // OpenWhere with "field = value" and no order.
    static IDataSetSourcePtr OpenByForeignKey(TqrConnectionBase& connection, const QString& tableName,
        const QString& fieldName, int value, TQueryKind kind, const QString& fieldList);
    // "... WHERE key IN (ids)"; no IDs give "... WHERE 1<>1", never an empty IN list.
    static IDataSetSourcePtr OpenByIDs(TqrConnectionBase& connection, const QString& tableName,
        const QString& keyFieldName, const QList<int>& ids, TQueryKind kind, const QString& fieldList);
    // "SELECT fields FROM table WHERE condition " and the order clause.
    static IDataSetSourcePtr OpenWhere(TqrConnectionBase& connection, const QString& tableName,
        const QString& condition, const TQueryRead& read, const QString& fieldList, const QString& orderBy);
};
