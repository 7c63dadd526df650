/*
 * Sets up the task view page for its tests and plays a full drag and drop on its tree. SaveTask
 * fills the store, OpenPage shows it, and Node and Outline read the tree's model. DragAndDrop
 * starts a real drag with mouse events, catches the drag object the tree makes, and sends copies
 * of its data back as enter, move and drop events, because no drag loop runs offscreen.
 */
#include "TaskViewFixture.h"

#include "Options.h"
#include "TaskTestPage.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "details/InfoDetailsFram.h"
#include "editors/EditInfoFormRegistry.h"
#include "lists/TaskViewModule.h"

#include <QApplication>
#include <QChildEvent>
#include <QDrag>
#include <QPointer>
#include <QTest>

namespace morvallin::test
{

namespace
{

// The offscreen platform ends a drag at once; the drag is caught as the view makes it.
class TDragCatcher : public QObject
{
public:
    // The drag made while the catcher watched; children come and go as the view works, and a child
    // is still a plain object as it joins.
    const QDrag* Drag() const
    {
        // The type is asked for here and not as the child joins, when its own constructor has not
        // run yet. Children deleted meanwhile have become null pointers and are passed over.
        for (const QPointer<QObject>& child : children_)
            if (const auto* drag = qobject_cast<const QDrag*>(child.data()))
                return drag;
        return nullptr;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            children_.append(static_cast<QChildEvent*>(event)->child());
        // The event goes on to the tree, which works as if unwatched.
        return false;
    }

private:
    QList<QPointer<QObject>> children_;
};

} // namespace

void TaskViewTest::SetUp()
{
    // The settings folder is redirected before the options are shut down, so options loaded from
    // here on look in the test's own folder.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    TOptions::ShutDown();
    ListFileTest::SetUp();
    RegisterTaskViews();
    // The task editor's own pane is made elsewhere; the subject alone serves here.
    RegisterDetailsFrame<TTaskFieldsFrame>(TTask::ClassType());
}

void TaskViewTest::TearDown()
{
    // Editors go before the page, and the page before the base fixture takes away what lies
    // beneath it.
    TEditInfoFormRegistry::GetInstance().FreeAll();
    page_.reset();
    ListFileTest::TearDown();
    TOptions::ShutDown();
}

TTaskViewForm& TaskViewTest::OpenPage(TGridViewType type)
{
    // A second call replaces the page of the first, so references to the old page or its tree no
    // longer hold.
    page_ = std::make_unique<TTaskViewForm>();
    page_->resize(900, 500);
    page_->show();
    QApplication::setActiveWindow(page_.get());
    page_->SetInfoTypeID(TTask::ClassType().GetInfoTypeID());
    page_->ShowAll();
    page_->SetGridViewType(type);
    if (type == gvtTree)
        Tree().expandAll();
    // The panes take their places.
    QCoreApplication::processEvents();
    return *page_;
}

int TaskViewTest::SaveTask(const QString& content, int parentID, const std::function<void(TTask&)>& change)
{
    auto task = NewTaskObject(content);
    task->SetParentID(parentID);
    // Runs with content and parent already set and before the save, so it can override either; an
    // empty function is skipped.
    if (change)
        change(*task);
    task->Save();
    return task->GetID();
}

// Writes a level as a comma-separated list and calls itself for the children, which follow in
// brackets: A with A1 and A2, then B, reads "A(A1, A2), B".
QString TaskViewTest::Outline(const QModelIndex& parent) const
{
    QStringList parts;
    const TTreeListModel& model = *Tree().Model();
    const int subject = Tree().ColumnByName(QStringLiteral("tlListC_Content"));
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, subject, parent);
        // Children hang below the first column in the model, so the subject's index is exchanged
        // for that one before going down.
        const QString below = Outline(child.siblingAtColumn(0));
        parts << child.data().toString() + (below.isEmpty() ? QString() : QStringLiteral("(%1)").arg(below));
    }
    return parts.join(QStringLiteral(", "));
}

QModelIndex TaskViewTest::Node(int id) const
{
    return Tree().Model()->IndexOfKey(id, Tree().ColumnByName(QStringLiteral("tlListC_Content")));
}

bool TaskViewTest::DragAndDrop(int sourceID, int targetID, Qt::KeyboardModifiers keys)
{
    TTreeList& tree = Tree();
    tree.expandAll();
    QCoreApplication::processEvents();
    // The kit's drag starts on a press on a selected node.
    tree.FocusKey(sourceID);
    // Selects the node focused just above, as a whole row; whatever was selected before is dropped
    // from the drag.
    tree.selectionModel()->select(
        tree.currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    TDragCatcher catcher;
    tree.installEventFilter(&catcher);
    const QPoint press = tree.visualRect(Node(sourceID)).center();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, press);
    // The first move arms the drag, the second, far enough away, starts it.
    for (const int distance : {1, 3 * QApplication::startDragDistance()}) {
        const QPoint to = press + QPoint(distance, 0);
        // Built by hand so that the left button counts as held down during the move.
        QMouseEvent move(QEvent::MouseMove, to, tree.viewport()->mapToGlobal(to), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &move);
    }
    tree.removeEventFilter(&catcher);
    const QDrag* drag = catcher.Drag();
    // Reported as a failure of its own, since the plain false that is returned would look like a
    // refused drop.
    if (!drag) {
        ADD_FAILURE() << "no drag started";
        return false;
    }
    // The events get a copy of the data and so do not lean on the drag object's lifetime.
    QMimeData mime;
    for (const QString& format : drag->mimeData()->formats())
        mime.setData(format, drag->mimeData()->data(format));
    QPoint point = tree.visualRect(Node(targetID)).center();
    if (targetID == NullInteger) {
        // Begins at the last top-level row and steps down through its open children. With B, C as
        // the last rows it stays at C; with children under C it ends at the lowest of them.
        QModelIndex last = tree.Model()->index(tree.Model()->rowCount() - 1, 0);
        while (tree.indexBelow(last).isValid())
            last = tree.indexBelow(last);
        // One row height below the last row: a bottom edge at 99 and a height of 20 give 119. The
        // point has to lie inside the viewport to be a valid place.
        point = QPoint(10, tree.visualRect(last).bottom() + tree.visualRect(last).height());
        EXPECT_LT(point.y(), tree.viewport()->height()) << "room below the last row";
    }
    QDragEnterEvent enter(point, Qt::MoveAction, &mime, Qt::LeftButton, keys);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(point, Qt::MoveAction, &mime, Qt::LeftButton, keys);
    QApplication::sendEvent(tree.viewport(), &move);
    // As in a real drag, no drop follows a move that was refused.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(point, Qt::MoveAction, &mime, Qt::LeftButton, keys);
    QApplication::sendEvent(tree.viewport(), &drop);
    return drop.isAccepted();
}

} // namespace morvallin::test
