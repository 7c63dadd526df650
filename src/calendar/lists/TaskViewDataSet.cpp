/*
 * Decides where the cursor goes when the current task row is removed, and delays inserted tasks
 * that are announced while another row is being edited. Held-back inserts wait as copies in one
 * queue, which is handed to the base class after a post, after a cancel and during a filter
 * change. The cancel is noticed through the data set's AfterCancel event, whose earlier handler is
 * kept, run first and put back on destruction.
 */
#include "lists/TaskViewDataSet.h"

#include "TreeList.h"
#include "TreeListModel.h"
#include "qrUtils.h"
#include "records/InfoObjectBase.h"

#include <QItemSelectionModel>

namespace
{

// The node after the node's subtree: its next sibling, or the next sibling of its nearest ancestor
// that has one.
QModelIndex FollowingNode(const QModelIndex& node)
{
    for (QModelIndex at = node; at.isValid(); at = at.parent()) {
        const QModelIndex next = at.siblingAtRow(at.row() + 1);
        if (next.isValid())
            return next;
    }
    return {};
}

} // namespace

TTaskViewDataSet::~TTaskViewDataSet()
{
    // The rows may outlive this object when another holder shares the source.
    DataSet().Events().AfterCancel = chainedAfterCancel_;
}

void TTaskViewDataSet::AfterCreate()
{
    TInfoViewDataSet::AfterCreate();
    chainedAfterCancel_ = std::exchange(DataSet().Events().AfterCancel, [this](TDataSet& dataSet) {
        if (chainedAfterCancel_)
            chainedAfterCancel_(dataSet);
        HandleHeldBackInserts();
    });
}

int TTaskViewDataSet::FocusAfterRemoval() const
{
    if (!treeList_)
        return NullInteger;
    const QModelIndexList selected
        = treeList_->selectionModel() ? treeList_->selectionModel()->selectedRows() : QModelIndexList();
    const QModelIndex from
        = selected.isEmpty() ? treeList_->Model()->IndexOfKey(GetCurrentObject().GetID()) : selected.first();
    if (!from.isValid())
        return NullInteger;
    // The subtree of the row is skipped, not entered: with A holding B and C, followed by D,
    // removing A leads to D, while removing C also leads to D through its parent.
    QModelIndex target = FollowingNode(from);
    if (!target.isValid())
        target = treeList_->indexAbove(from);
    const QVariant key = treeList_->Model()->KeyOf(target);
    return key.isNull() ? NullInteger : key.toInt();
}

void TTaskViewDataSet::RemoveCurrentRow()
{
    const TDisabledControls disabled(DataSet());
    // Worked out before the base call, because it reads the selection and tree position of the row
    // that is about to go.
    const int focusID = FocusAfterRemoval();
    TInfoViewDataSet::RemoveCurrentRow();
    if (treeList_ && focusID != NullInteger)
        LocateByID(focusID);
}

void TTaskViewDataSet::ObjectInserted(TDomainObject& object)
{
    const TDataSetState state = DataSet().State();
    // The row's own record is announced while its row posts; the base knows it as its own.
    if ((state == dsEdit || state == dsInsert) && object.GetID() != GetCurrentObject().GetID()) {
        heldBackInserts_.push_back(object.GetDomainClass().CreateCopy(object, false));
        return;
    }
    TInfoViewDataSet::ObjectInserted(object);
}

void TTaskViewDataSet::HandleHeldBackInserts()
{
    std::vector<TDomainPtr<>> held;
    // Emptying the member first means an insert held back again during the loop lands in a fresh
    // queue and not in the vector being walked.
    held.swap(heldBackInserts_);
    for (const TDomainPtr<>& object : held)
        TInfoViewDataSet::ObjectInserted(*object);
}

void TTaskViewDataSet::DoAfterPost(TDataSet& dataSet)
{
    TInfoViewDataSet::DoAfterPost(dataSet);
    HandleHeldBackInserts();
}

void TTaskViewDataSet::BeforeFilterChange()
{
    TInfoViewDataSet::BeforeFilterChange();
    HandleHeldBackInserts();
}
