#pragma once

#include "TreeList.h"
#include "lists/InfoViewDataSet.h"
#include "qrDomainBase.h"

#include <QPointer>

#include <vector>

class QModelIndex;

// The task list's record set. While a tree shows it, a removed row hands the cursor to the task
// below the one the user was on (the one above at the end). A task inserted while the cursor row is
// being edited (the completed copy a recurring task leaves as its row is posted) joins the list only
// after that row is posted or the edit is cancelled, so the edit is never disturbed.
class TTaskViewDataSet : public TInfoViewDataSet
{
public:
    using TInfoViewDataSet::TInfoViewDataSet;
    ~TTaskViewDataSet() override;

    // The tree that shows the set; nullptr for none. Not owned.
    void SetTreeList(TTreeList* treeList) { treeList_ = treeList; }
    TTreeList* GetTreeList() const { return treeList_; }

    void ObjectInserted(TDomainObject& object) override;

protected:
    void AfterCreate() override;
    void RemoveCurrentRow() override;
    void DoAfterPost(TDataSet& dataSet) override;
    void BeforeFilterChange() override;

private:
    // The task to focus once the cursor row has gone, or the null integer.
    int FocusAfterRemoval() const;
    void HandleHeldBackInserts();

    QPointer<TTreeList> treeList_;
    std::vector<TDomainPtr<>> heldBackInserts_;
    TDataSetNotifyEvent chainedAfterCancel_;
};
