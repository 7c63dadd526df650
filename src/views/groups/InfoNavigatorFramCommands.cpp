// The group commands of the navigator, its drops and how it follows changed groups.
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "groups/DragDropManager.h"
#include "groups/EditFolderFrm.h"
#include "groups/FolderDropTree.h"
#include "groups/FolderTreeUtils.h"
#include "groups/InfoNavigatorFram.h"
#include "groups/MoveFolderFrm.h"
#include "groups/NewFolderFrm.h"
#include "groups/QueryDeleteFolderFrm.h"
#include "lists/InfoViewBaseFrm.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/FolderGateway.h"
#include "records/FolderMapper.h"
#include "records/FolderUtils.h"
#include "records/InfoClass.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace
{

// The parent of a top-level item is null in Qt, so the invisible root stands in for it. Callers
// can then use indexOfChild, removeChild and insertChild the same way at every depth.
QTreeWidgetItem* ParentOrRoot(QTreeWidgetItem* node)
{
    return node->parent() ? node->parent() : node->treeWidget()->invisibleRootItem();
}

// A node counts as within itself. A null node gives false, which callers rely on when the target
// is the top level.
bool IsWithin(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor)
{
    for (; node != nullptr; node = node->parent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// The last node in tree order: the default group's, which the tree keeps last.
QTreeWidgetItem* LastNode(const QTreeWidget* tree)
{
    // An empty tree asks for index -1, for which Qt returns nullptr, so the result is then
    // nullptr. Otherwise the loop goes down through last children: with roots A and B, where B
    // holds C and D, the result is D.
    QTreeWidgetItem* node = tree->topLevelItem(tree->topLevelItemCount() - 1);
    while (node != nullptr && node->childCount() > 0)
        node = node->child(node->childCount() - 1);
    return node;
}

// Moves the node to the end of the new parent's children (the top level for nullptr), keeping the
// selection it had.
void MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent)
{
    // Fetched before the node is detached, because a detached item no longer belongs to a tree
    // widget.
    QTreeWidget* tree = node->treeWidget();
    const bool selected = node->isSelected();
    // Taking out a selected node makes the tree change its current item; the blocker keeps that
    // and the reselection below from being signalled as a new choice.
    const QSignalBlocker blocker(tree);
    // removeChild only detaches; the node and its subtree stay alive and belong to nobody until
    // addChild hands them to the new parent.
    ParentOrRoot(node)->removeChild(node);
    (newParent ? newParent : tree->invisibleRootItem())->addChild(node);
    if (selected) {
        tree->setCurrentItem(node);
        node->setSelected(true);
    }
}

} // namespace

int TInfoNavigatorFrame::GetCurrentFolderID() const
{
    // NullInteger means that the group tree has no selected node; NewFolder passes that value on
    // to its dialog as it is.
    const QTreeWidgetItem* node = SelectedFolderNode();
    return node ? TTreeViewUtils::GetNodeData(node) : NullInteger;
}

TInfoFolderSortKind TInfoNavigatorFrame::GetFolderSortKind() const
{
    // The class name is the key of the stored sort kind, so infoClass_ must be set before the sort
    // kind is read or changed.
    QR_ASSERT(infoClass_ != nullptr);
    return TFileOptions::GetInstance()->GetGeneralOptions().GetFolderSortKind(infoClass_->ClassName());
}

void TInfoNavigatorFrame::SetFolderSortKind(TInfoFolderSortKind kind)
{
    if (kind == GetFolderSortKind())
        return;
    // Stored even when the group tree is hidden; only the reload below depends on its visibility.
    TFileOptions::GetInstance()->GetGeneralOptions().SetFolderSortKind(infoClass_->ClassName(), kind);
    if (!IsFolderTreeVisible())
        return;
    // The selection is carried over the reload by id, and lastSelectedNode_ is looked up again
    // afterwards, because pointers to the old nodes can't be relied on once the tree is loaded
    // anew.
    const int selectedID = GetCurrentFolderID();
    LoadFolderTree();
    const QSignalBlocker blocker(tvInfoFolder);
    if (selectedID != NullInteger) {
        TTreeViewUtils::SelectNodeByData(tvInfoFolder, selectedID);
        lastSelectedNode_ = SelectedFolderNode();
    }
}

void TInfoNavigatorFrame::SetPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
}

// ---- the group dialogs; the navigator follows their changes through the group notifications, but
// for a moved group, whose node it moves itself.

bool TInfoNavigatorFrame::NewFolder()
{
    bool created = false;
    int newID = NullInteger;
    // If the dialog throws, RunCommand shows the error and returns, so created is still false. The
    // other dialog commands use their result flag in the same way.
    RunCommand([&] { created = TNewFolderForm::Execute(infoTypeID_, GetCurrentFolderID(), this, newID); });
    return created;
}

bool TInfoNavigatorFrame::DeleteFolder()
{
    QR_ASSERT(CanDeleteFolder());
    const QTreeWidgetItem* node = SelectedFolderNode();
    // The id is copied before the dialog runs, since ObjectDeleted may destroy the node during it.
    // The node must not be used after Execute.
    const int folderID = TTreeViewUtils::GetNodeData(node);
    // A group that still has child groups is refused with a message before the confirming dialog
    // opens.
    if (TFolderGateway::HasChildFolders(infoTypeID_, folderID)) {
        TMsgBoxUtils::ShowInformation(
            Format(
                TKoRSStore::GetInstance()->GetCannotDeleteFolderWhichContainsSubFolderFmt(), {node->text(0)}),
            this);
        return false;
    }
    bool deleted = false;
    RunCommand([&] { deleted = TQueryDeleteFolderForm::Execute(infoTypeID_, folderID, this); });
    return deleted;
}

bool TInfoNavigatorFrame::RenameFolder()
{
    QR_ASSERT(CanRenameFolder());
    bool renamed = false;
    RunCommand([&] { renamed = TEditFolderForm::Execute(GetCurrentFolderID(), this); });
    return renamed;
}

bool TInfoNavigatorFrame::MoveFolder()
{
    QR_ASSERT(CanMoveFolder());
    QTreeWidgetItem* node = SelectedFolderNode();
    bool moved = false;
    // Filled by the dialog; NullInteger is read by ShowFolderMoved as the top level.
    int newParentID = NullInteger;
    RunCommand(
        [&] { moved = TMoveFolderForm::Execute(TTreeViewUtils::GetNodeData(node), newParentID, this); });
    if (moved)
        ShowFolderMoved(node, newParentID);
    return moved;
}

bool TInfoNavigatorFrame::CanDeleteFolder() const
{
    const QTreeWidgetItem* node = SelectedFolderNode();
    // The default group can't be deleted, and since CanRenameFolder and CanMoveFolder return this
    // same result, it can't be renamed or moved either.
    return node != nullptr && TTreeViewUtils::GetNodeData(node) != defaultFolderID_;
}

bool TInfoNavigatorFrame::CanMoveFolderUp() const
{
    QTreeWidgetItem* node = SelectedFolderNode();
    // With the roots A, B and the default group in manual order, A is refused because its index is
    // 0, B may move up, and the default group is refused as the last node of the tree.
    return GetFolderSortKind() == ifskByOrder && node != nullptr && node != LastNode(tvInfoFolder)
        && ParentOrRoot(node)->indexOfChild(node) > 0;
}

bool TInfoNavigatorFrame::CanMoveFolderDown() const
{
    QTreeWidgetItem* node = SelectedFolderNode();
    if (GetFolderSortKind() != ifskByOrder || node == nullptr)
        return false;
    QTreeWidgetItem* parent = ParentOrRoot(node);
    const int index = parent->indexOfChild(node);
    // The next sibling must exist and must not be the tree's last node, so that nothing slips
    // below the default group. With the roots A, B and the default group, A may move down but B
    // may not.
    return index + 1 < parent->childCount() && parent->child(index + 1) != LastNode(tvInfoFolder);
}

bool TInfoNavigatorFrame::CanSortFolders() const
{
    return SelectedFolderNode() != nullptr;
}

void TInfoNavigatorFrame::MoveFolderUp()
{
    QR_ASSERT(CanMoveFolderUp());
    QTreeWidgetItem* node = SelectedFolderNode();
    QTreeWidgetItem* parent = ParentOrRoot(node);
    const int index = parent->indexOfChild(node);
    QTreeWidgetItem* previous = parent->child(index - 1);
    // The stored order is swapped before the tree is touched, so an exception here leaves the tree
    // as it was.
    TFolderMapper::SwapOrder(TTreeViewUtils::GetNodeData(node), TTreeViewUtils::GetNodeData(previous));
    const QSignalBlocker blocker(tvInfoFolder);
    // From index 2, the node is taken out and put back at 1, which pushes the previous sibling to
    // 2. The detached node loses its selection and expanded state, so both are set again below.
    parent->removeChild(node);
    parent->insertChild(index - 1, node);
    tvInfoFolder->setCurrentItem(node);
    node->setSelected(true);
    node->setExpanded(true);
    previous->setExpanded(true);
}

void TInfoNavigatorFrame::MoveFolderDown()
{
    QR_ASSERT(CanMoveFolderDown());
    QTreeWidgetItem* node = SelectedFolderNode();
    QTreeWidgetItem* parent = ParentOrRoot(node);
    const int index = parent->indexOfChild(node);
    QTreeWidgetItem* next = parent->child(index + 1);
    TFolderMapper::SwapOrder(TTreeViewUtils::GetNodeData(node), TTreeViewUtils::GetNodeData(next));
    const QSignalBlocker blocker(tvInfoFolder);
    // The next sibling is moved over the node instead of the node itself: with the node at 1, the
    // sibling goes from 2 to 1 and the node ends at 2. The node stays in the tree and keeps its
    // selection, so no reselection is needed here.
    parent->removeChild(next);
    parent->insertChild(index, next);
    node->setExpanded(true);
    next->setExpanded(true);
}

// ---- moving a group onto a node

QTreeWidgetItem* TInfoNavigatorFrame::TargetParentNode(int targetID) const
{
    // The all-records node and the default group both stand for the top level. An id that isn't
    // found also gives nullptr below, so a caller must tell the two cases apart, as
    // CanMoveFolderTo does.
    if (targetID == TFolderUtils::kAllInfosNodeID || targetID == defaultFolderID_)
        return nullptr;
    return TTreeViewUtils::FindNodeByData(tvInfoFolder, targetID);
}

bool TInfoNavigatorFrame::CanMoveFolderTo(int targetID) const
{
    QTreeWidgetItem* node = SelectedFolderNode();
    if (node == nullptr || TTreeViewUtils::GetNodeData(node) == defaultFolderID_)
        return false;
    QTreeWidgetItem* target = TargetParentNode(targetID);
    // Here nullptr means an unknown id rather than the top level.
    if (target == nullptr && targetID != TFolderUtils::kAllInfosNodeID && targetID != defaultFolderID_)
        return false;
    // A group can't go into itself or one of its descendants, which would form a cycle, nor to the
    // parent it already has. For a root moved to the top level both sides of the comparison are
    // nullptr, so that is refused too.
    if (IsWithin(target, node) || target == node->parent())
        return false;
    const int excluded = defaultFolderID_ == NullInteger ? TFolderUtils::kAllInfosNodeID : defaultFolderID_;
    // The move is refused if the target already has a child with the same name.
    return TTreeViewUtils::FindChildByText(tvInfoFolder, target, node->text(0), false, excluded) == nullptr;
}

void TInfoNavigatorFrame::MoveFolderTo(int targetID)
{
    // Expects that CanMoveFolderTo has accepted targetID; only the selected node is asserted here.
    QTreeWidgetItem* node = SelectedFolderNode();
    QR_ASSERT(node != nullptr);
    QTreeWidgetItem* target = TargetParentNode(targetID);
    auto folder = TDomainObject::Create<TFolder>(TTreeViewUtils::GetNodeData(node));
    folder->SetParentID(target ? TTreeViewUtils::GetNodeData(target) : NullInteger);
    // The parent must be set first, because the next order number is asked for among the children
    // of the new parent.
    folder->SetOrder(TFolderGateway::GetNextOrder(infoTypeID_, folder->GetParentID()));
    folder->Save();
    // The tree changes only after Save has returned, so a failed save leaves the node in place.
    ShowFolderMoved(node, folder->GetParentID());
}

void TInfoNavigatorFrame::ShowFolderMoved(QTreeWidgetItem* node, int newParentID)
{
    MoveNode(node,
        newParentID == NullInteger ? nullptr : TTreeViewUtils::FindNodeByData(tvInfoFolder, newParentID));
    // MoveNode appends the node, which at the top level puts it behind the default group; this
    // step brings it to its proper place.
    PlaceNewNode(node);
    node->setExpanded(true);
}

void TInfoNavigatorFrame::PlaceNewNode(QTreeWidgetItem* node)
{
    const QSignalBlocker blocker(tvInfoFolder);
    if (GetFolderSortKind() == ifskByName) {
        TFolderTreeUtils::SortTreeNode(ParentOrRoot(node), defaultFolderID_, false);
    } else if (node->parent() == nullptr) {
        // The default group stays the last root.
        QTreeWidgetItem* defaultNode = TTreeViewUtils::FindNodeByData(tvInfoFolder, defaultFolderID_);
        // Nothing to do if the default group isn't a root or is the node itself. In manual order,
        // a node below another group stays where it was added.
        if (defaultNode != nullptr && defaultNode->parent() == nullptr && defaultNode != node) {
            const bool selected = node->isSelected();
            tvInfoFolder->takeTopLevelItem(tvInfoFolder->indexOfTopLevelItem(node));
            // The default group's index is read after the node is taken out, as the removal may
            // shift it. With A, the default group and a new node, the node leaves index 2 and goes
            // in at 1, giving A, the new node, the default group.
            tvInfoFolder->insertTopLevelItem(tvInfoFolder->indexOfTopLevelItem(defaultNode), node);
            if (selected) {
                tvInfoFolder->setCurrentItem(node);
                node->setSelected(true);
            }
        }
    }
    UpdateRootLines();
}

// ---- drops

bool TInfoNavigatorFrame::CanDropAt(QTreeWidget* tree, const QPoint& pos, const QObject* source) const
{
    const QTreeWidgetItem* node = tree->itemAt(pos);
    return node != nullptr && TDragDropManager::CanDrop(*this, source, TTreeViewUtils::GetNodeData(node));
}

void TInfoNavigatorFrame::DropAt(QTreeWidget* tree, const QPoint& pos, const QObject* source, bool copy)
{
    const QTreeWidgetItem* node = tree->itemAt(pos);
    // The position is looked up again, so a drop must come where CanDropAt has found a node.
    QR_ASSERT(node != nullptr);
    TDragDropManager::Drop(*this, copy, source, TTreeViewUtils::GetNodeData(node));
}

void TInfoNavigatorFrame::RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, QString(), this);
    }
}

// ---- following the groups of this record type

void TInfoNavigatorFrame::ObjectInserted(TDomainObject& object)
{
    const auto& folder = static_cast<const TFolder&>(object);
    if (folder.GetInfoTypeID() != infoTypeID_)
        return;
    QTreeWidgetItem* node = nullptr;
    {
        const QSignalBlocker blocker(tvInfoFolder);
        node = TFolderTreeUtils::AddFolderNode(tvInfoFolder, folder);
    }
    PlaceNewNode(node);
    tvInfoFolder->scrollToItem(node);
    UpdateLayout();
}

void TInfoNavigatorFrame::ObjectUpdated(TDomainObject& object)
{
    const auto& folder = static_cast<const TFolder&>(object);
    if (folder.GetInfoTypeID() != infoTypeID_)
        return;
    QTreeWidgetItem* node = TTreeViewUtils::FindNodeByData(tvInfoFolder, folder.GetID());
    if (node == nullptr)
        return;
    node->setText(0, folder.GetName());
    if (node == lastSelectedNode_ && ListPage() != nullptr)
        GetListener()->SetWorkPageCaption(node->text(0));
    if (GetFolderSortKind() == ifskByName) {
        const QSignalBlocker blocker(tvInfoFolder);
        TFolderTreeUtils::SortTreeNode(ParentOrRoot(node), defaultFolderID_, false);
    }
    tvInfoFolder->scrollToItem(node);
}

void TInfoNavigatorFrame::ObjectDeleted(TDomainObject& object)
{
    const auto& folder = static_cast<const TFolder&>(object);
    if (folder.GetInfoTypeID() != infoTypeID_)
        return;
    if (TInfoViewBaseForm* page = ListPage())
        page->ObjectDeleted(object);
    QTreeWidgetItem* node = TTreeViewUtils::FindNodeByData(tvInfoFolder, folder.GetID());
    if (node == nullptr)
        return;
    const bool lostSelection = IsWithin(lastSelectedNode_, node);
    {
        const QSignalBlocker blocker(tvInfoFolder);
        delete node;
        if (lostSelection) {
            tvInfoFolder->clearSelection();
            lastSelectedNode_ = nullptr;
        }
    }
    UpdateRootLines();
    UpdateLayout();
    if (lostSelection) {
        // The page follows the deleted group itself; the navigator shows all records with it.
        const QSignalBlocker blocker(tvAllInfos);
        AllInfosNode()->setSelected(true);
        lastSelectedNode_ = AllInfosNode();
        if (ListPage() != nullptr)
            GetListener()->SetWorkPageCaption(AllInfosNode()->text(0));
    }
    UpdateTabOrder();
}
