/*
 * Shows a model as a grid of equally high rows under a header it owns, which holds the order,
 * width and hiding of the columns. Cell positions are computed from the row number, the row height
 * and the scroll bars, with no per-row state. Changes in the model, the header or the font come
 * together in Relayout, which sets the scroll ranges anew through updateGeometries and repaints; a
 * TRelayoutBatch holds this back until the last batch ends. Typed keys build up a prefix that
 * keyboardSearch looks for in the current text column.
 */
#include "GridTableView.h"

#include "DataSetModel.h"
#include "Field.h"
#include "GridColumn.h"
#include "GridHeader.h"
#include "GridItemDelegate.h"
#include "GridTableViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace
{

// A pixel position of a row far down a long list as the int the widgets take.
int ClampToInt(qint64 value)
{
    // The limit of 2^30 is half the int range, so callers can still add a row height or a viewport
    // height to the result without overflow.
    return static_cast<int>(std::clamp<qint64>(value, -(1 << 30), 1 << 30));
}

} // namespace

TGridTableView::TGridTableView(QWidget* parent)
    : QAbstractItemView(parent)
    , header_(new TGridHeader(this))
{
    TGridTableAccessible::Install();
    // This already runs Relayout, which reads header_, so the header has to be made in the
    // initialiser list.
    TakeRowHeightFromFont();
    setItemDelegate(new TGridItemDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setAlternatingRowColors(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Widths, order and count of the sections all change where cells lie, so each of these asks
    // for new scroll ranges and a repaint.
    connect(header_, &QHeaderView::sectionResized, this, &TGridTableView::Relayout);
    connect(header_, &QHeaderView::sectionMoved, this, &TGridTableView::Relayout);
    connect(header_, &QHeaderView::sectionCountChanged, this, &TGridTableView::Relayout);
    // Goes to updateGeometries directly, so an open batch does not hold it back.
    connect(header_, &QHeaderView::geometriesChanged, this, &TGridTableView::updateGeometries);
    connect(header_, &QHeaderView::sectionHandleDoubleClicked, this, &TGridTableView::FitColumnToContents);
}

QHeaderView* TGridTableView::horizontalHeader() const
{
    return header_;
}

void TGridTableView::SetDataSetModel(TDataSetModel* model)
{
    // The typed pointer is what locating and checking by keyboard work with; the base class knows
    // the model only as a QAbstractItemModel.
    model_ = model;
    setModel(model);
}

void TGridTableView::setModel(QAbstractItemModel* model)
{
    // Disconnecting by stored handle drops only the four connections made below; those the base
    // class made to the same model are its own to manage.
    for (const QMetaObject::Connection& connection : modelConnections_)
        disconnect(connection);
    modelConnections_.clear();
    // The header takes the model first. Qt calls slots in the order they were connected, so on a
    // model reset the header has rebuilt its sections by the time Relayout reads their total
    // length.
    header_->setModel(model);
    QAbstractItemView::setModel(model);
    if (model) {
        // The scroll range follows the row count at once, so that a row just added can be scrolled to.
        modelConnections_ = {
            connect(model, &QAbstractItemModel::rowsInserted, this, &TGridTableView::Relayout),
            connect(model, &QAbstractItemModel::rowsRemoved, this, &TGridTableView::Relayout),
            connect(model, &QAbstractItemModel::modelReset, this, &TGridTableView::Relayout),
            connect(model, &QAbstractItemModel::layoutChanged, this, &TGridTableView::Relayout),
        };
    }
    // Needed for a null model too: the row count is then 0 and the vertical range shrinks to
    // nothing.
    Relayout();
}

void TGridTableView::Relayout()
{
    // Within a batch only the wish is recorded, so any number of changes costs one layout at its
    // end.
    if (relayoutBatches_ > 0) {
        relayoutPending_ = true;
        return;
    }
    updateGeometries();
    viewport()->update();
}

TGridTableView::TRelayoutBatch::TRelayoutBatch(TGridTableView& view)
    : view_(view)
{
    ++view_.relayoutBatches_;
}

TGridTableView::TRelayoutBatch::~TRelayoutBatch()
{
    // The flag is taken only when the count reaches 0, as the left side of the test ends it
    // otherwise. With two nested batches the inner one leaves count 1 and the flag set; the outer
    // one clears it and lays out once.
    if (--view_.relayoutBatches_ > 0 || !std::exchange(view_.relayoutPending_, false))
        return;
    view_.Relayout();
}

void TGridTableView::TakeRowHeightFromFont()
{
    // Six pixels are added to the font's height, one of which CellRect leaves to the grid line: a
    // font 16 high gives rows of 22 and cells of 21.
    const int height = fontMetrics().height() + 6;
    if (height == rowHeight_)
        return;
    rowHeight_ = height;
    Relayout();
}

void TGridTableView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        TakeRowHeightFromFont();
    QAbstractItemView::changeEvent(event);
}

int TGridTableView::RowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int TGridTableView::RowTop(int row) const
{
    // Multiplied in 64 bits, as row 100,000,000 at 22 pixels starts at 2,200,000,000, beyond an
    // int. The offset is subtracted before clamping, so rows near the viewport keep their exact
    // position.
    return ClampToInt(static_cast<qint64>(row) * rowHeight_ - verticalOffset());
}

int TGridTableView::rowAt(int y) const
{
    const qint64 position = static_cast<qint64>(y) + verticalOffset();
    // Tested before the division, which rounds towards zero: position -5 would otherwise count as
    // row 0.
    if (position < 0)
        return -1;
    const qint64 row = position / rowHeight_;
    return row < RowCount() ? static_cast<int>(row) : -1;
}

int TGridTableView::RowsPerPage() const
{
    // Counts whole rows only, but at least one, so that the page keys still move in a viewport
    // lower than a row.
    return std::max(1, viewport()->height() / rowHeight_);
}

// Looks for a column that is not hidden, from visualIndex itself onwards, with a step of 1 or -1.
// A start outside the header gives -1 at once, which lets moveCursor ask for the neighbour of the
// first or last column unchecked. A step of 0 would never leave a hidden column.
int TGridTableView::ShownVisualIndex(int visualIndex, int step) const
{
    for (int visual = visualIndex; visual >= 0 && visual < header_->count(); visual += step) {
        if (!header_->isSectionHidden(header_->logicalIndex(visual)))
            return visual;
    }
    return -1;
}

QRect TGridTableView::CellRect(int row, int column) const
{
    // The right and bottom pixel of a cell belong to the grid lines.
    const int left = header_->sectionViewportPosition(column) + (isRightToLeft() ? 1 : 0);
    // Right to left, the free pixel is at the left edge: a section at 100 that is 80 wide gives a
    // cell from 101 to 179, and left to right one from 100 to 178.
    return QRect(left, RowTop(row), header_->sectionSize(column) - 1, rowHeight_ - 1);
}

int TGridTableView::horizontalOffset() const
{
    return header_->offset();
}

int TGridTableView::verticalOffset() const
{
    const int value = verticalScrollBar()->value();
    // Scrolled by rows, the bar's value is the number of the top row: 10 stands for 220 pixels at
    // a row height of 22. Scrolled by pixels, it is the offset itself.
    return verticalScrollMode() == QAbstractItemView::ScrollPerItem
        ? ClampToInt(static_cast<qint64>(value) * rowHeight_)
        : value;
}

bool TGridTableView::isIndexHidden(const QModelIndex& index) const
{
    // Only columns can be hidden; the row plays no part.
    return header_->isSectionHidden(index.column());
}

QRect TGridTableView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() || isIndexHidden(index))
        return {};
    return CellRect(index.row(), index.column());
}

QModelIndex TGridTableView::indexAt(const QPoint& point) const
{
    const int row = rowAt(point.y());
    const int column = header_->logicalIndexAt(point.x());
    if (row < 0 || column < 0)
        return {};
    return model()->index(row, column, rootIndex());
}

void TGridTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model() || isIndexHidden(index))
        return;

    // Columns scroll by pixels, the scroll bar's value being the header's offset.
    const int viewWidth = viewport()->width();
    const int cellLeft = header_->sectionPosition(index.column());
    // Position and size are in content coordinates, so they do not depend on the scrolling. In a
    // view 300 wide at offset 0, a cell at 280 that is 80 wide ends at 360 and scrolls to 60. A
    // cell wider than the view is shown from its start.
    const int cellWidth = header_->sectionSize(index.column());
    if (hint == PositionAtCenter)
        horizontalScrollBar()->setValue(cellLeft - (viewWidth - cellWidth) / 2);
    else if (cellLeft < header_->offset() || cellWidth > viewWidth)
        horizontalScrollBar()->setValue(cellLeft);
    else if (cellLeft - header_->offset() + cellWidth > viewWidth)
        horizontalScrollBar()->setValue(cellLeft + cellWidth - viewWidth);

    const int row = index.row();
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        // With a page of 10 and row 5 on top, going to row 20 makes row 11 the first, so that 20
        // is the last whole row; centring it gives row 16.
        const int page = RowsPerPage();
        const int top = verticalScrollBar()->value();
        int first = top;
        if (hint == PositionAtTop || (hint == EnsureVisible && row < top))
            first = row;
        else if (hint == PositionAtBottom || (hint == EnsureVisible && row >= top + page))
            first = row - page + 1;
        else if (hint == PositionAtCenter)
            first = row - (page - 1) / 2;
        // The scroll bar limits the value to its range, so a negative first row ends at 0.
        verticalScrollBar()->setValue(first);
        return;
    }
    const qint64 rowTop = static_cast<qint64>(row) * rowHeight_;
    const int viewHeight = viewport()->height();
    const int offset = verticalOffset();
    // The same choice in pixels: row 30 at 22 pixels spans 660 to 682, so a view 300 high at
    // offset 0 scrolls to 382. A row already wholly in view leaves the target at the present
    // offset.
    qint64 target = offset;
    if (hint == PositionAtTop || (hint == EnsureVisible && rowTop < offset))
        target = rowTop;
    else if (hint == PositionAtBottom || (hint == EnsureVisible && rowTop + rowHeight_ > offset + viewHeight))
        target = rowTop + rowHeight_ - viewHeight;
    else if (hint == PositionAtCenter)
        target = rowTop - (viewHeight - rowHeight_) / 2;
    verticalScrollBar()->setValue(ClampToInt(target));
}

QModelIndex TGridTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int rows = RowCount();
    const int firstShown = ShownVisualIndex(0, 1);
    if (rows == 0 || firstShown < 0)
        return {};
    const int lastShown = ShownVisualIndex(header_->count() - 1, -1);
    const QModelIndex current = currentIndex();
    // Without a current cell, whatever the key, the cursor starts at the first shown cell.
    if (!current.isValid())
        return model()->index(0, header_->logicalIndex(firstShown), rootIndex());

    int row = current.row();
    int visual = header_->visualIndex(current.column());
    // From a hidden column the cursor goes on from the next shown one after it, or the one before
    // it if there is none: the later index is the greater, and a missing one is -1. One of them
    // exists, since firstShown was found.
    if (header_->isSectionHidden(current.column()))
        visual = std::max(ShownVisualIndex(visual, 1), ShownVisualIndex(visual, -1));
    // Visual indexes grow to the left in a right-to-left view, so the arrow keys trade places.
    if (isRightToLeft() && cursorAction == MoveLeft)
        cursorAction = MoveRight;
    else if (isRightToLeft() && cursorAction == MoveRight)
        cursorAction = MoveLeft;
    const int next = ShownVisualIndex(visual + 1, 1);
    const int previous = ShownVisualIndex(visual - 1, -1);
    switch (cursorAction) {
    case MoveUp:
        --row;
        break;
    case MoveDown:
        ++row;
        break;
    case MovePageUp:
        row -= RowsPerPage();
        break;
    case MovePageDown:
        row += RowsPerPage();
        break;
    // Rows are what this view moves among: Home and End go to the first and the last row, with
    // Ctrl to its first and last cell.
    case MoveHome:
        row = 0;
        if (modifiers & Qt::ControlModifier)
            visual = firstShown;
        break;
    case MoveEnd:
        row = rows - 1;
        if (modifiers & Qt::ControlModifier)
            visual = lastShown;
        break;
    case MoveLeft:
        visual = previous >= 0 ? previous : visual;
        break;
    case MoveRight:
        visual = next >= 0 ? next : visual;
        break;
    // Tab goes on to the first cell of the next row, and stays put on the very last cell.
    case MoveNext:
        if (next >= 0)
            visual = next;
        else if (row < rows - 1)
            visual = firstShown, ++row;
        break;
    case MovePrevious:
        if (previous >= 0)
            visual = previous;
        else if (row > 0)
            visual = lastShown, --row;
        break;
    }
    // The steps above may leave the rows; paging up by 10 from row 3 gives -7, which becomes row
    // 0.
    return model()->index(std::clamp(row, 0, rows - 1), header_->logicalIndex(visual), rootIndex());
}

void TGridTableView::selectRow(int row)
{
    const int firstShown = ShownVisualIndex(0, 1);
    if (!selectionModel() || row < 0 || row >= RowCount() || firstShown < 0)
        return;
    // The current column is kept, so that selecting another row does not move the cursor sideways.
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : header_->logicalIndex(firstShown);
    selectionModel()->setCurrentIndex(model()->index(row, column, rootIndex()),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TGridTableView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int rows = RowCount();
    const int columns = model() ? model()->columnCount(rootIndex()) : 0;
    if (!selectionModel() || rows == 0 || columns == 0)
        return;
    // Whole rows from the rectangle's top to its bottom; a rectangle reaching past the first or
    // the last row selects up to that row.
    const QRect area = rect.normalized();
    const qint64 top = static_cast<qint64>(area.top()) + verticalOffset();
    const qint64 bottom = static_cast<qint64>(area.bottom()) + verticalOffset();
    // A rectangle wholly above the first row or wholly below the last selects nothing and leaves
    // the selection as it is.
    if (bottom < 0 || top / rowHeight_ >= rows)
        return;
    // At offset 220 with rows of 22 pixels, a rectangle from y 10 to 50 covers 230 to 270, which
    // is rows 10 to 12.
    const int first = static_cast<int>(std::max<qint64>(top, 0) / rowHeight_);
    const int last = static_cast<int>(std::min<qint64>(bottom / rowHeight_, rows - 1));
    const QItemSelection selection(
        model()->index(first, 0, rootIndex()), model()->index(last, columns - 1, rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion TGridTableView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect view = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        // Only the part within the viewport: a range may span many thousand rows.
        const qint64 top = std::max<qint64>(RowTop(range.top()), view.top());
        // QRect::bottom() is the last pixel inside, so one is added to make the end exclusive;
        // bottom - top is then the height.
        const qint64 bottom = std::min<qint64>(RowTop(range.bottom()) + rowHeight_, view.bottom() + 1);
        if (top < bottom)
            region += QRect(view.left(), static_cast<int>(top), view.width(), static_cast<int>(bottom - top));
    }
    return region;
}

void TGridTableView::updateGeometries()
{
    if (updatingGeometries_)
        return;
    // Moving the viewport for the header resizes it, which comes back here.
    const QScopedValueRollback<bool> guard(updatingGeometries_, true);
    const int headerHeight = header_->isHidden() ? 0
                                                 : std::clamp(horizontalHeader()->sizeHint().height(),
                                                     header_->minimumHeight(), header_->maximumHeight());
    // The margins come first because they move and resize the viewport, whose new geometry places
    // the header right above it.
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);

    // Without scroll bars the whole area may be free for the rows and columns.
    QSize size = viewport()->size();
    // A visible scroll bar narrows the viewport and could so keep itself needed. If the content is
    // 290 by 190, the viewport 283 by 183 with bars and 300 by 200 without, the larger size makes
    // both ranges 0 and the bars can go.
    const QSize most = maximumViewportSize();
    const int contentWidth = header_->length();
    const qint64 contentHeight = static_cast<qint64>(RowCount()) * rowHeight_;
    if (most.width() >= contentWidth && most.height() >= contentHeight)
        size = most;

    const int shownColumns = header_->count() - header_->hiddenSectionCount();
    horizontalScrollBar()->setPageStep(size.width());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - size.width()));
    // The added 1 also keeps the division valid when no column is shown. Five columns in 600
    // pixels give a step of 100.
    horizontalScrollBar()->setSingleStep(std::max(size.width() / (shownColumns + 1), 2));
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        const int page = std::max(1, size.height() / rowHeight_);
        // The last value puts the last page in view: 100 rows with a page of 10 scroll from 0 to
        // 90.
        verticalScrollBar()->setRange(0, std::max(0, RowCount() - page));
        verticalScrollBar()->setPageStep(page);
        verticalScrollBar()->setSingleStep(1);
    } else {
        verticalScrollBar()->setRange(0, ClampToInt(std::max<qint64>(0, contentHeight - size.height())));
        verticalScrollBar()->setPageStep(size.height());
        verticalScrollBar()->setSingleStep(rowHeight_);
    }
    // The base class places open editors by visualRect, so it follows once the header and the
    // scroll bars are settled.
    QAbstractItemView::updateGeometries();
}

void TGridTableView::scrollContentsBy(int dx, int dy)
{
    // The header draws itself and also answers horizontalOffset, so it has to take the bar's value
    // whenever that changes.
    if (dx != 0)
        header_->setOffset(horizontalScrollBar()->value());
    // Moved by rows, the scroll bar tells how many.
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        dy = ClampToInt(static_cast<qint64>(dy) * rowHeight_);
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void TGridTableView::FitColumnToContents(int column)
{
    // Only columns the user may resize are fitted; fixed or stretched ones keep their width.
    if (header_->sectionResizeMode(column) != QHeaderView::Interactive)
        return;
    // As wide as the caption and the rows in sight need, grid line included.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    const int first = std::max(rowAt(0), 0);
    // Goes one row beyond the whole ones, for a row partly in view at the bottom. With no rows,
    // last is -1, the loop is skipped and the caption alone decides.
    const int last = std::min(first + RowsPerPage(), RowCount() - 1);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, column, rootIndex());
        width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    // The added pixel is the grid line's, which CellRect takes off the section again.
    header_->resizeSection(column, std::max(width + 1, header_->sectionSizeHint(column)));
}

void TGridTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // A screen reader follows the focus from cell to cell.
    if (QAccessible::isActive() && hasFocus() && current.isValid()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number makes the event name the cell instead of the view as a whole.
        event.setChild(TGridTableAccessible::ChildIndexOf(this, current));
        QAccessible::updateAccessibility(&event);
    }
}

void TGridTableView::mousePressEvent(QMouseEvent* event)
{
    // Noted before the base class acts on the press, as edit() hands a cell to the same object
    // later in the click.
    clickEditing_.Pressed(*event);
    QAbstractItemView::mousePressEvent(event);
}

bool TGridTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger != SelectedClicked)
        return QAbstractItemView::edit(index, trigger, event);
    // The delegate has the click (a check box turns); the cell waits to see whether it was one.
    if (QAbstractItemView::edit(index, NoEditTriggers, event))
        return true;
    clickEditing_.Clicked(index);
    // False tells the base class that no editing has begun.
    return false;
}

int TGridTableView::LocateColumn() const
{
    // Typed text is looked for in text columns only.
    const int column = currentIndex().isValid() ? currentIndex().column() : header_->logicalIndex(0);
    // A column is returned only when model_ is set, which keyboardSearch relies on when it calls
    // the model without a check.
    const TField* field = model_ ? model_->FieldOf(column) : nullptr;
    return field && IsTextType(field->DataType()) ? column : -1;
}

void TGridTableView::keyboardSearch(const QString& search)
{
    const int column = LocateColumn();
    if (column < 0 || search.isEmpty())
        return;
    // The timer is invalid until the first key; after a pause longer than the input interval,
    // typing starts a new prefix.
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval())
        locateText_.clear();
    sinceTyped_.start();
    // The longer text is kept only if some row matches. After "Ab", an "x" that finds nothing
    // beeps and leaves "Ab", so the next letter can still succeed.
    const QString wanted = locateText_ + search;
    // The current row may already match the longer text; else the first row that does.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.data(Qt::EditRole).toString().startsWith(wanted, Qt::CaseInsensitive)) {
        locateText_ = wanted;
        return;
    }
    if (model_->LocatePrefix(column, wanted))
        locateText_ = wanted;
    else
        QApplication::beep();
}

void TGridTableView::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier;
    // While a cell is being edited, Space and Backspace get no special treatment here.
    if (state() != QAbstractItemView::EditingState && model_) {
        // Turning a check box comes before locating, so Space counts as typed text only where
        // there was nothing to turn.
        if (event->key() == Qt::Key_Space && plain && ToggleCheck(*model(), currentIndex()))
            return;
        // A space within a typed name goes on locating.
        if (event->key() == Qt::Key_Space && plain && !locateText_.isEmpty()
            && sinceTyped_.elapsed() <= QApplication::keyboardInputInterval()) {
            keyboardSearch(event->text());
            return;
        }
        if (event->key() == Qt::Key_Backspace && !locateText_.isEmpty()) {
            // Shortens the text without moving the cursor, and restarts the timer so that the next
            // letter joins what is left.
            locateText_.chop(1);
            sinceTyped_.start();
            return;
        }
    }
    QAbstractItemView::keyPressEvent(event);
}
