/*
 * Copies one view's grid and general settings, as XML, onto other views, either down the folder
 * tree or across a whole record type, and can also put the defaults back. The bulk operations
 * serialise the source once, then save one target after another through CopyTo. The manager keeps
 * only a reference to the source setting, which must outlive it.
 */
#include "customize/ViewSettingManager.h"

#include "Exception.h"
#include "qrUtils.h"
#include "records/FolderGateway.h"
#include "records/GridViewSetting.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSetting.h"

namespace
{

// Runs the row set's cursor from the first row to the end and returns plain ids, so callers loop
// over a list and not over an open cursor. An empty set gives an empty list.
QList<int> FolderIDsOf(const IDataSetSourcePtr& rows)
{
    QList<int> ids;
    TDataSet& dataSet = rows->GetDataSet();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids.append(rows->FieldByName(QStringLiteral("C_ID")).AsInteger());
    return ids;
}

} // namespace

TViewSettingManager::TViewSettingManager(TViewSetting& viewSetting)
    : viewSetting_(viewSetting)
{
}

void TViewSettingManager::CopyTo(
    int type, int folderID, const QString& gridXml, const QString& generalXml) const
{
    TDomainPtr<TViewSetting> target
        = TViewSetting::Create(viewSetting_.GetInfoTypeID(), TViewSettingType(type), folderID, true);
    target->SetGridViewSettingXml(gridXml);
    target->SetGeneralViewSettingXml(generalXml);
    target->Save();
}

// Writes a child before descending into it and stops at folders without children. If 1 holds 2 and
// 3, and 2 holds 4, a call for 1 writes 2, 4, 3.
void TViewSettingManager::CopyToSubFolders(
    int parentID, const QString& gridXml, const QString& generalXml) const
{
    const QList<int> children = FolderIDsOf(
        TFolderGateway::OpenChildren(viewSetting_.GetInfoTypeID(), parentID, TQueryKind::ReadOnly));
    for (const int child : children) {
        CopyTo(vstFolder, child, gridXml, generalXml);
        CopyToSubFolders(child, gridXml, generalXml);
    }
}

void TViewSettingManager::ApplyToAllSubFoldersViews()
{
    QR_ASSERT(viewSetting_.GetViewSettingType() == vstFolder);
    const QString gridXml = viewSetting_.GetGridViewSetting().SaveToXml();
    const QString generalXml = viewSetting_.GetGeneralViewSetting().SaveToXml();
    // The walk starts with the children, so the current folder's own view is not written.
    CopyToSubFolders(viewSetting_.GetFolderID(), gridXml, generalXml);
}

void TViewSettingManager::ApplyToAllCongenerViews()
{
    const QString gridXml = viewSetting_.GetGridViewSetting().SaveToXml();
    const QString generalXml = viewSetting_.GetGeneralViewSetting().SaveToXml();
    const int currentType = viewSetting_.GetViewSettingType();
    const QList<int> folders
        = FolderIDsOf(TFolderGateway::OpenByInfoType(viewSetting_.GetInfoTypeID(), TQueryKind::ReadOnly));
    for (const int folderID : folders) {
        // The folder id counts only when the source is itself a folder view: from the view of
        // folder 7, folder 7 is skipped, while from the all-records view no folder is.
        if (currentType != vstFolder || folderID != viewSetting_.GetFolderID())
            CopyTo(vstFolder, folderID, gridXml, generalXml);
    }
    for (const int type : {vstAllRecords, vstDeletedRecords, vstSearchResult}) {
        QR_ASSERT(type == vstAllRecords || type == vstDeletedRecords || type == vstSearchResult);
        // These views belong to no folder, so NullInteger takes the place of the folder id.
        if (type != currentType)
            CopyTo(type, NullInteger, gridXml, generalXml);
    }
}

void TViewSettingManager::RestoreDefault(const QString& defaultGridSettingXml)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(viewSetting_.GetInfoTypeID());
    QR_ASSERT(infoClass != nullptr);
    // The defaults are fetched before either setter runs, so an exception while fetching them
    // leaves the setting as it was.
    TGeneralViewSettingRec defaults;
    infoClass->GetDefaultViewSetting(defaults);
    viewSetting_.SetGridViewSettingXml(defaultGridSettingXml);
    viewSetting_.SetGeneralViewSettingXml(TGeneralViewSetting::DefaultsToXml(defaults));
    viewSetting_.Save();
}
