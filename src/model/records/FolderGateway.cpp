/*
 * Opens folder rows by record type, record, parent or default flag, and works out the order number
 * for a new folder. Each listing builds a condition and hands it to TKoDataGateway with the fields
 * and sort order it needs. The listings by record type and by parent share kFolderOrder, so
 * siblings come in the same order in both.
 */
#include "records/FolderGateway.h"

#include "KoDataGatewayBase.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/Folder.h"

namespace
{

const QString kFolderOrder = QStringLiteral("C_IsDefault DESC,C_Order");

QString table()
{
    return TFolder::ClassType().GetTableName();
}

} // namespace

IDataSetSourcePtr TFolderGateway::OpenByInfoType(int infoTypeID, TQueryKind kind)
{
    return TKoDataGateway::OpenWhere(table(), Format(QStringLiteral("C_InfoTypeID = %d"), {infoTypeID}), kind,
        QStringLiteral("*"), kFolderOrder);
}

IDataSetSourcePtr TFolderGateway::OpenDefaultFolders(TQueryKind kind)
{
    // The connection supplies the literal for true, since databases differ in how they write it.
    const QString condition
        = Format(QStringLiteral("C_IsDefault = %s"), {TKoDataGateway::GetConnection().BoolToSQL(true)});
    return TKoDataGateway::OpenWhere(
        table(), condition, kind, QStringLiteral("C_ID,C_InfoTypeID,C_Name"), QString());
}

IDataSetSourcePtr TFolderGateway::OpenOfInfo(int infoTypeID, int infoID, TQueryKind kind)
{
    const QString condition
        = Format(QStringLiteral("EXISTS (SELECT C_InfoID FROM T_InfoFolder WHERE C_InfoTypeID = "
                                "%d AND C_InfoID = %d AND C_FolderID = T_Folder.C_ID)"),
            {infoTypeID, infoID});
    return TKoDataGateway::OpenWhere(table(), condition, kind, QStringLiteral("*"), QStringLiteral("C_Name"));
}

IDataSetSourcePtr TFolderGateway::OpenChildren(int infoTypeID, int parentID, TQueryKind kind)
{
    // In SQL a comparison with = NULL is never true, so the top level needs IS NULL. For type 3
    // and parent 12 the whole condition is C_InfoTypeID = 3 AND C_ParentID = 12.
    const QString parent = parentID == NullInteger ? QStringLiteral("C_ParentID IS NULL")
                                                   : Format(QStringLiteral("C_ParentID = %d"), {parentID});
    return TKoDataGateway::OpenWhere(table(),
        Format(QStringLiteral("C_InfoTypeID = %d AND "), {infoTypeID}) + parent, kind, QStringLiteral("*"),
        kFolderOrder);
}

int TFolderGateway::GetNextOrder(int /*infoTypeID*/, int /*parentID*/)
{
    const IDataSetSourcePtr source = TKoDataGateway::GetConnection().OpenQuery(
        Format(QStringLiteral("SELECT Max(C_Order) AS MaxOrder FROM %s"), {table()}), TQueryKind::ReadOnly);
    const TField& maxOrder = source->FieldByName(QStringLiteral("MaxOrder"));
    // Max over an empty table gives one row holding null, so the null test is what catches a file
    // without folders. A highest order of 7 gives 8.
    if (source->GetDataSet().IsEmpty() || maxOrder.IsNull())
        return 1;
    return maxOrder.AsInteger() + 1;
}

bool TFolderGateway::HasChildFolders(int infoTypeID, int parentID)
{
    return !OpenChildren(infoTypeID, parentID, TQueryKind::ReadOnly)->GetDataSet().IsEmpty();
}
