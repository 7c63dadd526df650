/*
 * Arranges the shown days as cells, draws the events as lines inside them and answers which day or
 * event lies under a point. Layout first builds cells_ from the scheduler's shown days, then cuts
 * the events into pieces_ and notes in moreDays_ the days where a line had no room; this order is
 * needed because pieces take their places from cells. Painting and hit testing read the same
 * lists, so what is drawn and what a click finds agree, and the public queries call EnsureLayout
 * before reading them. Keyboard moves work on dates and go through the scheduler instead of the
 * cells.
 */
#include "DayCellsView.h"

#include "Clock.h"
#include "Scheduler.h"
#include "SchedulerLayout.h"
#include "SchedulerPainter.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace
{

// The size passed to MoreButtonRect for painting and for hit testing, and also the strip
// LayoutEvents keeps free at the foot of a cell. All these uses have to agree, or the button would
// cover event lines.
constexpr int MoreSize = 9;

} // namespace

DayCellsView::DayCellsView(Scheduler& owner)
    : SchedulerView(owner)
{
}

void DayCellsView::SetMode(Mode mode)
{
    mode_ = mode;
    // Cells and pieces were placed for the former mode, so they have to be laid out again.
    Invalidate();
}

// Week mode answers true whatever the options say. In the month, a week that begins on Sunday (7)
// has Sunday first and Saturday last, so the option is ignored there.
bool DayCellsView::WeekendCompressed() const
{
    if (mode_ == Mode::Week)
        return true;
    // Saturday and Sunday can share a column only where they are neighbours in the week.
    return Owner().Options().compressWeekend && Owner().Options().firstDayOfWeek != 7;
}

void DayCellsView::Layout()
{
    LayoutCells();
    LayoutEvents();
}

void DayCellsView::LayoutCells()
{
    cells_.clear();
    const QList<QDate>& days = Owner().ShownDays();
    const QFontMetrics metrics = fontMetrics();
    const int captionHeight = metrics.height() + 4;
    // Only whole weeks get cells: 35 days make 5 weeks, while fewer than 7 days leave cells_
    // empty, and LayoutEvents then stops early too.
    const int weeks = static_cast<int>(days.size()) / 7;
    if (weeks == 0)
        return;
    const bool compressed = WeekendCompressed();
    weekdayHeaderHeight_ = mode_ == Mode::Month ? metrics.height() + 6 : 0;
    // Position of Saturday within a shown week: with Monday (1) first it is 12 % 7 = 5, with
    // Wednesday (3) first 10 % 7 = 3. The added 7 keeps the left operand positive when the first
    // day is Sunday.
    const int saturdayIndex = (6 - Owner().Options().firstDayOfWeek + 7) % 7;
    // Takes edges rather than sizes, with right and bottom exclusive, so neighbours built from the
    // same edge value meet without gap or overlap.
    auto makeCell = [captionHeight](const QDate& date, int left, int top, int right, int bottom) {
        const QRect rect(left, top, right - left, bottom - top);
        return Cell {date, rect, QRect(rect.left(), rect.top(), rect.width(), captionHeight)};
    };
    if (mode_ == Mode::Week) {
        // Two columns of three rows: the working days in order, then Saturday above Sunday in the last row.
        const int half = width() / 2;
        // Counts working days only, so a weekend day at the start of the week does not push them
        // down. Places 0 to 2 fill the left column, 3 and 4 the right one, and 5 is the place both
        // weekend days share.
        int slot = 0;
        for (int i = 0; i < 7; ++i) {
            const int weekday = days[i].dayOfWeek();
            const bool weekend = weekday >= Qt::Saturday;
            const int place = weekend ? 5 : slot++;
            const int column = place < 3 ? 0 : 1;
            const int row = place < 3 ? place : place - 3;
            int top = height() * row / 3;
            int bottom = height() * (row + 1) / 3;
            // The conditional chooses which edge moves to the middle, Saturday's bottom or
            // Sunday's top. In a view 600 high the last row is 400 to 600, so Saturday gets 400 to
            // 500 and Sunday 500 to 600.
            if (weekend)
                (weekday == Qt::Saturday ? bottom : top) = (top + bottom) / 2;
            // The right column ends at width() instead of twice half, so an odd pixel is not left
            // uncovered.
            cells_.push_back(makeCell(days[i], column * half, top, column == 0 ? half : width(), bottom));
        }
        return;
    }
    const int columns = compressed ? 6 : 7;
    const int gridHeight = height() - weekdayHeaderHeight_;
    for (int w = 0; w < weeks; ++w) {
        // Multiplying before dividing spreads the remainder over the rows: 100 pixels for 6 weeks
        // give the edges 0, 16, 33, 50, 66, 83 and 100. Dividing first would leave a strip at the
        // bottom.
        const int top = weekdayHeaderHeight_ + gridHeight * w / weeks;
        const int bottom = weekdayHeaderHeight_ + gridHeight * (w + 1) / weeks;
        for (int i = 0; i < 7; ++i) {
            int column = i;
            int cellTop = top;
            int cellBottom = bottom;
            if (compressed && i >= saturdayIndex) {
                // Sunday takes Saturday's column and the days after it move one to the left. With
                // Wednesday first, Saturday and Sunday both get column 3, Monday goes from 5 to 4
                // and Tuesday from 6 to 5.
                column = i == saturdayIndex + 1 ? saturdayIndex : (i == saturdayIndex ? i : i - 1);
                if (i == saturdayIndex)
                    cellBottom = (top + bottom) / 2;
                else if (i == saturdayIndex + 1)
                    cellTop = (top + bottom) / 2;
            }
            cells_.push_back(makeCell(days[w * 7 + i], width() * column / columns, cellTop,
                width() * (column + 1) / columns, cellBottom));
        }
    }
}

// Works week by week: the events that touch the week become spans of day indexes, the spans get
// lines, and each span is then walked day by day, growing one piece as long as the cells lie side
// by side.
void DayCellsView::LayoutEvents()
{
    pieces_.clear();
    moreDays_.clear();
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height() + 4;
    if (cells_.size() < 7)
        return;
    // The storage is searched once for all the weeks: it may hold many more events than they show.
    const QDate lastDate = std::max_element(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) {
        return a.date < b.date;
    })->date;
    std::vector<ShownEvent> inGrid = ShownEvents(
        SchedulerTime::DayStart(cells_.front().date), SchedulerTime::DayStart(lastDate) + MinutesPerDay);
    // Lines are given by whole days: within a day the events follow their start times.
    std::stable_sort(inGrid.begin(), inGrid.end(),
        [](const ShownEvent& a, const ShownEvent& b) { return a.start < b.start; });
    // Marked by cell: a full day has many events that do not fit.
    std::vector<bool> moreCells(cells_.size(), false);
    for (size_t weekStart = 0; weekStart + 7 <= cells_.size(); weekStart += 7) {
        const SchedulerMinutes first = SchedulerTime::DayStart(cells_[weekStart].date);
        const SchedulerMinutes last = first + 7 * MinutesPerDay;
        std::vector<ShownEvent> shown;
        std::copy_if(
            inGrid.begin(), inGrid.end(), std::back_inserter(shown), [first, last](const ShownEvent& s) {
                // An event without length counts as one minute here; otherwise one at midnight of
                // the first day would be dropped.
                return s.start < last && std::max(s.finish, s.start + 1) > first;
            });
        std::vector<SchedulerLayout::Span> spans;
        const QDate firstDate = cells_[weekStart].date;
        for (const ShownEvent& s : shown) {
            // The finish is exclusive, so an event from Monday 9:00 to Wednesday 0:00 has Tuesday
            // as its last day. The maximum with the start keeps an event without length on its own
            // day.
            const QDate lastDate = SchedulerTime::DateOf(std::max(s.finish - 1, s.start));
            spans.push_back({std::max<SchedulerMinutes>(0, firstDate.daysTo(SchedulerTime::DateOf(s.start))),
                std::min<SchedulerMinutes>(7, firstDate.daysTo(lastDate) + 1)});
        }
        // shown, spans and lines share one index, so an entry left out of one of them would pair
        // events with wrong lines.
        const std::vector<int> lines = SchedulerLayout::AssignLines(spans);
        for (size_t i = 0; i < shown.size(); ++i) {
            QRect current;
            bool currentStarts = false;
            for (SchedulerMinutes d = spans[i].start; d < spans[i].finish; ++d) {
                const Cell& cell = cells_[weekStart + static_cast<size_t>(d)];
                const int top = cell.caption.bottom() + 2 + lines[i] * lineHeight;
                const bool fits = top + lineHeight <= cell.rect.bottom() - MoreSize - 1
                    || (top + lineHeight <= cell.rect.bottom() && lines[i] == 0);
                if (!fits) {
                    moreCells[weekStart + static_cast<size_t>(d)] = true;
                    // The piece collected so far ends before the full day and is stored as not
                    // reaching the event's end; a later day with room starts a new piece.
                    if (!current.isNull())
                        pieces_.push_back({shown[i], current, currentStarts, false});
                    current = QRect();
                    continue;
                }
                const QRect piece(cell.rect.left() + 2, top, cell.rect.width() - 4, lineHeight - 2);
                // A piece stops 3 pixels short of the next cell's left edge, which the tolerance
                // of 4 allows for. Cells stacked above each other, as in week mode or a shared
                // weekend, differ in top and so get pieces of their own.
                const bool joins = !current.isNull() && current.top() == piece.top()
                    && cell.rect.left() <= current.right() + 4 && cell.rect.left() >= current.right() - 1;
                if (joins) {
                    current.setRight(piece.right());
                } else {
                    if (!current.isNull())
                        pieces_.push_back({shown[i], current, currentStarts, false});
                    current = piece;
                    currentStarts = SchedulerTime::DateOf(shown[i].start) == cell.date;
                }
            }
            if (!current.isNull()) {
                const QDate lastDate = SchedulerTime::DateOf(std::max(shown[i].finish - 1, shown[i].start));
                // The last flag is true when the event's last day is reached by this span, and
                // false when it runs on into the next week. The index is valid because the filter
                // above leaves only spans of at least one day.
                pieces_.push_back({shown[i], current, currentStarts,
                    lastDate <= cells_[weekStart + static_cast<size_t>(spans[i].finish) - 1].date});
            }
        }
    }
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (moreCells[i])
            moreDays_.push_back(cells_[i].date);
    }
}

// Does not lay out by itself: the caller must have called EnsureLayout. The pointer leads into
// cells_ and is void after the next layout.
const DayCellsView::Cell* DayCellsView::CellAt(const QPoint& pos) const
{
    for (const Cell& cell : cells_) {
        if (cell.rect.contains(pos))
            return &cell;
    }
    return nullptr;
}

QRect DayCellsView::CellRect(const QDate& date) const
{
    EnsureLayout();
    for (const Cell& cell : cells_) {
        if (cell.date == date)
            return cell.rect;
    }
    return QRect();
}

SchedulerHitInfo DayCellsView::HitTest(const QPoint& pos) const
{
    EnsureLayout();
    SchedulerHitInfo hit;
    const Cell* cell = CellAt(pos);
    if (cell == nullptr)
        return hit;
    hit.date = cell->date;
    hit.start = SchedulerTime::DayStart(cell->date);
    hit.finish = hit.start + MinutesPerDay;
    // Only the week's caption counts as a day header; in the month the caption strip belongs to
    // the day cell.
    hit.kind = mode_ == Mode::Week && cell->caption.contains(pos) ? SchedulerHitKind::DayHeader
                                                                  : SchedulerHitKind::DayCell;
    // Tested before the event pieces, since the first line may reach into the button's strip and
    // would otherwise take the click.
    if (std::find(moreDays_.begin(), moreDays_.end(), cell->date) != moreDays_.end()
        && SchedulerPainter::MoreButtonRect(cell->rect, MoreSize).contains(pos)) {
        hit.kind = SchedulerHitKind::MoreButton;
        return hit;
    }
    HitPiece(pieces_, pos, Qt::Horizontal, hit);
    return hit;
}

QList<QRect> DayCellsView::EventRects(const SchedulerEvent* event) const
{
    EnsureLayout();
    return RectsOf(pieces_, event);
}

// In week mode the cells run downwards, so Up and Down step one day and Left and Right three: with
// Monday first, Right leads from Monday to Thursday beside it. In the month, Left and Right step a
// day, Up and Down a week.
bool DayCellsView::MoveSelection(int key, bool extend)
{
    const QList<QDate>& days = Owner().ShownDays();
    if (days.isEmpty())
        return false;
    const bool week = mode_ == Mode::Week;
    int step = 0;
    switch (key) {
    case Qt::Key_Left:
        step = week ? -3 : -1;
        break;
    case Qt::Key_Right:
        step = week ? 3 : 1;
        break;
    case Qt::Key_Up:
        step = week ? -1 : -7;
        break;
    case Qt::Key_Down:
        step = week ? 1 : 7;
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const QDate current = SchedulerTime::DateOf(Owner().SelectionStartMinutes());
        const QDate weekStart = SchedulerTime::WeekStart(current, Owner().Options().firstDayOfWeek);
        const QDate target = key == Qt::Key_Home ? weekStart : weekStart.addDays(6);
        Owner().SelectMinutes(
            SchedulerTime::DayStart(target), SchedulerTime::DayStart(target) + MinutesPerDay);
        return true;
    }
    default:
        return false;
    }
    const QDate anchor = SchedulerTime::DateOf(Owner().SelectionStartMinutes());
    // The selection's finish is exclusive, so one minute is taken off to get its last day.
    const QDate end = SchedulerTime::DateOf(Owner().SelectionFinishMinutes() - 1);
    // With the 10th to the 12th selected, Right gives the 13th and Left the 9th. Extending keeps
    // the first day: Right gives the 10th to the 13th, and Up in the month shrinks it to the 10th
    // alone, as the end never passes before the anchor.
    QDate first = extend ? anchor : (step < 0 ? anchor : end).addDays(step);
    QDate last = extend ? std::max(anchor, end.addDays(step)) : first;
    if (!extend && (first < days.first() || first > days.last()))
        Owner().ShowView(Owner().ActiveViewKind(), first);
    Owner().SelectMinutes(SchedulerTime::DayStart(first), SchedulerTime::DayStart(last) + MinutesPerDay);
    return true;
}

void DayCellsView::PaintView(QPainter& painter)
{
    const QPalette& palette = this->palette();
    painter.fillRect(rect(), SchedulerPainter::WorkTimeColor(palette));
    if (mode_ == Mode::Month && !cells_.empty()) {
        const QLocale locale;
        for (size_t i = 0; i < 7; ++i) {
            const Cell& cell = cells_[i];
            // Two neighbouring cells with the same left edge are a stacked weekend. The first of
            // them draws a joint header such as "Sat/Sun", and the second is skipped below.
            const bool sharedColumn
                = WeekendCompressed() && i + 1 < 7 && cells_[i + 1].rect.left() == cell.rect.left();
            const QRect header(cell.rect.left(), 0, cell.rect.width(), weekdayHeaderHeight_);
            const int day = cell.date.dayOfWeek();
            QStringList forms {locale.dayName(day, QLocale::LongFormat),
                locale.dayName(day, QLocale::ShortFormat), locale.dayName(day, QLocale::NarrowFormat)};
            if (sharedColumn) {
                const int next = cells_[i + 1].date.dayOfWeek();
                forms = QStringList {forms[0] + '/' + locale.dayName(next, QLocale::LongFormat),
                    forms[1] + '/' + locale.dayName(next, QLocale::ShortFormat),
                    forms[2] + '/' + locale.dayName(next, QLocale::NarrowFormat)};
            } else if (i > 0 && cells_[i - 1].rect.left() == cell.rect.left()) {
                continue;
            }
            SchedulerPainter::DrawHeader(painter, header,
                SchedulerPainter::FittingText(painter.fontMetrics(), header.width() - 8, forms), QString(),
                false, false, Qt::AlignHCenter, palette);
        }
    }
    const QDate today = Clock::Current().Today();
    // Cells fill their whole rectangle, so they come before the events, and the more buttons come
    // last to stay on top.
    for (const Cell& cell : cells_)
        PaintCell(painter, cell, today);
    const QLocale locale;
    for (const EventPiece& piece : pieces_) {
        const bool compact = piece.shown.dayLong;
        const QString time = compact
            ? QString()
            : SchedulerPainter::TimeText(locale, SchedulerTime::MinuteOfDay(piece.shown.start));
        SchedulerPainter::DrawEvent(painter, piece.rect, piece.shown, Owner().IsSelected(piece.shown.event),
            true, Owner().Hooks(), palette, time);
    }
    for (const Cell& cell : cells_) {
        if (std::find(moreDays_.begin(), moreDays_.end(), cell.date) != moreDays_.end())
            SchedulerPainter::DrawMoreButton(
                painter, SchedulerPainter::MoreButtonRect(cell.rect, MoreSize), palette);
    }
}

void DayCellsView::PaintCell(QPainter& painter, const Cell& cell, const QDate& today) const
{
    const QPalette& palette = this->palette();
    const SchedulerMinutes dayStart = SchedulerTime::DayStart(cell.date);
    // A day is highlighted only when the selection covers all of it and no event is selected.
    const bool selected = Owner().SelectionStartMinutes() <= dayStart
        && Owner().SelectionFinishMinutes() >= dayStart + MinutesPerDay && !Owner().HasSelectedEvents();
    // The middle shown day tells which month is the main one, since the outer weeks can hold days
    // of its neighbours: of 35 days it is the one at index 17. A single week has no main month.
    const bool otherMonth = mode_ == Mode::Month && Owner().ShownDays().size() > 7
        && cell.date.month() != Owner().ShownDays()[Owner().ShownDays().size() / 2].month();
    const QColor background = selected
        ? SchedulerPainter::SelectionColor(palette)
        : (otherMonth || !Owner().Options().IsWorkDay(cell.date) ? SchedulerPainter::FreeTimeColor(palette)
                                                                 : SchedulerPainter::WorkTimeColor(palette));
    const bool isToday = cell.date == today;
    painter.fillRect(cell.rect, background);
    const QLocale locale;
    if (mode_ == Mode::Week) {
        const QString extra
            = Owner().Hooks().dayText ? Owner().Hooks().dayText(cell.date, true, true, false) : QString();
        SchedulerPainter::DrawDayHeader(
            painter, cell.caption, cell.date, extra, isToday, selected, Qt::AlignRight, palette);
    } else {
        // The month cell's caption strip: the day number on the right, the calendar text on the left.
        if (isToday)
            painter.fillRect(cell.caption, SchedulerPainter::TodayColor(palette));
        const QString number
            = cell.date.day() == 1 ? locale.toString(cell.date, "MMM d") : QString::number(cell.date.day());
        const int numberWidth = painter.fontMetrics().horizontalAdvance(number);
        const QRect numberRect(cell.caption.right() - numberWidth - 4, cell.caption.top(), numberWidth + 4,
            cell.caption.height());
        QColor textColor
            = otherMonth ? palette.color(QPalette::PlaceholderText) : palette.color(QPalette::Text);
        if (selected && isToday) {
            // On today the selection lies behind the day number only.
            painter.fillRect(numberRect.adjusted(-4, 1, -1, 0).intersected(cell.rect),
                SchedulerPainter::SelectionColor(palette));
        } else if (selected) {
            textColor = palette.color(QPalette::HighlightedText);
        }
        const QString extra
            = Owner().Hooks().dayText ? Owner().Hooks().dayText(cell.date, false, true, true) : QString();
        if (!extra.isEmpty()) {
            // On today the selection colour is only behind the number, so this text stands on the
            // today colour and keeps the normal text colour.
            painter.setPen(selected && !isToday ? palette.color(QPalette::HighlightedText)
                                                : palette.color(QPalette::Text));
            // The insets of 4 and numberWidth + 8 add up to the numberWidth + 12 taken off for
            // eliding; change them together, or the text is cut too early or runs into the number.
            painter.drawText(cell.caption.adjusted(4, 0, -numberWidth - 8, -1),
                Qt::AlignLeft | Qt::AlignBottom,
                painter.fontMetrics().elidedText(
                    extra, Qt::ElideRight, cell.caption.width() - numberWidth - 12));
        }
        painter.setPen(selected && isToday ? palette.color(QPalette::HighlightedText) : textColor);
        painter.drawText(numberRect.adjusted(0, 0, -2, -1), Qt::AlignRight | Qt::AlignBottom, number);
    }
    // Right and bottom edges are enough, as the neighbours above and to the left supply the
    // others. They are drawn after the fills, which would cover them.
    painter.setPen(SchedulerPainter::LineColor(palette));
    painter.drawLine(cell.rect.topRight(), cell.rect.bottomRight());
    painter.drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
}
