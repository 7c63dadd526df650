#pragma once

#include "ListFile.h"
#include "TestSupport.h"
#include "lists/TaskViewFrm.h"

#include <QMimeData>

#include <functional>
#include <memory>

namespace morvallin::test
{

// The task list page offscreen over a fresh data file, its settings in a folder of the test's own,
// the clock at 2024-05-20 15:12.
class TaskViewTest : public ListFileTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The page over all tasks in the view type given.
    TTaskViewForm& OpenPage(TGridViewType type);
    // A saved task under the parent (the null integer for none), set up further by change.
    int SaveTask(const QString& content, int parentID, const std::function<void(TTask&)>& change = {});
    // "Subject(child, child)" for the nodes under parent, in display order.
    QString Outline(const QModelIndex& parent = {}) const;
    TTreeList& Tree() const { return *page_->GetTreeList(); }
    QModelIndex Node(int id) const;
    // Drags the task's node with the mouse (a press and moves past the drag distance), then drops
    // it on the target's row with the keys held (on no node: below the last row). Answers whether
    // the tree accepted the drop.
    bool DragAndDrop(int sourceID, int targetID, Qt::KeyboardModifiers keys);

    TempDir config_;
    std::unique_ptr<TTaskViewForm> page_;
};

} // namespace morvallin::test
