#pragma once

#include "lists/InfoViewController.h"

class QModelIndex;

// The controller's helper for a tree list whose node keys are record IDs and whose parent key is the
// record class's parent column. Moves go through the record mapper's manual order, or, while the tree
// is sorted by a column, change only the parent.
class TInfoTreeListControllerHelper final : public IInfoViewControllerHelper
{
public:
    explicit TInfoTreeListControllerHelper(TTreeList& treeList);

    void SetDataSet(TInfoViewDataSet* dataSet) override { dataSet_ = dataSet; }
    bool HasSelection() const override;
    QList<int> GetSelectedIDs() const override;
    QStringList GetSelectedKeys() const override;
    bool IsSingleSelection() const override;
    void SelectFocused() override;
    void GetSortInfo(TDataSetSortInfo& sortInfo) const override;
    bool CanIndent() const override;
    bool CanOutdent() const override;
    bool CanMoveUp() const override;
    bool CanMoveDown() const override;
    void Indent() override;
    void Outdent() override;
    void MoveUp() override;
    void MoveDown() override;
    bool IsMultiSelect() const override;
    int GetRecordCount() const override;

private:
    QModelIndex FocusedNode() const;
    QList<QModelIndex> SelectedNodes() const;
    // The record ID of a node's key; the null integer above the top level.
    int NodeRecordID(const QModelIndex& node) const;
    // A tree list over a data set that does not list the recycle bin, with a focused node.
    bool CanMove() const;
    bool IsSorted() const;
    // Saves the focused record under another parent, leaving the manual order alone.
    void Reparent(int parentID);

    TTreeList& treeList_;
    TInfoViewDataSet* dataSet_ = nullptr;
};
