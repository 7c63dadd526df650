// How the table view paints: only the rows and columns within the area to paint, each cell by the
// column's delegate over the style's row panel, then the grid lines at the cells' right and bottom.
#include "GridHeader.h"
#include "GridTableView.h"

#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

void TGridTableView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    // Selected rows are highlighted whole, decoration included.
    option->showDecorationSelected = true;
}

bool TGridTableView::viewportEvent(QEvent* event)
{
    // paintEvent() compares each cell with hovered_, so it is brought up to date before the base
    // class handles the event. Over no cell it becomes invalid and no cell is marked.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove)
        hovered_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
    else if (event->type() == QEvent::HoverLeave)
        hovered_ = QModelIndex();
    return QAbstractItemView::viewportEvent(event);
}

std::vector<TGridTableView::TPaintedColumn> TGridTableView::ColumnsWithin(int left, int right) const
{
    // Right to left, the left edge has the higher display position, so the two ends are swapped to
    // keep the loop ascending.
    int first = header_->visualIndexAt(left);
    int last = header_->visualIndexAt(right);
    if (isRightToLeft())
        std::swap(first, last);
    // An edge beside the sections gives -1, and the range is then widened to the first or the last
    // one.
    if (first < 0)
        first = 0;
    if (last < 0)
        last = header_->count() - 1;
    std::vector<TPaintedColumn> columns;
    for (int visual = first; visual <= last; ++visual) {
        const int column = header_->logicalIndex(visual);
        if (header_->isSectionHidden(column))
            continue;
        // Only the horizontal place is taken, which is the same for each row, so row 0 stands for
        // them.
        const QRect cell = CellRect(0, column);
        columns.push_back({column, cell.left(), cell.width()});
    }
    return columns;
}

void TGridTableView::paintEvent(QPaintEvent* event)
{
    const int rows = RowCount();
    if (rows == 0 || header_->count() == 0)
        return;
    // Nothing below the last row nor beside the last column is a cell.
    QRect area = event->region().boundingRect();
    // RowTop(rows) is where a row after the last would begin. With 10 rows of 20 pixels and the
    // first at 0, the area ends at 199.
    area.setBottom(std::min(area.bottom(), RowTop(rows) - 1));
    // The columns' end measured from the leading edge, less what is scrolled away: a length of 500
    // at offset 120 gives 380. Left to right the last pixel is 379; right to left in a viewport
    // 600 wide, the columns begin at 220.
    const int columnsEnd = header_->length() - header_->offset();
    if (isRightToLeft())
        area.setLeft(std::max(area.left(), viewport()->width() - columnsEnd));
    else
        area.setRight(std::min(area.right(), columnsEnd - 1));
    if (!area.isValid())
        return;
    const std::vector<TPaintedColumn> columns = ColumnsWithin(area.left(), area.right());
    const int firstRow = std::max(rowAt(area.top()), 0);
    const int lastRow = rowAt(area.bottom()) < 0 ? rows - 1 : rowAt(area.bottom());

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // One option serves the cells in turn, so each starts from this state again and takes no flag
    // from the cell before.
    const QStyle::State viewState = option.state;
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    const QItemSelectionModel* selection = selectionModel();
    QPainter painter(viewport());
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = RowTop(row);
        option.features.setFlag(QStyleOptionViewItem::Alternate, alternatingRowColors() && row % 2 == 1);
        for (const TPaintedColumn& column : columns) {
            const QModelIndex index = model()->index(row, column.Column, rootIndex());
            // The row's last pixel is left out, because PaintGridLines() fills it.
            option.rect = QRect(column.Left, top, column.Width, rowHeight_ - 1);
            option.state = viewState;
            option.state.setFlag(QStyle::State_Selected, selection && selection->isSelected(index));
            option.state.setFlag(QStyle::State_MouseOver, index == hovered_);
            option.state.setFlag(QStyle::State_HasFocus, focused && index == current);
            // In a disabled view the cells keep the disabled look. Otherwise each cell's own flag
            // decides, and the palette group is set both ways because the option is shared.
            if (viewState & QStyle::State_Enabled) {
                const bool enabled = model()->flags(index).testFlag(Qt::ItemIsEnabled);
                option.state.setFlag(QStyle::State_Enabled, enabled);
                option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
            }
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
    // Drawn last, so that no row panel or delegate covers the lines.
    PaintGridLines(painter, area, columns, firstRow, lastRow);
}

void TGridTableView::PaintGridLines(QPainter& painter, const QRect& area,
    const std::vector<TPaintedColumn>& columns, int firstRow, int lastRow) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    // One-pixel fills cover the pixels a one-pixel pen would, at any scale, for a fraction of the
    // cost of stroking lines.
    for (int row = firstRow; row <= lastRow; ++row)
        painter.fillRect(QRect(area.left(), RowTop(row) + rowHeight_ - 1, area.width(), 1), colour);
    for (const TPaintedColumn& column : columns) {
        // The line follows the cell in reading direction: a cell at 100 and 79 wide has it at 179,
        // or at 99 right to left.
        const int x = isRightToLeft() ? column.Left - 1 : column.Left + column.Width;
        painter.fillRect(QRect(x, area.top(), 1, area.height()), colour);
    }
}
