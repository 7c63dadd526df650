/*
 * Builds the query for the stored list-page layouts of one record type, kind and group.
 */
#include "records/ViewSettingGateway.h"

#include "KoDataGatewayBase.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/ViewSetting.h"

IDataSetSourcePtr TViewSettingGateway::Find(
    int infoTypeID, int viewSettingType, int folderID, TQueryKind kind)
{
    // In SQL, = never matches NULL, so kinds other than vstFolder need IS NULL; folderID is
    // ignored for them.
    const QString folder = viewSettingType == vstFolder
        ? Format(QStringLiteral("C_FolderID = %d"), {folderID})
        : QStringLiteral("C_FolderID IS NULL");
    const QString condition = Format(QStringLiteral("C_InfoTypeID = %d AND C_ViewSettingType = %d AND %s"),
        {infoTypeID, viewSettingType, folder});
    return TKoDataGateway::OpenWhere(TViewSetting::ClassType().GetTableName(), condition, kind,
        QStringLiteral("*"), QStringLiteral("C_ID"));
}
