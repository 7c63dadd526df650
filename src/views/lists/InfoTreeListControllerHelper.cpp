/*
 * Answers the view controller's questions about a tree list and carries out its moves. Selection
 * is read from the tree, while the current record comes from the data set, so some methods compare
 * the two by record ID. The move methods do not check their preconditions: the matching Can method
 * must have returned true first. Indent and Outdent change the parent, MoveUp and MoveDown the
 * place among siblings.
 */
#include "lists/InfoTreeListControllerHelper.h"

#include "TreeList.h"
#include "TreeListModel.h"
#include "lists/InfoViewDataSet.h"
#include "qrUtils.h"
#include "records/InfoObjectBase.h"
#include "records/InfoObjectMapperBase.h"

#include <QItemSelectionModel>
#include <QScopeGuard>

namespace
{

TSortDirection DirectionOf(TGridSortOrder order)
{
    return order == TGridSortOrder::Descending ? sdDescending : sdAscending;
}

} // namespace

TInfoTreeListControllerHelper::TInfoTreeListControllerHelper(TTreeList& treeList)
    : treeList_(treeList)
{
}

QModelIndex TInfoTreeListControllerHelper::FocusedNode() const
{
    const QModelIndex current = treeList_.currentIndex();
    // Column 0 stands for the whole row, whichever cell has the focus; the other methods take
    // parents and siblings from it.
    return current.isValid() ? current.siblingAtColumn(0) : QModelIndex();
}

QList<QModelIndex> TInfoTreeListControllerHelper::SelectedNodes() const
{
    // In Qt a row counts here when its cells are all selected, and it is returned as its column 0
    // index. A view without a model has no selection model.
    return treeList_.selectionModel() ? treeList_.selectionModel()->selectedRows() : QList<QModelIndex>();
}

int TInfoTreeListControllerHelper::NodeRecordID(const QModelIndex& node) const
{
    const QVariant key = treeList_.Model()->KeyOf(node);
    // An invalid index, such as the parent of a top-level node, is expected to have a null key and
    // so becomes NullInteger, the parent ID of a top-level record.
    return key.isNull() ? NullInteger : key.toInt();
}

bool TInfoTreeListControllerHelper::HasSelection() const
{
    return dataSet_ && !SelectedNodes().isEmpty();
}

bool TInfoTreeListControllerHelper::IsSingleSelection() const
{
    if (!dataSet_ || dataSet_->DataSet().IsEmpty())
        return false;
    const QList<QModelIndex> selected = SelectedNodes();
    // One selected row is not enough: it must also be the record at the data set's cursor, as the
    // two can differ.
    return selected.size() == 1 && NodeRecordID(selected.first()) == dataSet_->GetCurrentObject().GetID();
}

void TInfoTreeListControllerHelper::SelectFocused()
{
    if (!dataSet_ || dataSet_->DataSet().IsEmpty())
        return;
    // A record that has no node in the tree leaves the selection as it was.
    const QModelIndex node = treeList_.Model()->IndexOfKey(dataSet_->GetCurrentObject().GetID());
    if (node.isValid())
        treeList_.selectionModel()->select(
            node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QStringList TInfoTreeListControllerHelper::GetSelectedKeys() const
{
    QStringList keys;
    if (!dataSet_)
        return keys;
    // Bookmarks belong to data set rows, so each node is first mapped to its row there.
    for (const QModelIndex& node : SelectedNodes())
        keys.append(dataSet_->DataSet().BookmarkAt(treeList_.Model()->DataSetRowOf(node)));
    return keys;
}

QList<int> TInfoTreeListControllerHelper::GetSelectedIDs() const
{
    QList<int> ids;
    if (!dataSet_)
        return ids;
    // The nodes' own keys: a node selected alone is the focused one only while the focus stays on it.
    for (const QModelIndex& node : SelectedNodes())
        ids.append(NodeRecordID(node));
    return ids;
}

void TInfoTreeListControllerHelper::GetSortInfo(TDataSetSortInfo& sortInfo) const
{
    sortInfo.Clear();
    for (const TGridSortField& field : treeList_.SortFields())
        sortInfo.AddField(field.FieldName, DirectionOf(field.Order));
}

bool TInfoTreeListControllerHelper::IsSorted() const
{
    return !treeList_.SortFields().empty();
}

bool TInfoTreeListControllerHelper::CanMove() const
{
    return dataSet_ && !dataSet_->GetShowDeleted() && FocusedNode().isValid();
}

bool TInfoTreeListControllerHelper::CanIndent() const
{
    // Row 0 has no sibling above it that could become the parent.
    return CanMove() && FocusedNode().row() > 0;
}

bool TInfoTreeListControllerHelper::CanMoveUp() const
{
    return CanIndent();
}

bool TInfoTreeListControllerHelper::CanMoveDown() const
{
    if (!CanMove())
        return false;
    const QModelIndex node = FocusedNode();
    // Of 3 siblings, row 1 can move down (2 < 3) and row 2 cannot (3 < 3 fails).
    return node.row() + 1 < treeList_.Model()->rowCount(node.parent());
}

bool TInfoTreeListControllerHelper::CanOutdent() const
{
    return CanMove() && !dataSet_->DataSet().IsEmpty()
        && dataSet_->GetCurrentObject().GetParentID() != NullInteger;
}

void TInfoTreeListControllerHelper::Reparent(int parentID)
{
    const TInfoObject& current = dataSet_->GetCurrentObject();
    // Works on an object of its own, created from the ID, instead of changing the list's current
    // one. The reference cast throws if the class is not a TInfoObject.
    const TDomainPtr<> loaded = current.GetDomainClass().Create(current.GetID(), true);
    auto& record = dynamic_cast<TInfoObject&>(*loaded);
    record.SetParentID(parentID);
    record.Save();
}

// Makes the node the last child of the sibling above it. With 3 children there, the reference is
// the child at row 2 and the node goes behind it; with none, the new parent itself is the
// reference. In a sorted tree the place is decided by the sort column, so just the parent is
// saved.
void TInfoTreeListControllerHelper::Indent()
{
    const QModelIndex node = FocusedNode();
    const QModelIndex previous = node.siblingAtRow(node.row() - 1);
    const int newParentID = NodeRecordID(previous);
    if (IsSorted()) {
        Reparent(newParentID);
        return;
    }
    const int children = treeList_.Model()->rowCount(previous);
    const QModelIndex reference
        = children > 0 ? treeList_.Model()->index(children - 1, 0, previous) : previous;
    TInfoObjectMapper::MoveInfo(
        dataSet_->GetInfoClass(), NodeRecordID(node), NodeRecordID(reference), true, newParentID, true);
}

// Moves the node up to its parent's level, directly behind that parent. If the parent is row 0 of
// 3, the node goes before row 1; if it is row 2, there is no next sibling and the node goes after
// the parent itself. The fourth argument of MoveInfo tells after from before.
void TInfoTreeListControllerHelper::Outdent()
{
    const QModelIndex node = FocusedNode();
    const QModelIndex parent = node.parent();
    // For a child of a top-level node this is NullInteger, which puts the record at the top level.
    const int newParentID = NodeRecordID(parent.parent());
    if (IsSorted()) {
        Reparent(newParentID);
        return;
    }
    const bool parentHasNext = parent.row() + 1 < treeList_.Model()->rowCount(parent.parent());
    const QModelIndex reference = parentHasNext ? parent.siblingAtRow(parent.row() + 1) : parent;
    TInfoObjectMapper::MoveInfo(dataSet_->GetInfoClass(), NodeRecordID(node), NodeRecordID(reference),
        !parentHasNext, newParentID, true);
}

void TInfoTreeListControllerHelper::MoveUp()
{
    const QModelIndex node = FocusedNode();
    // Goes before the sibling above. The last argument is false because the parent stays, so the
    // NullInteger before it is no new parent.
    TInfoObjectMapper::MoveInfo(dataSet_->GetInfoClass(), NodeRecordID(node),
        NodeRecordID(node.siblingAtRow(node.row() - 1)), false, NullInteger, false);
}

void TInfoTreeListControllerHelper::MoveDown()
{
    const QModelIndex node = FocusedNode();
    TInfoObjectMapper::MoveInfo(dataSet_->GetInfoClass(), NodeRecordID(node),
        NodeRecordID(node.siblingAtRow(node.row() + 1)), true, NullInteger, false);
}

bool TInfoTreeListControllerHelper::IsMultiSelect() const
{
    return treeList_.selectionMode() == QAbstractItemView::ExtendedSelection
        || treeList_.selectionMode() == QAbstractItemView::MultiSelection;
}

int TInfoTreeListControllerHelper::GetRecordCount() const
{
    // Counts the data set's records; the model's rowCount() without a parent would count top-level
    // nodes.
    const TDataSet* dataSet = treeList_.Model()->DataSet();
    return dataSet ? dataSet->RecordCount() : 0;
}
