/*
 * Lets the view controller work with a flat grid through the same interface as with a tree.
 * Selection, sorting and the data set are handed on to the extender.
 */
#pragma once

#include "lists/GridTableViewExtender.h"
#include "lists/InfoViewController.h"

// The controller's helper for a grid's table or card view: the extender's selection and sorting; no
// tree moves.
class TInfoGridViewControllerHelper final : public IInfoViewControllerHelper
{
public:
    explicit TInfoGridViewControllerHelper(TDataGrid& grid);

    void SetDataSet(TInfoViewDataSet* dataSet) override;
    bool HasSelection() const override { return extender_.HasSelection(); }
    QList<int> GetSelectedIDs() const override { return extender_.GetSelectedIDs(); }
    QStringList GetSelectedKeys() const override { return extender_.GetSelectedKeys(); }
    bool IsSingleSelection() const override { return extender_.IsSingleSelection(); }
    void SelectFocused() override { extender_.SelectFocused(); }
    void GetSortInfo(TDataSetSortInfo& sortInfo) const override { extender_.GetSortInfo(sortInfo); }
    // A flat grid has no parents and no manual order here, so the four queries answer false and
    // the four moves below do nothing.
    bool CanIndent() const override { return false; }
    bool CanOutdent() const override { return false; }
    bool CanMoveUp() const override { return false; }
    bool CanMoveDown() const override { return false; }
    void Indent() override { }
    void Outdent() override { }
    void MoveUp() override { }
    void MoveDown() override { }
    bool IsMultiSelect() const override;
    int GetRecordCount() const override;

private:
    // Holds the binding to the grid and the data set; the helper keeps no state besides it. It is
    // built on a grid reference, so the grid must outlive the helper.
    TqrCxGridTableViewExtender extender_;
};
