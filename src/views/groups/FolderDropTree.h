#pragma once

#include <QTreeWidget>

#include <functional>

// A navigator's tree that records and group nodes are dropped on. The owner decides through two
// hooks; the tree never changes its own nodes on a drop, so a dragged node stays where it was until
// the owner moves it.
class TFolderDropTree : public QTreeWidget
{
    Q_OBJECT

public:
    using TCanDrop = std::function<bool(const QPoint& pos, const QObject* source)>;
    using TDrop = std::function<void(const QPoint& pos, const QObject* source, bool copy)>;

    explicit TFolderDropTree(QWidget* parent = nullptr);

    void SetDropHandlers(TCanDrop canDrop, TDrop drop);
    // What a drag over the viewport point asks and what its release does; source is the drag's
    // source object. DropFrom answers false when nothing may be dropped there.
    bool CanDropFrom(const QPoint& pos, const QObject* source) const;
    bool DropFrom(const QPoint& pos, const QObject* source, bool copy);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TCanDrop canDrop_;
    TDrop drop_;
};
