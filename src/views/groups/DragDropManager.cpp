#include "groups/DragDropManager.h"

#include "Exception.h"
#include "groups/FolderDropTree.h"
#include "groups/InfoNavigatorIntf.h"
#include "lists/InfoViewBaseFrm.h"
#include "qrUtils.h"
#include "records/AssociatedInfos.h"
#include "records/FolderUtils.h"
#include "records/InfoObjectBase.h"

#include <QWidget>

namespace
{

bool IsFolderTree(const QObject* source)
{
    return qobject_cast<const TFolderDropTree*>(source) != nullptr;
}

} // namespace

TInfoViewBaseForm* TDragDropManager::SourcePage(const QObject* source)
{
    for (QObject* owner = source ? source->parent() : nullptr; owner != nullptr; owner = owner->parent()) {
        if (auto* page = qobject_cast<TInfoViewBaseForm*>(owner))
            return page;
    }
    return nullptr;
}

bool TDragDropManager::CanDrop(const IInfoNavigator& navigator, const QObject* source, int targetNodeData)
{
    if (IsFolderTree(source))
        return navigator.CanMoveFolderTo(targetNodeData);
    if (targetNodeData == TFolderUtils::kAllInfosNodeID)
        return false;
    const TInfoViewBaseForm* page = SourcePage(source);
    return page != nullptr && page->GetInfoTypeID() == navigator.GetInfoTypeID() && page->CanEdit()
        && page->GetCurrentObject() != nullptr;
}

void TDragDropManager::Drop(IInfoNavigator& navigator, bool copy, const QObject* source, int targetNodeData)
{
    if (IsFolderTree(source)) {
        navigator.MoveFolderTo(targetNodeData);
        return;
    }
    QR_ASSERT(targetNodeData != TFolderUtils::kAllInfosNodeID);
    TInfoViewBaseForm* page = SourcePage(source);
    QR_ASSERT(page != nullptr);
    const TInfoObject* focused = page->GetCurrentObject();
    QR_ASSERT(focused != nullptr);
    // A record of its own, so that saving it never moves the list's cursor under the drop.
    TDomainPtr<> record = focused->GetDomainClass().Create(focused->GetID(), true);
    auto* info = dynamic_cast<TInfoObject*>(record.get());
    QR_ASSERT(info != nullptr);
    MoveRecordToFolder(*info, navigator.GetCurrentFolderID(), targetNodeData, copy);
}

void TDragDropManager::MoveRecordToFolder(TInfoObject& record, int fromFolderID, int toFolderID, bool copy)
{
    TInfoFolders& folders = record.GetFolders();
    if (folders.ContainsID(toFolderID) && (copy || fromFolderID == toFolderID || folders.Count() == 1))
        return;
    if (!copy) {
        if (fromFolderID != NullInteger && folders.ContainsID(fromFolderID))
            folders.RemoveByID(fromFolderID);
        else if (folders.Count() == 1)
            folders.RemoveByID(folders.Item(0)->ID());
    }
    folders.AddFolderByID(toFolderID);
    record.Save();
}
