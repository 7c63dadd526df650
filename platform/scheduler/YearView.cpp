/*
 * Draws a year as 12 month rows by 37 weekday columns and converts between dates, cells and
 * pixels. ColumnOf and DayRect hold the arithmetic from date to cell, and HitTest runs it
 * backwards. Layout sets the two caption sizes that the grid is measured from, then gathers the
 * year's events into one mark per day for painting, hit tests and EventRects. The marks hold plain
 * event pointers, so after a change of the storage Layout must run before they are used again.
 */
#include "YearView.h"

#include "Clock.h"
#include "Scheduler.h"
#include "SchedulerPainter.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <map>

namespace
{

constexpr int Columns = 37; // a month starting on the last weekday spans 37 weekday columns

} // namespace

YearView::YearView(Scheduler& owner)
    : SchedulerView(owner)
{
}

// Falls back to the current year when no days are shown, so layout and painting have a valid year
// even then.
int YearView::Year() const
{
    return Owner().ShownDays().isEmpty() ? Clock::Current().Today().year()
                                         : Owner().ShownDays().first().year();
}

// Counts from the start of the week that holds the 1st. If weeks start on Monday and the month on
// a Wednesday, the offset is 2 and the 15th falls in column 2 + 14 = 16.
int YearView::ColumnOf(const QDate& date) const
{
    const QDate first(date.year(), date.month(), 1);
    return static_cast<int>(SchedulerTime::WeekStart(first, Owner().Options().firstDayOfWeek).daysTo(first))
        + date.day() - 1;
}

// Gives a null rectangle for a date outside the shown year. Layout itself comes here while it
// builds the marks, so the EnsureLayout call must not begin a second layout then, and the two
// caption sizes must already be set.
QRect YearView::DayRect(const QDate& date) const
{
    EnsureLayout();
    if (date.year() != Year())
        return QRect();
    const int gridWidth = width() - monthColumnWidth_;
    const int gridHeight = height() - headerHeight_;
    const int column = ColumnOf(date);
    const int row = date.month() - 1;
    const int left = monthColumnWidth_ + gridWidth * column / Columns;
    const int top = headerHeight_ + gridHeight * row / 12;
    // Each cell ends where the next one begins, which spreads the rounding without gaps: over 1000
    // pixels, column 0 is 27 wide and column 36 runs from 972 to 1000, 28 wide.
    return QRect(left, top, monthColumnWidth_ + gridWidth * (column + 1) / Columns - left,
        headerHeight_ + gridHeight * (row + 1) / 12 - top);
}

QRect YearView::BarOf(const QRect& day) const
{
    // In a cell 40 pixels high, with rows 0 to 39, the bar is 10 high and covers rows 28 to 37,
    // clear of the cell border on row 39.
    const int barHeight = std::max(4, day.height() / 4);
    return QRect(day.left() + 1, day.bottom() - barHeight - 1, day.width() - 2, barHeight);
}

void YearView::Layout()
{
    const QFontMetrics metrics = fontMetrics();
    const QLocale locale;
    monthColumnWidth_ = 0;
    for (int month = 1; month <= 12; ++month)
        monthColumnWidth_ = std::max(
            monthColumnWidth_, metrics.horizontalAdvance(locale.monthName(month, QLocale::ShortFormat)));
    monthColumnWidth_ += 12;
    headerHeight_ = metrics.height() + 6;
    marks_.clear();
    const SchedulerMinutes first = SchedulerTime::DayStart(QDate(Year(), 1, 1));
    const SchedulerMinutes last = SchedulerTime::DayStart(QDate(Year() + 1, 1, 1));
    std::map<QDate, std::vector<SchedulerEvent*>> byDay;
    for (const ShownEvent& shown : ShownEvents(first, last)) {
        if (Owner().Options().yearViewAllDayEventsOnly && !shown.dayLong)
            continue;
        QDate day = SchedulerTime::DateOf(std::max(shown.start, first));
        // The finish is exclusive, so one minute is taken off: an event from 22:00 to midnight
        // marks only the day it starts on. The inner maximum lets an event of no length still mark
        // its day, and the minimum stops the loop at 31 December.
        const QDate lastDay
            = SchedulerTime::DateOf(std::min(std::max(shown.finish - 1, shown.start), last - 1));
        for (; day <= lastDay; day = day.addDays(1))
            byDay[day].push_back(shown.event);
    }
    // A day enters the map only together with an event, so no mark has an empty list; HitTest and
    // PaintView rely on this when they take the first event. The map also keeps the marks in date
    // order.
    for (auto& [date, events] : byDay)
        marks_.push_back({date, BarOf(DayRect(date)), std::move(events)});
}

SchedulerHitInfo YearView::HitTest(const QPoint& pos) const
{
    EnsureLayout();
    SchedulerHitInfo hit;
    if (pos.x() < monthColumnWidth_ || pos.y() < headerHeight_)
        return hit;
    const int row = (pos.y() - headerHeight_) * 12 / std::max(1, height() - headerHeight_);
    const int column = (pos.x() - monthColumnWidth_) * Columns / std::max(1, width() - monthColumnWidth_);
    if (row < 0 || row >= 12 || column < 0 || column >= Columns)
        return hit;
    const QDate first(Year(), row + 1, 1);
    // Undoes ColumnOf: with an offset of 2 for the 1st, column 16 gives day 15. The blank cells
    // before the 1st and after the month's last day fall outside the range and give an empty hit.
    const int day = column - ColumnOf(first) + 1;
    if (day < 1 || day > first.daysInMonth())
        return hit;
    hit.date = QDate(Year(), row + 1, day);
    hit.kind = SchedulerHitKind::DayCell;
    hit.start = SchedulerTime::DayStart(hit.date);
    hit.finish = hit.start + MinutesPerDay;
    // On the bar the hit changes kind and names the day's first event, but keeps the date and the
    // whole-day range set above.
    for (const Mark& mark : marks_) {
        if (mark.date == hit.date && mark.bar.contains(pos)) {
            hit.kind = SchedulerHitKind::MoreButton;
            hit.event = mark.events.front();
        }
    }
    return hit;
}

QList<QRect> YearView::EventRects(const SchedulerEvent* event) const
{
    EnsureLayout();
    QList<QRect> rects;
    for (const Mark& mark : marks_) {
        if (std::find(mark.events.begin(), mark.events.end(), event) != mark.events.end())
            rects.append(mark.bar);
    }
    return rects;
}

bool YearView::MoveSelection(int key, bool extend)
{
    const QDate anchor = SchedulerTime::DateOf(Owner().SelectionStartMinutes());
    // The finish is exclusive, so the last selected day is the one that holds the minute before
    // it.
    const QDate end = SchedulerTime::DateOf(Owner().SelectionFinishMinutes() - 1);
    QDate moved;
    // Extending moves the far end and keeps the first day: with the 10th to the 12th selected,
    // Right gives the 10th to the 13th. Without extend, the step is taken from the first day and
    // one day stays selected.
    const QDate from = extend ? end : anchor;
    switch (key) {
    case Qt::Key_Left:
        moved = from.addDays(-1);
        break;
    case Qt::Key_Right:
        moved = from.addDays(1);
        break;
    case Qt::Key_Up:
        // Qt shortens the day to fit the month reached, so one month back from 31 March is the
        // last day of February.
        moved = from.addMonths(-1);
        break;
    case Qt::Key_Down:
        moved = from.addMonths(1);
        break;
    case Qt::Key_Home:
        moved = QDate(from.year(), from.month(), 1);
        break;
    case Qt::Key_End:
        moved = QDate(from.year(), from.month(), from.daysInMonth());
        break;
    default:
        return false;
    }
    // The year is switched before the selection is set. Both ends were read earlier, so the switch
    // cannot alter the range chosen here.
    if (moved.year() != Year())
        Owner().ShowView(SchedulerViewKind::Year, moved);
    // Extending backwards past the first day swaps the ends, so the range always runs from the
    // earlier to the later day.
    const QDate first = extend ? std::min(anchor, moved) : moved;
    const QDate last = extend ? std::max(anchor, moved) : moved;
    Owner().SelectMinutes(SchedulerTime::DayStart(first), SchedulerTime::DayStart(last) + MinutesPerDay);
    return true;
}

void YearView::PaintView(QPainter& painter)
{
    const QPalette& palette = this->palette();
    const QLocale locale;
    const QDate today = Clock::Current().Today();
    painter.fillRect(rect(), SchedulerPainter::HeaderColor(palette));
    const int gridWidth = width() - monthColumnWidth_;
    for (int column = 0; column < Columns; ++column) {
        // Turns a column into Qt's day number, 1 for Monday to 7 for Sunday. With weeks from
        // Sunday, column 0 gives (7 - 1 + 0) % 7 + 1 = 7 and column 1 gives 1.
        const int day = (Owner().Options().firstDayOfWeek - 1 + column) % 7 + 1;
        // The extra pixel covers columns that rounding makes one wider; the next header paints
        // over any overlap.
        const QRect header(
            monthColumnWidth_ + gridWidth * column / Columns, 0, gridWidth / Columns + 1, headerHeight_);
        // The header's caption room: DrawHeader keeps 4 pixels free on either side.
        const QString name = SchedulerPainter::FittingText(
            painter.fontMetrics(), header.width() - 8, SchedulerPainter::NarrowDayNameForms(locale, day));
        SchedulerPainter::DrawHeader(
            painter, header, name, QString(), false, false, Qt::AlignHCenter, palette);
    }
    const SchedulerMinutes selStart = Owner().SelectionStartMinutes();
    const SchedulerMinutes selFinish = Owner().SelectionFinishMinutes();
    for (int month = 1; month <= 12; ++month) {
        const QDate first(Year(), month, 1);
        const QRect firstRect = DayRect(first);
        const QRect monthHeader(0, firstRect.top(), monthColumnWidth_, firstRect.height());
        SchedulerPainter::DrawHeader(painter, monthHeader, locale.monthName(month, QLocale::ShortFormat),
            QString(), false, false, Qt::AlignLeft, palette);
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            const QDate date(Year(), month, day);
            const QRect cell = DayRect(date);
            const SchedulerMinutes dayStart = SchedulerTime::DayStart(date);
            // The finish itself is left out, so a selection that ends at midnight does not colour
            // the day that begins then. Selection takes precedence over today, and today over the
            // work day colours.
            const bool selected = dayStart >= selStart && dayStart < selFinish;
            const QColor background = selected
                ? SchedulerPainter::SelectionColor(palette)
                : (date == today
                        ? SchedulerPainter::TodayColor(palette)
                        : (Owner().Options().IsWorkDay(date) ? SchedulerPainter::WorkTimeColor(palette)
                                                             : SchedulerPainter::FreeTimeColor(palette)));
            painter.fillRect(cell, background);
            painter.setPen(SchedulerPainter::LineColor(palette));
            // The pen draws the right and bottom lines one pixel beyond the given size, so the
            // rectangle is shrunk to keep them inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(
                selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
            painter.drawText(
                cell.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::number(day));
        }
    }
    // Bars come after all cells, as the cell backgrounds would cover them. One selected event
    // highlights the whole bar; otherwise the first event's label colour stands for the day.
    for (const Mark& mark : marks_) {
        const bool selected = std::any_of(mark.events.begin(), mark.events.end(),
            [this](SchedulerEvent* e) { return Owner().IsSelected(e); });
        const QColor label = mark.events.front()->LabelColor();
        painter.fillRect(mark.bar,
            selected ? palette.color(QPalette::Highlight)
                     : (label.isValid() ? label : palette.color(QPalette::Mid)));
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawRect(mark.bar.adjusted(0, 0, -1, -1));
    }
}
