/*
 * Answers questions about the folder tree by following parent IDs. Downwards, the folders of the
 * record type are opened once and appendChildren filters that one data set at each level. Upwards,
 * IsSubFolderOf runs one query for each step. Both keep the folders they have met, so parents that
 * form a ring do not keep them running.
 */
#include "records/FolderUtils.h"

#include "KoDataGatewayBase.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/FolderGateway.h"
#include "records/InfoTypeMgr.h"

#include <QSet>

namespace
{

// Each group is listed once, so a damaged file whose parents form a ring cannot loop.
void appendChildren(TDataSet& folders, int parentID, QList<int>& ids)
{
    // The IDs are collected first because the recursive call sets its own filter on the same data
    // set and moves its position.
    QList<int> children;
    folders.SetFilter(Format(QStringLiteral("C_ParentID = %d"), {parentID}));
    folders.SetFiltered(true);
    for (folders.First(); !folders.Eof(); folders.Next())
        children.append(folders.FieldByName(QStringLiteral("C_ID"))->AsInteger());
    for (const int child : children) {
        if (ids.contains(child))
            continue;
        // Added before its own subfolders: with 2 and 3 under 1, and 4 under 2, the result for 1
        // is 2, 4, 3.
        ids.append(child);
        appendChildren(folders, child, ids);
    }
}

} // namespace

QList<int> TFolderUtils::GetDescendantFolderIDs(int infoTypeID, int folderID, bool includeSelf)
{
    QList<int> ids;
    if (includeSelf)
        ids.append(folderID);
    const IDataSetSourcePtr folders = TFolderGateway::OpenByInfoType(infoTypeID, TQueryKind::Disconnected);
    appendChildren(folders->GetDataSet(), folderID, ids);
    return ids;
}

bool TFolderUtils::IsSubFolderOf(int /*infoTypeID*/, int folderID, int ancestorID)
{
    int current = folderID;
    QSet<int> visited {folderID};
    for (;;) {
        const IDataSetSourcePtr row = TKoDataGateway::OpenByID(TFolder::ClassType().GetTableName(),
            TFolder::ClassType().GetIDFieldName(), current, TQueryKind::ReadOnly,
            QStringLiteral("C_ParentID"));
        if (row->GetDataSet().IsEmpty())
            return false;
        const TField& parent = row->FieldByName(QStringLiteral("C_ParentID"));
        if (parent.IsNull())
            return false;
        current = parent.AsInteger();
        // From folder 7 with parent 4, whose parent is 1, the loop reads 4 and then 1, so ancestor
        // 1 is found on the second pass.
        if (current == ancestorID)
            return true;
        if (visited.contains(current))
            return false;
        visited.insert(current);
    }
}

bool TFolderUtils::IsDefaultFolder(int infoTypeID, int folderID)
{
    return TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoTypeID) == folderID;
}
