#include "records/FolderMapper.h"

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
    if (defaultFolderID != NullInteger && defaultFolderID != id) {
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
