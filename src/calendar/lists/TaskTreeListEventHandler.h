#pragma once

#include "GridCellStyle.h"
#include "TreeList.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <optional>

class TInfoViewController;
class TInfoViewDataSet;
class TqrDBTreeList;

// A task move that a drop in the task tree asks for. In manual order it goes through the mapper's
// move (next to the reference task, after it unless Before); in a sorted tree only the parent
// changes.
struct TTaskTreeMove {
    int TaskID = 0;
    bool ChangeParent = false;
    // The null integer for the top level.
    int NewParentID = 0;
    bool After = true;
    int ReferenceID = 0;
    bool ParentOnly = false;

    bool operator==(const TTaskTreeMove&) const = default;
};

// The task tree's behaviour: rows drawn as tasks look, the check box completing and reopening a
// task, a press focusing the tree and a double click editing a task or making a new one, the
// expanded state stored in each task, and tasks moved by dragging. A drop goes under the target with
// Shift (or onto a top-level task of a sorted tree), after it with Alt, else before it; below the
// last node it goes after the last top-level task. Nothing is dragged while the list shows the
// recycle bin. What the handler changes on the tree is put back when it goes.
class TTaskTreeListEventHandler : public QObject
{
    Q_OBJECT

public:
    // page: receives the focus message on a press in the tree.
    TTaskTreeListEventHandler(TqrDBTreeList& tree, TInfoViewController& controller, QObject& page);
    ~TTaskTreeListEventHandler() override;

    // The move a drop would carry out; none when the drop is refused.
    std::optional<TTaskTreeMove> PlanDrop(const TTreeDropProposal& proposal) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TInfoViewDataSet* DataSet() const;
    bool ShowsDeleted() const;
    bool Drop(const TTreeDropProposal& proposal);
    void ToggleCompleted(const QVariant& key);
    // Expanding the whole tree announces every node: the states are stored together, once the
    // announcements are over.
    void StoreExpandedState(const QVariant& key, bool expanded);
    void SavePendingExpandedStates();
    bool HandleDoubleClick(const QPoint& position);
    // A failure of a command the mouse started is shown, not passed on.
    void RunCommand(const std::function<void()>& command);

    QPointer<TqrDBTreeList> tree_;
    TInfoViewController& controller_;
    QObject& page_;
    TGridCellStyler chained_;
    QHash<int, bool> pendingExpanded_;
};
