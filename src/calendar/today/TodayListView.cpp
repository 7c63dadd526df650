/*
 * Uses the tree widget's selection as its hover mark: mouse moves and plain left presses go
 * through HoverAt, which selects the record row under the point, and the delegate paints that
 * selection as an underline. RecordRowAt decides what counts as a record row, so headings, empty
 * space and the expand button neither light up nor open. Whether a row is a record or a heading
 * rests on its selectable flag alone, which MakeHeading takes away. Clicks leave the list as
 * signals that carry the item.
 */
#include "today/TodayListView.h"

#include "qrUtils.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

namespace
{

// The hovered row is underlined instead of highlighted, and no cell shows a focus frame.
class TTodayListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        // The selected state is taken out before painting, so the style draws no highlight; the
        // underline is all that shows the hovered row.
        if (option->state & QStyle::State_Selected) {
            option->state &= ~QStyle::State_Selected;
            option->font.setUnderline(true);
        }
    }
};

} // namespace

TTodayListView::TTodayListView(QWidget* parent)
    : QTreeWidget(parent)
{
    header()->hide();
    setItemDelegate(new TTodayListDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TTodayListView::FitColumnToTexts(int column)
{
    const QFontMetrics metrics(font());
    QSet<QString> measured;
    const QTreeWidgetItem* widest = nullptr;
    // Below any real advance, so that even an empty text, with advance 0, makes its row a
    // candidate.
    int widestAdvance = -1;
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        const QString text = (*it)->text(column);
        if (!IsRecordRow(*it) || measured.contains(text))
            continue;
        measured.insert(text);
        if (const int advance = metrics.horizontalAdvance(text); advance > widestAdvance) {
            widestAdvance = advance;
            widest = *it;
        }
    }
    // Without a record row the column keeps its width.
    if (widest == nullptr)
        return;
    // As the view sizes the row's cell, its indentation under its heading included.
    int depth = rootIsDecorated() ? 1 : 0;
    // With an undecorated root, a row under one heading has depth 1 and gets one indentation
    // added; a decorated root adds one more.
    for (const QTreeWidgetItem* parent = widest->parent(); parent != nullptr; parent = parent->parent())
        ++depth;
    const int width = sizeHintForIndex(indexFromItem(widest, column)).width();
    header()->resizeSection(column, width + (column == 0 ? depth * indentation() : 0));
}

void TTodayListView::MakeHeading(QTreeWidgetItem& item)
{
    // Leaving out ItemIsSelectable is what makes IsRecordRow refuse the row.
    item.setFlags(Qt::ItemIsEnabled);
    for (int column = 0; column < item.columnCount(); ++column) {
        QFont font = item.font(column);
        font.setBold(true);
        font.setUnderline(true);
        item.setFont(column, font);
    }
}

bool TTodayListView::IsRecordRow(const QTreeWidgetItem* item)
{
    return item != nullptr && (item->flags() & Qt::ItemIsSelectable);
}

int TTodayListView::SelectedID() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? NullInteger : selected.first()->data(0, IDRole).toInt();
}

QTreeWidgetItem* TTodayListView::RecordRowAt(const QPoint& pos, int* column) const
{
    // Off the rows the index is invalid and its item null, which IsRecordRow turns down as well.
    const QModelIndex index = indexAt(pos);
    QTreeWidgetItem* item = itemFromIndex(index);
    if (!IsRecordRow(item))
        return nullptr;
    // Left of the cell's text lies the expand button of a tree row.
    if (index.column() == treePosition() && rootIsDecorated() && pos.x() < visualRect(index).left())
        return nullptr;
    // Written only when a row is found; callers preset their variable to -1.
    if (column != nullptr)
        *column = index.column();
    return item;
}

void TTodayListView::HoverAt(const QPoint& pos)
{
    int column = -1;
    QTreeWidgetItem* item = RecordRowAt(pos, &column);
    if (item == nullptr) {
        clearSelection();
        unsetCursor();
        return;
    }
    // A row already selected is left alone, so moving along it does not clear and set the
    // selection again.
    if (!item->isSelected()) {
        clearSelection();
        item->setSelected(true);
    }
    // A found row's column is 0 or more, so a checkColumn_ of -1 never matches and the hand shows
    // everywhere.
    setCursor(column == checkColumn_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TTodayListView::mouseMoveEvent(QMouseEvent* event)
{
    // The list under the mouse takes the focus from another list of the program.
    auto* focused = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
    // Only another item view gives up the focus, and only while a window of the program is active;
    // a text field being edited keeps it.
    if (QApplication::activeWindow() != nullptr && focused != nullptr && focused != this)
        setFocus(Qt::MouseFocusReason);
    HoverAt(event->position().toPoint());
}

void TTodayListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    int column = -1;
    QTreeWidgetItem* item = RecordRowAt(pos, &column);
    // Other buttons, modified clicks and presses off the record rows get the tree widget's usual
    // handling.
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier || item == nullptr) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // Selects the pressed row even if no move came before, so SelectedID agrees with the item
    // signalled.
    HoverAt(pos);
    event->accept();
    // The signal comes last because a receiver may refill the list and thereby delete the item.
    if (column == checkColumn_)
        emit CheckClicked(item);
    else
        emit RecordClicked(item);
}

void TTodayListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) == nullptr) {
        event->accept();
        emit EmptyAreaDoubleClicked();
        return;
    }
    // On a row the double click is swallowed: its first press has already sent the row's signal.
    event->accept();
}

void TTodayListView::leaveEvent(QEvent* event)
{
    clearSelection();
    unsetCursor();
    QTreeWidget::leaveEvent(event);
}
