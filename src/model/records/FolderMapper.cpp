/*
 * Deletes a folder with its view settings and links, and exchanges the order of two folders. In a
 * delete, records that would be left without a folder are first moved to the default folder.
 * SwapOrder changes two loaded folders in memory and then saves both under one transaction.
 */
#include "records/FolderMapper.h"

#include "KoCurrentDBFile.h"
#include "qrDomainTransaction.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/InfoTypeMgr.h"

void TFolderMapper::DoDelete(TDomainObject& object)
{
    auto* folder = dynamic_cast<TFolder*>(&object);
    QR_ASSERT(folder != nullptr);
    const int id = folder->GetID();
    const int defaultFolderID = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(folder->GetInfoTypeID());
    ExecuteSQL(Format(QStringLiteral("DELETE FROM T_ViewSetting WHERE C_FolderID = %d"), {id}));
    // Records have nowhere to go when the type has no default folder or when that folder is the
    // one being deleted; their links are then just dropped.
    if (defaultFolderID != NullInteger && defaultFolderID != id) {
        // Must run before the links are deleted. With default folder 1, deleting 5 moves a record
        // linked to 5 alone to 1, while a record linked to 5 and 8 keeps only 8. A record already
        // in 1 gets no second link to it.
        ExecuteSQL(
            Format(QStringLiteral("UPDATE T_InfoFolder T1 SET C_FolderID = %d WHERE C_FolderID = %d AND NOT "
                                  "EXISTS(SELECT C_InfoID FROM T_InfoFolder T2 WHERE T2.C_InfoTypeID = "
                                  "T1.C_InfoTypeID AND T2.C_InfoID = T1.C_InfoID AND T2.C_FolderID <> "
                                  "T1.C_FolderID)"),
                {defaultFolderID, id}));
    }
    ExecuteSQL(Format(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_FolderID = %d"), {id}));
    TKoModificationTrackObjectMapperBase::DoDelete(object);
}

void TFolderMapper::SwapOrder(int folderID1, int folderID2)
{
    auto folder1 = TDomainObject::Create<TFolder>(folderID1);
    auto folder2 = TDomainObject::Create<TFolder>(folderID2);
    QR_ASSERT(!folder1->IsNew() && !folder2->IsNew());
    const int order1 = folder1->GetOrder();
    folder1->SetOrder(folder2->GetOrder());
    folder2->SetOrder(order1);
    TDomainTransaction transaction(*TKoCurrentDBFile::GetConnection());
    folder1->Save();
    folder2->Save();
    transaction.Commit();
}
