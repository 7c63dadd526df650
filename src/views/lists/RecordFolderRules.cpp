/*
 * Adjusts the groups and the parent of a record that is pasted into a list or dropped on a group.
 * AdjustPasted changes the object and leaves saving to its caller, while MoveToFolder saves after
 * a change.
 */
#include "lists/RecordFolderRules.h"

#include "Exception.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"
#include "records/Folder.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "records/InfoTypeMgr.h"

namespace
{

bool FolderExists(int folderID)
{
    // Asks for the group by its ID: when none is stored under it, the object that comes back still
    // counts as new.
    return !TFolder::ClassType().Create(folderID, false)->IsNew();
}

// A parent that a pasted child may keep: saved and outside the recycle bin.
bool IsLiveParent(const TInfoClass& infoClass, int parentID)
{
    const TDomainPtr<> parent = infoClass.Create(parentID, false);
    return !parent->IsNew() && !dynamic_cast<TInfoObject&>(*parent).GetDeletedFlag();
}

} // namespace

void TRecordFolderRules::AdjustPasted(TInfoObject& record, int folderID)
{
    TInfoFolders& folders = record.GetFolders();
    if (folderID == NullInteger || folders.ContainsID(folderID)) {
        for (const int id : folders.GetIDs()) {
            if (!FolderExists(id))
                folders.RemoveByID(id);
        }
        if (folders.Count() == 0) {
            const TDefaultFolderInfo fallback
                = TInfoTypeMgr::GetInstance()->GetDefaultFolderInfo(record.GetInfoTypeID());
            folders.AddFolder(fallback.ID, fallback.Name, true);
        }
    } else {
        folders.Clear();
        folders.AddFolderByID(folderID);
    }
    const TInfoClass& infoClass = record.GetInfoClass();
    if (infoClass.HasParentField() && record.GetParentID() != NullInteger
        && !IsLiveParent(infoClass, record.GetParentID()))
        record.SetParentID(NullInteger);
}

bool TRecordFolderRules::MoveToFolder(TInfoObject& record, int fromFolderID, int toFolderID, bool copy)
{
    TInfoFolders& folders = record.GetFolders();
    // A record in groups 3 and 5 that moves from 3 to 5 gets past this test and goes on to lose 3;
    // when copying, it stays as it is.
    if (folders.ContainsID(toFolderID) && (copy || fromFolderID == toFolderID || folders.Count() == 1))
        return false;
    if (!copy) {
        // A record in several groups, none of them the source, loses nothing here and just gains
        // the target.
        if (fromFolderID != NullInteger && folders.ContainsID(fromFolderID))
            folders.RemoveByID(fromFolderID);
        else if (folders.Count() == 1)
            folders.RemoveByID(folders.Item(0)->ID());
    }
    folders.AddFolderByID(toFolderID);
    record.Save();
    return true;
}
