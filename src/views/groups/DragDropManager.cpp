/*
 * Judges a drop on a navigator's node by where the drag began: one from a folder tree is left to
 * the navigator, any other must come from inside a list page. CanDrop answers while the drag is
 * under way, and Drop carries it out. Drop only asserts part of what CanDrop checks, so CanDrop
 * has to be asked first.
 */
#include "groups/DragDropManager.h"

#include "Exception.h"
#include "groups/FolderDropTree.h"
#include "groups/InfoNavigatorIntf.h"
#include "lists/InfoViewBaseFrm.h"
#include "qrUtils.h"
#include "records/FolderUtils.h"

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
    // The all-records node stands for no group, so a record has nothing to be moved into there.
    if (targetNodeData == TFolderUtils::kAllInfosNodeID)
        return false;
    const TInfoViewBaseForm* page = SourcePage(source);
    return page != nullptr && page->GetInfoTypeID() == navigator.GetInfoTypeID() && page->CanEditFolders();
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
    page->MoveRecordToFolder(navigator.GetCurrentFolderID(), targetNodeData, copy);
}
