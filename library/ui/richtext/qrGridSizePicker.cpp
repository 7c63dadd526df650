/*
 * A pop-up grid in which the user marks a number of rows and columns by mouse or keyboard. The
 * input handlers change the marked size through Select, enlarge the grid through SetRowCount and
 * SetColCount, and finish by hiding the window. hideEvent then reports the result, so cancelling
 * means clearing the selection before hiding. A selection with 0 rows or 0 columns counts as none.
 */
#include "richtext/qrGridSizePicker.h"

#include "Exception.h"
#include "qrFormat.h"
#include "qrMultiLang.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>

// lastMouse_ starts at a point the mouse cannot reach, so that the first move is not taken for a
// repeat. The owner is required because its font is used.
TqrGridSizePicker::TqrGridSizePicker(QWidget* owner)
    : QWidget(owner, Qt::Popup)
    , lastMouse_(INT_MAX, INT_MAX)
{
    QR_ASSERT(owner != nullptr);
    setFont(owner->font());
    // Without tracking, moves arrive only while a button is held, and the selection would not
    // follow a hovering mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole window, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Resize();
}

void TqrGridSizePicker::SetRowCount(int value)
{
    // std::clamp needs an upper limit not below the lower one. With a minimum of 5 and a maximum
    // of 3, the inner max makes the range 5 to 5.
    value = std::clamp(value, minRows_, std::max(minRows_, maxRows_));
    if (value == rowCount_)
        return;
    rowCount_ = value;
    // The selection must stay inside the grid, so shrinking the grid cuts it down.
    selectedRows_ = std::min(selectedRows_, rowCount_);
    Resize();
}

void TqrGridSizePicker::SetColCount(int value)
{
    value = std::clamp(value, minCols_, std::max(minCols_, maxCols_));
    if (value == colCount_)
        return;
    colCount_ = value;
    selectedCols_ = std::min(selectedCols_, colCount_);
    Resize();
}

QString TqrGridSizePicker::StatusText() const
{
    const TqrRSStore* texts = TqrRSStore::GetInstance();
    if (selectedRows_ > 0 && selectedCols_ > 0)
        return Format(texts->GetGridSizeMsgFmt(), {selectedRows_, selectedCols_});
    return texts->GetCancelMsg();
}

void TqrGridSizePicker::Popup(const QPoint& topLeft)
{
    move(topLeft);
    show();
}

void TqrGridSizePicker::Resize()
{
    // The window's size follows from the counts, so it changes even while the picker is open.
    setFixedSize(colCount_ * CellPitch + 6, rowCount_ * CellPitch + 29);
    update();
}

QRect TqrGridSizePicker::CellRect(int row, int col) const
{
    // A cell is 2 pixels smaller than the pitch, which leaves a gap of 2 between neighbours.
    return QRect(1 + CellPitch * col, 1 + CellPitch * row, CellPitch - 2, CellPitch - 2);
}

QRect TqrGridSizePicker::SelectionRect(int rows, int cols) const
{
    return QRect(0, 0, cols * CellPitch + 1, rows * CellPitch + 1);
}

QRect TqrGridSizePicker::StatusRect() const
{
    return QRect(1, rowCount_ * CellPitch + 2, width() - 8, StatusHeight);
}

void TqrGridSizePicker::Select(int rows, int cols)
{
    rows = std::clamp(rows, 0, rowCount_);
    cols = std::clamp(cols, 0, colCount_);
    if (rows == selectedRows_ && cols == selectedCols_)
        return;
    // Done while the fields still hold the old size: the area must cover cells that lose the
    // highlight as well as those that gain it. Going from 2 x 3 to 4 x 1 repaints 4 x 3.
    update(SelectionRect(selectedRows_, selectedCols_).united(SelectionRect(rows, cols)));
    update(StatusRect());
    selectedRows_ = rows;
    selectedCols_ = cols;
}

void TqrGridSizePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.button());
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < colCount_; ++col) {
            const QRect cell = CellRect(row, col);
            const bool selected = row < selectedRows_ && col < selectedCols_;
            painter.setPen(Qt::gray);
            painter.setBrush(selected ? colours.highlight() : QBrush(Qt::white));
            // A rectangle drawn with a one-pixel pen comes out one pixel wider and higher than
            // given, hence the -1.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            // The inner square stays white, so a selected cell shows the highlight as a frame
            // around it.
            painter.drawRect(cell.adjusted(2, 2, -3, -3));
        }
    }
    const QRect status = StatusRect();
    painter.fillRect(status, colours.button());
    painter.setPen(Qt::gray);
    painter.drawLine(status.topLeft(), status.topRight());
    painter.drawLine(status.topLeft(), status.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(status.bottomLeft(), status.bottomRight());
    painter.drawLine(status.topRight(), status.bottomRight());
    painter.setPen(colours.color(QPalette::ButtonText));
    painter.drawText(status, Qt::AlignCenter | Qt::TextSingleLine, StatusText());
    painter.setPen(colours.color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TqrGridSizePicker::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A repeated event at the same point must not overwrite a selection made with the keys
    // meanwhile.
    if (at == lastMouse_)
        return;
    lastMouse_ = at;
    // Only the left and top edges are tested, because a drag past the right or bottom edge
    // enlarges the grid.
    const bool inside = at.x() > 0 && at.y() > 0;
    // Counts from 1: x = 2 gives column 1, and x = CellPitch + 2 gives column 2.
    const int row = (at.y() - 2) / CellPitch + 1;
    const int col = (at.x() - 2) / CellPitch + 1;
    bool grew = false;
    // The grid grows only while a button is held, and max keeps it from shrinking when the mouse
    // moves back.
    if ((inside && (event->buttons() & Qt::LeftButton)) || (event->buttons() & Qt::RightButton)) {
        const int rows = rowCount_;
        const int cols = colCount_;
        SetRowCount(std::max(row, rowCount_));
        SetColCount(std::max(col, colCount_));
        // Compared after the setters, which limit the counts: dragging beyond the largest grid is
        // no growth and clears the selection below.
        grew = rows != rowCount_ || cols != colCount_;
    }
    const bool overCells = at.x() < colCount_ * CellPitch + 1 && at.y() < rowCount_ * CellPitch + 1;
    // After growth in one direction the mouse may still lie beyond the limit in the other, so both
    // values are capped.
    if (inside && (grew || overCells))
        Select(std::min(row, rowCount_), std::min(col, colCount_));
    else
        Select(0, 0);
}

void TqrGridSizePicker::mousePressEvent(QMouseEvent* event)
{
    // A click outside reaches the window beneath, which Qt replays for pop-ups, and never picks a size.
    const bool outside = !rect().contains(event->position().toPoint());
    if (outside && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        // Cleared first, so that hideEvent reports no size.
        Select(0, 0);
        hide();
    } else if (event->button() == Qt::LeftButton && (selectedRows_ == 0 || selectedCols_ == 0)) {
        // With a selection the release closes the picker.
        hide();
    }
}

void TqrGridSizePicker::mouseReleaseEvent(QMouseEvent* event)
{
    // Also ends a drag with the left button that enlarged the grid.
    if (event->button() == Qt::LeftButton && selectedRows_ > 0 && selectedCols_ > 0)
        hide();
}

void TqrGridSizePicker::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        Select(0, 0);
        hide();
        break;
    // Keeps the selection, which hideEvent then reports; with none, this closes like a cancel.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        hide();
        break;
    case Qt::Key_Left:
        // Stops at 1, so the arrow keys never turn a selection back into none.
        if (selectedCols_ > 0)
            Select(selectedRows_, std::max(selectedCols_ - 1, 1));
        break;
    case Qt::Key_Up:
        if (selectedRows_ > 0)
            Select(std::max(selectedRows_ - 1, 1), selectedCols_);
        break;
    case Qt::Key_Right:
        // At the last column the grid first grows by one. With 5 of 5 columns selected the result
        // is 6, or still 5 if the maximum is reached, because of the min below.
        if (selectedCols_ + 1 > colCount_)
            SetColCount(selectedCols_ + 1);
        // From no selection the first press gives 1 x 1, as a size needs both a row and a column.
        Select(std::max(selectedRows_, 1), std::min(selectedCols_ + 1, colCount_));
        break;
    case Qt::Key_Down:
        if (selectedRows_ + 1 > rowCount_)
            SetRowCount(selectedRows_ + 1);
        Select(std::min(selectedRows_ + 1, rowCount_), std::max(selectedCols_, 1));
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Each showing starts without a selection, and forgetting the last mouse point lets a mouse
// resting at the same place select again.
void TqrGridSizePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    selectedRows_ = 0;
    selectedCols_ = 0;
    lastMouse_ = QPoint(INT_MAX, INT_MAX);
    setFocus(Qt::PopupFocusReason);
    update();
}

void TqrGridSizePicker::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Must come before the counts are reset: SetRowCount and SetColCount cut the selection to the
    // smaller grid, and a 6 x 6 choice would be reported too small. OnHide follows in either case,
    // after LayoutChanged.
    if (selectedRows_ > 0 && selectedCols_ > 0)
        emit LayoutChanged(selectedRows_, selectedCols_);
    emit OnHide();
    SetRowCount(minRows_);
    SetColCount(minCols_);
    if (parentWidget())
        parentWidget()->window()->repaint();
}

// The arrow keys and Tab belong to the picker, not to focus moves.
bool TqrGridSizePicker::focusNextPrevChild(bool)
{
    return false;
}
