/*
 * Connects the task tree to the task records: it styles rows, plans and carries out drops, toggles
 * completion, stores which nodes are expanded and turns double clicks into editing or inserting.
 * The constructor hooks into the tree and the destructor takes the styler, drop callbacks and
 * event filter out again. Drops, completion and expansion change nothing while deleted tasks are
 * shown or no data set is open. Commands run through RunCommand, which reports failures instead of
 * letting them out into the event loop.
 */
#include "lists/TaskTreeListEventHandler.h"

#include "Exception.h"
#include "TreeListModel.h"
#include "controls/qrDBTreeList.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "events/Task.h"
#include "events/TaskGateway.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "lists/TaskViewRowLook.h"
#include "qrUtils.h"
#include "records/InfoObjectMapperBase.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace
{

int RecordID(const TTreeListModel& model, const QModelIndex& node)
{
    const QVariant key = model.KeyOf(node);
    // A node without a key, such as the root above the top-level tasks, gives NullInteger, which
    // serves as the parent ID of a top-level task.
    return key.isNull() ? NullInteger : key.toInt();
}

// The same node, or both the invisible root.
bool SameNode(const QModelIndex& a, const QModelIndex& b)
{
    return a.siblingAtColumn(0) == b.siblingAtColumn(0);
}

} // namespace

TTaskTreeListEventHandler::TTaskTreeListEventHandler(
    TqrDBTreeList& tree, TInfoViewController& controller, QObject& page)
    : QObject()
    , tree_(&tree)
    , controller_(controller)
    , page_(page)
    , chained_(tree.Model()->CellStyler())
{
    TTreeListModel* model = tree.Model();
    model->SetCellStyler([this, model](int row, int column, TGridCellStyle& style) {
        // The earlier styler runs first, so the task look is laid over its result.
        if (chained_)
            chained_(row, column, style);
        if (const TDataSet* dataSet = model->DataSet())
            TTaskViewRowLook::StyleTreeRow(*dataSet, row, style);
    });
    const int percent = tree.ColumnByName(tree.objectName() + QStringLiteral("C_CompletionPercent"));
    if (percent >= 0)
        tree.ChangeColumn(
            percent, [](TGridColumn& column) { column.DisplayText = &TTaskViewRowLook::PercentText; });
    // Both callbacks go through PlanDrop, so a drop is accepted by the same rules that offered it.
    tree.SetCanDrop([this](const TTreeDropProposal& proposal) { return PlanDrop(proposal).has_value(); });
    tree.SetDrop([this](const TTreeDropProposal& proposal) { return Drop(proposal); });
    connect(&tree, &TqrDBTreeList::StateClick, this, &TTaskTreeListEventHandler::ToggleCompleted);
    connect(&tree, &TTreeList::ExpandedStateChanged, this, &TTaskTreeListEventHandler::StoreExpandedState);
    // Mouse events of an item view arrive at its viewport, so a filter on the tree itself would
    // miss them.
    tree.viewport()->installEventFilter(this);
}

TTaskTreeListEventHandler::~TTaskTreeListEventHandler()
{
    if (!tree_)
        return;
    tree_->Model()->SetCellStyler(chained_);
    // The callbacks hold a pointer to this handler and must not outlive it.
    tree_->SetCanDrop({});
    tree_->SetDrop({});
    tree_->viewport()->removeEventFilter(this);
}

TInfoViewDataSet* TTaskTreeListEventHandler::DataSet() const
{
    return controller_.GetDataSet();
}

bool TTaskTreeListEventHandler::ShowsDeleted() const
{
    // A missing data set counts as showing deleted tasks, so the callers that change tasks stop at
    // this one check.
    return !DataSet() || DataSet()->GetShowDeleted();
}

// Works out what a drop would do without changing anything, and gives no value when it is not
// allowed or would leave the tree as it is. A task keeps its place under the same rules whether
// the drop is only being offered or carried out.
std::optional<TTaskTreeMove> TTaskTreeListEventHandler::PlanDrop(const TTreeDropProposal& proposal) const
{
    if (!tree_ || ShowsDeleted())
        return std::nullopt;
    const TTreeListModel& model = *tree_->Model();
    const QModelIndex dragged = model.IndexOfKey(proposal.SourceKey);
    const bool hasTarget = !proposal.TargetKey.isNull();
    // A drop on empty space takes the last top-level task as its reference and goes after it. In
    // an empty tree the row is -1, the index is invalid and the drop is refused below.
    const QModelIndex target
        = hasTarget ? model.IndexOfKey(proposal.TargetKey) : model.index(model.rowCount() - 1, 0);
    if (!dragged.isValid() || !target.isValid() || SameNode(target, dragged))
        return std::nullopt;
    const bool sorted = !tree_->SortFields().empty();
    // Shift makes the task a child of the target, as does a top-level target in a sorted tree;
    // otherwise Alt puts it after the target and no key before it. Shift wins when both are held.
    enum { Before, After, AsChild } kind = After;
    if (hasTarget
        && (proposal.Modifiers.testFlag(Qt::ShiftModifier) || (sorted && !target.parent().isValid())))
        kind = AsChild;
    else if (hasTarget && !proposal.Modifiers.testFlag(Qt::AltModifier))
        kind = Before;
    const QModelIndex newParent = kind == AsChild ? target : target.parent();
    // A task cannot move beneath itself or its own descendants, which would cut the branch off
    // from the root.
    if (SameNode(newParent, dragged) || model.IsDescendant(dragged, newParent))
        return std::nullopt;
    const bool sameParent = SameNode(newParent, dragged.parent());
    TTaskTreeMove move;
    move.TaskID = RecordID(model, dragged);
    move.NewParentID = RecordID(model, newParent);
    move.ChangeParent = !sameParent;
    // In a sorted tree the sort fields decide the order, so only a change of parent has any
    // effect.
    if (sorted) {
        if (sameParent)
            return std::nullopt;
        move.ParentOnly = true;
        return move;
    }
    // The task is already there: dragging row 2 before row 3, or after row 1, of the same parent
    // changes nothing.
    if (sameParent
        && ((kind == Before && SameNode(dragged.siblingAtRow(dragged.row() + 1), target))
            || (kind == After && SameNode(dragged.siblingAtRow(dragged.row() - 1), target))))
        return std::nullopt;
    // A child drop also counts as after, and its reference is then the new parent itself.
    move.After = kind != Before;
    move.ReferenceID = RecordID(model, target);
    return move;
}

bool TTaskTreeListEventHandler::Drop(const TTreeDropProposal& proposal)
{
    const std::optional<TTaskTreeMove> move = PlanDrop(proposal);
    if (!move)
        return false;
    bool moved = false;
    RunCommand([&] {
        if (move->ParentOnly) {
            auto task = TDomainObject::Create<TTask>(move->TaskID, true);
            task->SetParentID(move->NewParentID);
            task->Save();
        } else {
            TInfoObjectMapper::MoveInfo(DataSet()->GetInfoClass(), move->TaskID, move->ReferenceID,
                move->After, move->NewParentID, move->ChangeParent);
        }
        // Reached only when the command did not throw. RunCommand swallows the error, so this flag
        // is what tells the tree that the drop failed.
        moved = true;
    });
    return moved;
}

void TTaskTreeListEventHandler::ToggleCompleted(const QVariant& key)
{
    if (ShowsDeleted() || key.isNull())
        return;
    RunCommand([&] {
        auto task = TDomainObject::Create<TTask>(key.toInt(), true);
        task->SetCompletedFlag(!task->GetCompletedFlag());
        task->Save();
    });
}

void TTaskTreeListEventHandler::StoreExpandedState(const QVariant& key, bool expanded)
{
    if (ShowsDeleted() || key.isNull())
        return;
    // Must be checked before the insert: only the first change starts the timer, so expanding many
    // nodes in one go ends in a single save. A node changed twice keeps its last state.
    if (pendingExpanded_.isEmpty())
        QTimer::singleShot(0, this, &TTaskTreeListEventHandler::SavePendingExpandedStates);
    pendingExpanded_.insert(key.toInt(), expanded);
}

void TTaskTreeListEventHandler::SavePendingExpandedStates()
{
    QHash<int, bool> pending;
    // Emptied before saving, so a change that comes in during the save collects anew and starts
    // its own timer.
    pending.swap(pendingExpanded_);
    RunCommand([&] { TTaskGateway::SaveExpandedFlags(pending); });
}

bool TTaskTreeListEventHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // When this gives true the double click is used up and the tree does not see it.
    if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton)
        return HandleDoubleClick(mouse->position().toPoint());
    // Posted rather than sent, so the page gets it after the tree has dealt with the press. The
    // event queue takes ownership of the event.
    QCoreApplication::postEvent(
        &page_, new QEvent(static_cast<QEvent::Type>(TInfoViewBaseForm::kFocusGridMessage)));
    return false;
}

bool TTaskTreeListEventHandler::HandleDoubleClick(const QPoint& position)
{
    if (!tree_ || !DataSet())
        return false;
    const int folderID = DataSet()->GetFolderID();
    if (tree_->indexAt(position).isValid()) {
        // Returning false leaves the double click to the tree when the task cannot be edited.
        if (!controller_.CanEdit())
            return false;
        RunCommand([&] { controller_.Edit(folderID); });
    } else {
        // A double click on empty space adds a task to the data set's folder instead.
        RunCommand([&] { controller_.Insert(folderID); });
    }
    return true;
}

void TTaskTreeListEventHandler::RunCommand(const std::function<void()>& command)
{
    // Qt does not support exceptions passing through its event loop, and these commands start from
    // signals, timers and event filters, so they are caught here.
    try {
        command();
    } catch (const EAbort&) {
        // The user was told already.
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, QString(), tree_);
    }
}
