/*
 * Shows a block of month calendars, rows_ high and as many across as the width allows, and lets
 * the user pick a day, a week or a range. Its state is the first month shown and an ordered pair
 * of selected dates; mouse, wheel and keys change it through SetFirstMonth and SetSelection, which
 * repaint and emit the signals. UserSelected follows only a finished choice by the user. Painting
 * and hit testing work from the same month rectangles and cell sizes, so a change of layout has to
 * be made in PaintMonth, DayRect and DateAt together.
 */
#include "DateNavigator.h"

#include "Clock.h"
#include "Exception.h"
#include "SchedulerPainter.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace
{

// Six rows hold any month: 31 days that begin in the last column take up 6 + 31 = 37 of the 42
// places.
constexpr int WeeksShown = 6;

// Months are kept as their first day, so that two of them can be compared as plain dates.
QDate MonthOf(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

DateNavigator::DateNavigator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("dateNavigator");
    setFocusPolicy(Qt::StrongFocus);
    const QDate today = Clock::Current().Today();
    firstMonth_ = MonthOf(today);
    selectionFirst_ = selectionLast_ = today;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DateNavigator::SetFirstDayOfWeek(int day)
{
    QR_ASSERT(day >= 1 && day <= 7);
    firstDayOfWeek_ = day;
    update();
}

void DateNavigator::SetFirstWeekOfYear(FirstWeekOfYear rule)
{
    firstWeekOfYear_ = rule;
    update();
}

void DateNavigator::SetRowCount(int rows)
{
    QR_ASSERT(rows >= 1);
    rows_ = rows;
    // The row count is part of the size hint, so the layout has to be told as well; update alone
    // only repaints.
    updateGeometry();
    update();
}

int DateNavigator::CellWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("00")) + 8;
}

int DateNavigator::CellHeight() const
{
    return fontMetrics().height() + 3;
}

// The 8 extra pixels are a margin of 4 on every side, which DayRect, DateAt and PaintMonth each
// take off again.
QSize DateNavigator::MonthSize() const
{
    // The week number and seven days across; the title, day names and six weeks down.
    return QSize(CellWidth() * 8 + 8, CellHeight() * (WeeksShown + 2) + 8);
}

// At least one column, even in a widget narrower than a month; MonthRect divides by this count.
// With cells 22 wide a month takes 22 * 8 + 8 = 184 pixels, so a width of 400 gives two columns.
int DateNavigator::ColumnCount() const
{
    return std::max(1, width() / MonthSize().width());
}

QSize DateNavigator::sizeHint() const
{
    return QSize(MonthSize().width(), MonthSize().height() * rows_);
}

QSize DateNavigator::minimumSizeHint() const
{
    return sizeHint();
}

QRect DateNavigator::MonthRect(int index) const
{
    const QSize size = MonthSize();
    const int columns = ColumnCount();
    // Spare width is split evenly: two months of 184 in 400 pixels start at 16. Months run left to
    // right, then down, so index 3 is the second month of the second row.
    const int left = (width() - columns * size.width()) / 2;
    return QRect(
        left + index % columns * size.width(), index / columns * size.height(), size.width(), size.height());
}

QRect DateNavigator::ArrowRect(bool forward) const
{
    // The arrows sit in the top row of months, back in the first title and forward in the last.
    const QRect month = MonthRect(forward ? ColumnCount() - 1 : 0);
    const int size = CellHeight();
    return forward ? QRect(month.right() - size - 2, month.top() + 2, size, size)
                   : QRect(month.left() + 2, month.top() + 2, size, size);
}

QDate DateNavigator::MonthGridStart(const QDate& month) const
{
    return SchedulerTime::WeekStart(month, firstDayOfWeek_);
}

// The last day of the last month shown, which depends on the current width: two columns and three
// rows end five months after the first.
QDate DateNavigator::PeriodFinish() const
{
    const QDate last = firstMonth_.addMonths(ColumnCount() * rows_ - 1);
    return QDate(last.year(), last.month(), last.daysInMonth());
}

void DateNavigator::SetFirstMonth(const QDate& date)
{
    const QDate month = MonthOf(date);
    // Returning here keeps PeriodChanged from going out when the month stays the same.
    if (month == firstMonth_)
        return;
    firstMonth_ = month;
    update();
    emit PeriodChanged(PeriodStart(), PeriodFinish());
}

// Takes the two days in either order, so a drag may run backwards. The view scrolls only when the
// earlier day is out of sight; PeriodChanged then goes out before SelectionChanged, with the new
// selection already stored.
void DateNavigator::SetSelection(const QDate& first, const QDate& last)
{
    QR_ASSERT(first.isValid() && last.isValid());
    const QDate from = std::min(first, last);
    const QDate to = std::max(first, last);
    // Has to be worked out before the old selection is overwritten.
    const bool changed = from != selectionFirst_ || to != selectionLast_;
    selectionFirst_ = from;
    selectionLast_ = to;
    if (from < PeriodStart() || from > PeriodFinish())
        SetFirstMonth(from);
    update();
    if (changed)
        emit SelectionChanged(from, to);
}

// Both ends are included, so a single selected day gives a list of one.
QList<QDate> DateNavigator::SelectedDays() const
{
    QList<QDate> days;
    for (QDate day = selectionFirst_; day <= selectionLast_; day = day.addDays(1))
        days.append(day);
    return days;
}

// Returns an empty rectangle for a date whose month is not shown.
QRect DateNavigator::DayRect(const QDate& date) const
{
    const int count = ColumnCount() * rows_;
    for (int index = 0; index < count; ++index) {
        const QDate month = firstMonth_.addMonths(index);
        if (month.year() != date.year() || month.month() != date.month())
            continue;
        const QRect rect = MonthRect(index);
        // If the grid starts two days before the 1st, the 10th has offset 11 and lands in row 1,
        // column 4. The rectangle then skips the week number column and the two lines for title
        // and day names.
        const qint64 offset = MonthGridStart(month).daysTo(date);
        const int row = static_cast<int>(offset / 7);
        const int column = static_cast<int>(offset % 7);
        return QRect(rect.left() + 4 + (column + 1) * CellWidth(), rect.top() + 4 + (row + 2) * CellHeight(),
            CellWidth(), CellHeight());
    }
    return QRect();
}

// The reverse of DayRect. Gives an invalid date where there is no day, and for a week number the
// first day of that week, with the flag set.
QDate DateNavigator::DateAt(const QPoint& pos, bool* weekNumber) const
{
    if (weekNumber != nullptr)
        *weekNumber = false;
    const int count = ColumnCount() * rows_;
    for (int index = 0; index < count; ++index) {
        const QRect rect = MonthRect(index);
        if (!rect.contains(pos))
            continue;
        const int column = (pos.x() - rect.left() - 4) / CellWidth();
        // The title and the day names come out as rows -2 and -1 and are turned away below.
        const int row = (pos.y() - rect.top() - 4) / CellHeight() - 2;
        if (row < 0 || row >= WeeksShown || column < 0 || column > 7)
            return QDate();
        const QDate month = firstMonth_.addMonths(index);
        // Column 0 holds the week number and column 1 the first day, so both give the start of the
        // week. Row 2, column 3 is 14 + 2 = 16 days after the grid start.
        const QDate date = MonthGridStart(month).addDays(row * 7 + std::max(0, column - 1));
        // Returned before the month check, so the first day of a week may lie in a neighbouring
        // month.
        if (column == 0) {
            if (weekNumber != nullptr)
                *weekNumber = true;
            return date;
        }
        // Days of the neighbouring months belong to their own calendars.
        return date.month() == month.month() ? date : QDate();
    }
    return QDate();
}

void DateNavigator::ScrollMonths(int months)
{
    SetFirstMonth(firstMonth_.addMonths(months));
}

// Emits UserSelected even when the selection stays as it was, unlike SelectionChanged.
void DateNavigator::UserSelect(const QDate& first, const QDate& last)
{
    SetSelection(first, last);
    // Copies: the receivers may move the selection while they handle it.
    const QDate chosenFirst = selectionFirst_;
    const QDate chosenLast = selectionLast_;
    emit UserSelected(chosenFirst, chosenLast);
}

void DateNavigator::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (ArrowRect(false).contains(pos)) {
        ScrollMonths(-1);
        return;
    }
    if (ArrowRect(true).contains(pos)) {
        ScrollMonths(1);
        return;
    }
    bool weekNumber = false;
    const QDate date = DateAt(pos, &weekNumber);
    if (!date.isValid())
        return;
    // A week is chosen on the press itself and starts no drag; six days on from the first makes
    // seven.
    if (weekNumber) {
        UserSelect(date, date.addDays(6));
        return;
    }
    // A press on a day only begins the choice: SelectionChanged may go out now, UserSelected waits
    // for the release.
    dragAnchor_ = date;
    dragging_ = true;
    SetSelection(date, date);
}

void DateNavigator::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // Between days or outside the calendars the date is invalid and the last selection stays. The
    // anchor does not move: from the 10th back to the 7th selects 7 to 10, then on to the 12th
    // selects 10 to 12.
    const QDate date = DateAt(event->position().toPoint());
    if (date.isValid())
        SetSelection(dragAnchor_, date);
}

void DateNavigator::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    // Cleared before the signals go out, so that the drag is already over for their receivers. The
    // release position is not looked at; the selection of the last move counts.
    dragging_ = false;
    UserSelect(selectionFirst_, selectionLast_);
}

void DateNavigator::keyPressEvent(QKeyEvent* event)
{
    // Keys start from the first selected day and leave a single day selected, so a range
    // collapses.
    const QDate current = selectionFirst_;
    QDate target;
    switch (event->key()) {
    case Qt::Key_Left:
        target = current.addDays(-1);
        break;
    case Qt::Key_Right:
        target = current.addDays(1);
        break;
    case Qt::Key_Up:
        target = current.addDays(-7);
        break;
    case Qt::Key_Down:
        target = current.addDays(7);
        break;
    case Qt::Key_PageUp:
        // addMonths falls back to the last day of a shorter month: the 31st of March goes to the
        // end of February.
        target = current.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        target = current.addMonths(1);
        break;
    case Qt::Key_Home:
        target = Clock::Current().Today();
        break;
    default:
        // Other keys go to the base class, which leaves them for the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    // Scrolls before selecting so that the target's month appears at the near edge. Going forward
    // it becomes the last month shown, with six months by starting five earlier; SetSelection
    // alone would make it the first.
    if (target < PeriodStart())
        SetFirstMonth(target);
    else if (target > PeriodFinish())
        SetFirstMonth(MonthOf(target).addMonths(1 - ColumnCount() * rows_));
    UserSelect(target, target);
}

void DateNavigator::wheelEvent(QWheelEvent* event)
{
    // One month per event, however far the wheel turned.
    ScrollMonths(event->angleDelta().y() > 0 ? -1 : 1);
}

void DateNavigator::changeEvent(QEvent* event)
{
    // Cell sizes come from the font, so a new font changes the size hint.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void DateNavigator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // Months first: their title bars would otherwise cover the arrows.
    for (int index = 0; index < ColumnCount() * rows_; ++index)
        PaintMonth(painter, index);
    const QPalette& palette = this->palette();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::ButtonText));
    for (const bool forward : {false, true}) {
        const QRectF arrow = QRectF(ArrowRect(forward)).adjusted(4, 4, -4, -4);
        const qreal tip = forward ? arrow.right() : arrow.left();
        const qreal back = forward ? arrow.left() : arrow.right();
        painter.drawPolygon(QPolygonF(
            {QPointF(back, arrow.top()), QPointF(tip, arrow.center().y()), QPointF(back, arrow.bottom())}));
    }
}

void DateNavigator::PaintMonth(QPainter& painter, int index) const
{
    const QPalette& palette = this->palette();
    const QLocale locale;
    const QRect rect = MonthRect(index).adjusted(4, 4, -4, -4);
    const QDate month = firstMonth_.addMonths(index);
    const QRect title(rect.left(), rect.top(), rect.width(), CellHeight());
    painter.fillRect(title, palette.color(QPalette::Button));
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(title, Qt::AlignCenter, locale.toString(month, "MMMM yyyy"));
    const QDate gridStart = MonthGridStart(month);
    painter.setPen(palette.color(QPalette::Text));
    // Names are taken from the first seven days of the grid, so they follow the chosen first day
    // of the week.
    for (int column = 0; column < 7; ++column) {
        const QRect cell(
            rect.left() + (column + 1) * CellWidth(), rect.top() + CellHeight(), CellWidth(), CellHeight());
        painter.drawText(cell, Qt::AlignCenter,
            SchedulerPainter::NarrowDayName(locale, gridStart.addDays(column).dayOfWeek()));
    }
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(rect.left() + CellWidth(), rect.top() + 2 * CellHeight() - 1, rect.right(),
        rect.top() + 2 * CellHeight() - 1);
    const QDate today = Clock::Current().Today();
    // All six rows get a week number, even one without a day of this month, and DateAt accepts
    // clicks on it.
    for (int row = 0; row < WeeksShown; ++row) {
        const QDate weekStart = gridStart.addDays(row * 7);
        const QRect weekCell(rect.left(), rect.top() + (row + 2) * CellHeight(), CellWidth(), CellHeight());
        painter.setPen(palette.color(QPalette::PlaceholderText));
        painter.drawText(weekCell, Qt::AlignCenter,
            QString::number(SchedulerTime::WeekOfYear(weekStart, firstDayOfWeek_, firstWeekOfYear_)));
        for (int column = 0; column < 7; ++column) {
            const QDate date = weekStart.addDays(column);
            // Days of neighbouring months stay blank, in line with DateAt. The month number is
            // enough to compare, as 42 days cannot reach the same month of another year.
            if (date.month() != month.month())
                continue;
            const QRect cell(
                rect.left() + (column + 1) * CellWidth(), weekCell.top(), CellWidth(), CellHeight());
            const bool selected = date >= selectionFirst_ && date <= selectionLast_;
            // The highlight goes under the number, so it must be painted first.
            if (selected)
                painter.fillRect(cell, palette.color(QPalette::Highlight));
            painter.setPen(
                selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
            painter.drawText(cell, Qt::AlignCenter, QString::number(date.day()));
            if (date == today) {
                painter.setPen(QPen(QColor(200, 40, 40), 1));
                // An outline drawn with a 1 pixel pen reaches one pixel past its rectangle on the
                // right and below; the adjustment keeps it inside the cell.
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}
