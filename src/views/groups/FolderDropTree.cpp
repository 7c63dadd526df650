#include "groups/FolderDropTree.h"

#include <QDropEvent>

TFolderDropTree::TFolderDropTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void TFolderDropTree::SetDropHandlers(TCanDrop canDrop, TDrop drop)
{
    canDrop_ = std::move(canDrop);
    drop_ = std::move(drop);
}

void TFolderDropTree::dragEnterEvent(QDragEnterEvent* event)
{
    // Whether a drop is possible depends on the node under the pointer: every move is asked.
    event->accept();
}

bool TFolderDropTree::CanDropFrom(const QPoint& pos, const QObject* source) const
{
    return canDrop_ && canDrop_(pos, source);
}

bool TFolderDropTree::DropFrom(const QPoint& pos, const QObject* source, bool copy)
{
    if (!drop_ || !CanDropFrom(pos, source))
        return false;
    drop_(pos, source, copy);
    return true;
}

void TFolderDropTree::dragMoveEvent(QDragMoveEvent* event)
{
    if (CanDropFrom(event->position().toPoint(), event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TFolderDropTree::dropEvent(QDropEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!drop_ || !CanDropFrom(pos, event->source())) {
        event->ignore();
        return;
    }
    // Reported as a copy, so that a dragging item view never removes the dragged rows itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    DropFrom(pos, event->source(), event->modifiers().testFlag(Qt::ControlModifier));
}
