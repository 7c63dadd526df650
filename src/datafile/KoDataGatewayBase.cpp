/*
 * Runs the general table queries of TDataGateway on the data file that is open at the moment. Each
 * query asks GetConnection for the connection and passes its other arguments on unchanged; no
 * connection is kept here between calls. A data file must therefore be open before any of these
 * queries is made.
 */
#include "KoDataGatewayBase.h"

#include "KoCurrentDBFile.h"
#include "qrDomainBase.h"

TqrConnectionBase& TKoDataGateway::GetConnection()
{
    TqrConnectionBase* connection = CurrentConnection();
    QR_ASSERT(connection != nullptr);
    return *connection;
}

IDataSetSourcePtr TKoDataGateway::OpenByID(const QString& tableName, const QString& keyFieldName,
    int keyValue, TQueryKind kind, const QString& fieldList)
{
    return TDataGateway::OpenByKey(GetConnection(), tableName, keyFieldName, keyValue, kind, fieldList);
}

IDataSetSourcePtr TKoDataGateway::OpenAll(
    const QString& tableName, TQueryKind kind, const QString& fieldList, const QString& orderBy)
{
    return TDataGateway::OpenAll(GetConnection(), tableName, kind, fieldList, orderBy);
}

IDataSetSourcePtr TKoDataGateway::OpenByForeignKey(
    const QString& tableName, const QString& fieldName, int value, TQueryKind kind, const QString& fieldList)
{
    return TDataGateway::OpenByForeignKey(GetConnection(), tableName, fieldName, value, kind, fieldList);
}

IDataSetSourcePtr TKoDataGateway::OpenByIDs(const QString& tableName, const QString& keyFieldName,
    const QList<int>& ids, TQueryKind kind, const QString& fieldList)
{
    return TDataGateway::OpenByIDs(GetConnection(), tableName, keyFieldName, ids, kind, fieldList);
}

IDataSetSourcePtr TKoDataGateway::OpenWhere(const QString& tableName, const QString& condition,
    const TQueryRead& read, const QString& fieldList, const QString& orderBy)
{
    return TDataGateway::OpenWhere(GetConnection(), tableName, condition, read, fieldList, orderBy);
}

bool TKoDataGateway::IDExists(const TDomainClass& domainClass, int id)
{
    // Existence is read from the result itself: the row with this key is opened read-only through
    // OpenByID, and an empty data set means that the table has no such row.
    const IDataSetSourcePtr source = OpenByID(domainClass.GetTableName(), domainClass.GetIDFieldName(), id,
        TQueryKind::ReadOnly, QStringLiteral("*"));
    return !source->GetDataSet().IsEmpty();
}
