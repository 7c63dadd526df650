#pragma once

#include "qrDataGatewayBase.h"

class TDomainClass;

// The gateway shapes of TDataGateway on the open data file's connection; the gateways of the
// record classes derive from it.
class TKoDataGateway
{
public:
    // The open data file's connection; an assertion failure when no file is open.
    static TqrConnectionBase& GetConnection();
    static IDataSetSourcePtr OpenByID(const QString& tableName, const QString& keyFieldName, int keyValue,
        TQueryKind kind, const QString& fieldList);
    static IDataSetSourcePtr OpenAll(
        const QString& tableName, TQueryKind kind, const QString& fieldList, const QString& orderBy);
    static IDataSetSourcePtr OpenByForeignKey(const QString& tableName, const QString& fieldName, int value,
        TQueryKind kind, const QString& fieldList);
    static IDataSetSourcePtr OpenByIDs(const QString& tableName, const QString& keyFieldName,
        const QList<int>& ids, TQueryKind kind, const QString& fieldList);
    static IDataSetSourcePtr OpenWhere(const QString& tableName, const QString& condition,
        const TQueryRead& read, const QString& fieldList, const QString& orderBy);
    // Whether the class's table has a row with this key.
    static bool IDExists(const TDomainClass& domainClass, int id);
};
