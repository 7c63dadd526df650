/*
 * Shows days as columns of time slots under a strip for all-day events, with a time ruler on the
 * left and a scroll bar for the slots. Layout measures the areas, sets the scroll range and sorts
 * the events into all-day and timed pieces, whose rectangles already include the scroll position;
 * scrolling therefore invalidates the layout. Painting and hit testing share these pieces and the
 * small conversions between days, minutes and pixels. Those conversions read fields that Layout
 * sets, so they hold only after it has run, which the public queries ensure by calling
 * EnsureLayout.
 */
#include "DayView.h"

#include "Clock.h"
#include "Scheduler.h"
#include "SchedulerLayout.h"
#include "SchedulerPainter.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace
{

// Upper limit for the height of the all-day area; events on further lines are shown by the more
// button alone.
constexpr int MaxAllDayLines = 3;
constexpr int ColumnGap = 6; // room on the right of a column where a click still selects time

} // namespace

DayView::DayView(Scheduler& owner)
    : SchedulerView(owner)
    , scrollBar_(new QScrollBar(Qt::Vertical, this))
{
    scrollBar_->setObjectName("dayViewScrollBar");
    // Timed pieces are stored in widget coordinates with the scroll value taken off, so a repaint
    // without a new layout would leave them at their old places.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { Invalidate(); });
}

// The first minute of the day that has a slot. Together with LastMinute, which is exclusive, it
// bounds the slots, and both follow the work-time option and the time scale.
int DayView::FirstMinute() const
{
    const SchedulerOptions& options = Owner().Options();
    return options.FirstShownMinute(options.dayViewWorkTimeOnly, options.timeScaleMinutes);
}

int DayView::LastMinute() const
{
    const SchedulerOptions& options = Owner().Options();
    return options.LastShownMinute(options.dayViewWorkTimeOnly, options.timeScaleMinutes);
}

// Length decides as well as the flag: an event of 24 hours or more goes to the all-day area, while
// one from 22:00 to 2:00 stays timed and is split over two columns.
bool DayView::IsAllDayPlace(const ShownEvent& shown) const
{
    return shown.dayLong || shown.finish - shown.start >= MinutesPerDay;
}

// The order of the steps matters: the all-day lines fix where the slots begin, this fixes the
// scroll range and the bar, the bar fixes the column width, and only then can pieces be placed.
void DayView::Layout()
{
    const QFontMetrics metrics = fontMetrics();
    const QList<QDate>& days = Owner().ShownDays();
    const int scale = Owner().Options().timeScaleMinutes;
    lineHeight_ = metrics.height() + 4;
    headerHeight_ = metrics.height() + 8;
    slotHeight_ = metrics.height() + 6;
    rulerWidth_ = metrics.horizontalAdvance(SchedulerPainter::TimeText(QLocale(), 23 * 60)) + 14;
    // Rounded up, so a part of a slot at the end gets a full one: 8:00 to 17:30 with a scale of 60
    // gives (570 + 59) / 60 = 10 slots.
    slotCount_ = (LastMinute() - FirstMinute() + scale - 1) / scale;
    columnsLeft_ = rulerWidth_;
    // Cleared before the return for an empty day list, so no piece of an earlier layout stays
    // behind.
    allDayPieces_.clear();
    timedPieces_.clear();
    moreDays_.clear();
    if (days.isEmpty())
        return;
    const SchedulerMinutes rangeFirst = SchedulerTime::DayStart(days.first());
    const SchedulerMinutes rangeLast = SchedulerTime::DayStart(days.last().addDays(1));
    std::vector<ShownEvent> allDay;
    std::vector<ShownEvent> timed;
    for (const ShownEvent& shown : ShownEvents(rangeFirst, rangeLast))
        (IsAllDayPlace(shown) ? allDay : timed).push_back(shown);

    // The all-day area: spans over day indexes, one line each.
    auto dayIndexOf = [&days](const QDate& date) {
        // Needs the days in ascending order. A date that is not shown gives the index of the next
        // shown day, or the number of days when there is none, so events from outside the range
        // are cut to it. With Monday, Tuesday and Thursday shown, Wednesday gives 2.
        const auto found = std::lower_bound(days.begin(), days.end(), date);
        return static_cast<SchedulerMinutes>(found - days.begin());
    };
    std::vector<SchedulerLayout::Span> spans;
    for (const ShownEvent& shown : allDay) {
        const QDate lastDate = SchedulerTime::DateOf(std::max(shown.finish - 1, shown.start));
        // Half-open span: the finish is the index for the day after the last one. The last date
        // comes from the minute before the finish, so an event that ends at midnight does not take
        // up the following day.
        spans.push_back({dayIndexOf(SchedulerTime::DateOf(shown.start)), dayIndexOf(lastDate.addDays(1))});
    }
    const std::vector<int> lines = SchedulerLayout::AssignLines(spans);
    const int lineCount = lines.empty() ? 0 : *std::max_element(lines.begin(), lines.end()) + 1;
    // One line is kept even without all-day events, so the area stays there to be clicked.
    const int shownLines = std::clamp(lineCount, 1, MaxAllDayLines);
    allDayTop_ = headerHeight_;
    allDayHeight_ = shownLines * lineHeight_ + 6;
    slotsTop_ = allDayTop_ + allDayHeight_ + 2;

    const int visible = std::max(0, height() - slotsTop_);
    const int content = slotCount_ * slotHeight_;
    // The scroll range is the part of the content that does not fit: 48 slots of 22 pixels are
    // 1056, and with 600 visible the range is 0 to 456. It is set before the timed pieces are
    // placed, because a smaller range can change the scroll value that YOfMinute reads.
    scrollBar_->setRange(0, std::max(0, content - visible));
    scrollBar_->setPageStep(std::max(1, visible));
    scrollBar_->setSingleStep(slotHeight_);
    scrollBar_->setVisible(content > visible);
    const int barWidth = scrollBar_->isVisible() ? scrollBar_->sizeHint().width() : 0;
    scrollBar_->setGeometry(width() - barWidth, slotsTop_, barWidth, visible);
    // ColumnRect divides the width up to this edge, so it has to be set before the pieces below
    // ask for their columns.
    columnsRight_ = width() - barWidth;

    for (size_t i = 0; i < allDay.size(); ++i) {
        if (lines[i] >= shownLines) {
            // An event on a hidden line marks all the shown days it covers. A day can be entered
            // more than once, which does no harm because the list is only searched.
            for (SchedulerMinutes d = std::max<SchedulerMinutes>(spans[i].start, 0);
                 d < std::min<SchedulerMinutes>(spans[i].finish, days.size()); ++d)
                moreDays_.push_back(days[static_cast<int>(d)]);
            continue;
        }
        const int first = static_cast<int>(std::max<SchedulerMinutes>(spans[i].start, 0));
        const int last = static_cast<int>(std::min<SchedulerMinutes>(spans[i].finish, days.size())) - 1;
        // An event that lies wholly on days between the shown ones has an empty span and gets no
        // piece.
        if (last < first)
            continue;
        const QRect left = ColumnRect(first);
        const QRect right = ColumnRect(last);
        const QRect rect(left.left() + 2, allDayTop_ + 3 + lines[i] * lineHeight_,
            right.right() - left.left() - 4, lineHeight_ - 2);
        allDayPieces_.push_back(
            {allDay[i], rect, spans[i].start >= 0 && days[first] == SchedulerTime::DateOf(allDay[i].start),
                spans[i].finish <= days.size()});
    }

    // Time slots: per day the events clipped to it, side by side where they overlap.
    const int firstMinute = FirstMinute();
    const int lastMinute = LastMinute();
    for (int d = 0; d < days.size(); ++d) {
        const SchedulerMinutes dayStart = SchedulerTime::DayStart(days[d]);
        // The pointers lead into timed, which must not change while they are in use.
        std::vector<const ShownEvent*> dayEvents;
        std::vector<SchedulerLayout::Span> daySpans;
        for (const ShownEvent& shown : timed) {
            // Clips the event to the day: 22:00 to 2:00 gives 22:00 to 24:00 in the first column
            // and 0:00 to 2:00 in the second. An event without length gets one minute, so that its
            // span is not empty.
            const SchedulerMinutes start = std::max(shown.start, dayStart);
            const SchedulerMinutes finish
                = std::min(std::max(shown.finish, shown.start + 1), dayStart + MinutesPerDay);
            if (start >= finish
                && !(shown.start == shown.finish && shown.start >= dayStart
                    && shown.start < dayStart + MinutesPerDay))
                continue;
            dayEvents.push_back(&shown);
            daySpans.push_back({start, finish});
        }
        const std::vector<SchedulerLayout::Column> columns = SchedulerLayout::AssignColumns(daySpans);
        const QRect column = ColumnRect(d);
        const int usable = column.width() - ColumnGap;
        for (size_t i = 0; i < dayEvents.size(); ++i) {
            int fromMinute = static_cast<int>(daySpans[i].start - dayStart);
            int toMinute = static_cast<int>(daySpans[i].finish - dayStart);
            // Minutes outside the shown hours move to the nearest edge, so an event wholly outside
            // them shrinks to no height and is given its sliver below.
            fromMinute = std::clamp(fromMinute, firstMinute, lastMinute);
            toMinute = std::clamp(toMinute, firstMinute, lastMinute);
            int top = YOfMinute(fromMinute);
            int bottom = YOfMinute(toMinute);
            if (bottom - top < slotHeight_ / 2) {
                // Events outside the shown hours, or very short, keep a visible sliver at their place.
                bottom = std::min(top + slotHeight_ / 2, YOfMinute(lastMinute));
                // Needed at the bottom edge: with slots of 22 pixels an event after the shown
                // hours cannot grow down, so its top moves up by 11 instead.
                top = std::min(top, bottom - slotHeight_ / 2);
            }
            // Overlapping events share the width by their column index: with 94 usable pixels and
            // 3 columns the edges are 0, 31, 62 and 94.
            const int left = column.left() + usable * columns[i].index / columns[i].count;
            const int right = column.left() + usable * (columns[i].index + 1) / columns[i].count;
            timedPieces_.push_back(
                {*dayEvents[i], QRect(left + 1, top + 1, right - left - 2, bottom - top - 1),
                    dayEvents[i]->start >= dayStart, dayEvents[i]->finish <= dayStart + MinutesPerDay});
        }
    }
}

// Runs over the full height of the widget; callers take left and width from it and set their own
// top. Both edges come from the same formula, so neighbouring columns meet exactly, and the
// maximum with 1 avoids a division by zero when no day is shown.
QRect DayView::ColumnRect(int dayIndex) const
{
    const int count = static_cast<int>(Owner().ShownDays().size());
    const int width = columnsRight_ - columnsLeft_;
    const int left = columnsLeft_ + width * dayIndex / std::max(1, count);
    const int right = columnsLeft_ + width * (dayIndex + 1) / std::max(1, count);
    return QRect(left, 0, right - left, height());
}

// Gives -1 on the ruler, on the scroll bar and when no day is shown. With columns from 60 to 760
// and 7 days, x = 260 gives 200 * 7 / 700 = 2.
int DayView::DayIndexAt(int x) const
{
    const int count = static_cast<int>(Owner().ShownDays().size());
    if (x < columnsLeft_ || x >= columnsRight_ || count == 0)
        return -1;
    return std::min(count - 1, (x - columnsLeft_) * count / std::max(1, columnsRight_ - columnsLeft_));
}

// The result can lie above slotsTop_ or below the widget when scrolled, so users clip it. With
// slotsTop_ 70, scroll value 44, first minute 480, slots of 22 and a scale of 30, minute 540 gives
// 70 - 44 + 44 = 70.
int DayView::YOfMinute(int minuteOfDay) const
{
    const int scale = Owner().Options().timeScaleMinutes;
    return slotsTop_ - scrollBar_->value() + (minuteOfDay - FirstMinute()) * slotHeight_ / scale;
}

// For y at or below slotsTop_ only, as HitTest makes sure: division rounds towards zero, so a
// point just above the first slot would count as slot 0. The result can exceed the last slot,
// which the caller must check.
int DayView::SlotAt(int y) const
{
    return (y - slotsTop_ + scrollBar_->value()) / std::max(1, slotHeight_);
}

// Goes through the areas from the ruler over the headers and the all-day strip to the slots. The
// corner above the ruler and the strip of the scroll bar have no day index and give an empty hit.
SchedulerHitInfo DayView::HitTest(const QPoint& pos) const
{
    EnsureLayout();
    SchedulerHitInfo hit;
    const QList<QDate>& days = Owner().ShownDays();
    const int dayIndex = DayIndexAt(pos.x());
    const int scale = Owner().Options().timeScaleMinutes;
    if (pos.x() < columnsLeft_ && pos.y() >= slotsTop_) {
        const int slot = SlotAt(pos.y());
        if (slot >= 0 && slot < slotCount_ && !days.isEmpty()) {
            hit.kind = SchedulerHitKind::TimeRuler;
            hit.date = days.first();
            // With the first minute at 480 and a scale of 30, slot 3 starts at 570, which is 9:30.
            // The ruler belongs to no single day, so the first shown day stands for it.
            hit.start = SchedulerTime::DayStart(hit.date) + FirstMinute() + slot * scale;
            hit.finish = hit.start + scale;
        }
        return hit;
    }
    if (dayIndex < 0 || pos.y() < 0)
        return hit;
    hit.date = days[dayIndex];
    const SchedulerMinutes dayStart = SchedulerTime::DayStart(hit.date);
    if (pos.y() < allDayTop_) {
        hit.kind = SchedulerHitKind::DayHeader;
        hit.start = dayStart;
        hit.finish = dayStart + MinutesPerDay;
        return hit;
    }
    if (pos.y() < slotsTop_) {
        hit.kind = SchedulerHitKind::AllDayArea;
        hit.start = dayStart;
        hit.finish = dayStart + MinutesPerDay;
        const QRect allDayCell(
            ColumnRect(dayIndex).left(), allDayTop_, ColumnRect(dayIndex).width(), allDayHeight_);
        // The more button goes before the pieces, as an event line may lie under it.
        if (std::find(moreDays_.begin(), moreDays_.end(), hit.date) != moreDays_.end()
            && SchedulerPainter::MoreButtonRect(allDayCell, 9).contains(pos)) {
            hit.kind = SchedulerHitKind::MoreButton;
            return hit;
        }
        HitPiece(allDayPieces_, pos, Qt::Horizontal, hit);
        return hit;
    }
    const int slot = SlotAt(pos.y());
    // Below the last slot a fresh hit is returned, because hit already carries a date.
    if (slot < 0 || slot >= slotCount_)
        return SchedulerHitInfo();
    hit.kind = SchedulerHitKind::TimeSlot;
    hit.start = dayStart + FirstMinute() + slot * scale;
    hit.finish = hit.start + scale;
    HitPiece(timedPieces_, pos, Qt::Vertical, hit);
    return hit;
}

QList<QRect> DayView::EventRects(const SchedulerEvent* event) const
{
    EnsureLayout();
    QList<QRect> rects = RectsOf(allDayPieces_, event);
    // Timed events show only where the slots are not scrolled away.
    const QRect slotArea(0, slotsTop_, width(), height() - slotsTop_);
    for (const QRect& rect : RectsOf(timedPieces_, event)) {
        if (rect.intersects(slotArea))
            rects.append(rect.intersected(slotArea));
    }
    return rects;
}

// Brings the start of the selection into the slot area. For whole days, which have no time of
// their own, it goes to the start of work.
void DayView::RevealSelection()
{
    EnsureLayout();
    const SchedulerMinutes start = Owner().SelectionStartMinutes();
    const bool timeSelected
        = SchedulerTime::MinuteOfDay(start) != 0 || Owner().SelectionFinishMinutes() - start < MinutesPerDay;
    const int minute = timeSelected ? SchedulerTime::MinuteOfDay(start) : Owner().Options().workStartMinute;
    // Counted from the top of the first slot, like the scroll value, so the two can be compared
    // directly. A minute before the shown hours gives 0.
    const int y = (std::max(minute, FirstMinute()) - FirstMinute()) * slotHeight_
        / Owner().Options().timeScaleMinutes;
    const int visible = height() - slotsTop_;
    // A time slot that is already in full view leaves the scroll position alone, so stepping with
    // the keys does not make the view jump.
    if (timeSelected && y >= scrollBar_->value() && y + slotHeight_ <= scrollBar_->value() + visible)
        return;
    scrollBar_->setValue(y);
}

bool DayView::MoveSelection(int key, bool extend)
{
    if (Owner().ShownDays().isEmpty())
        return false;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        StepTimeSelection(key == Qt::Key_Up ? -SlotMinutes() : SlotMinutes(), extend, FirstMinute());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        StepTimeSelection(key == Qt::Key_Left ? -MinutesPerDay : MinutesPerDay, extend, FirstMinute());
        return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const SchedulerMinutes dayStart
            = SchedulerTime::DayStart(SchedulerTime::DateOf(Owner().SelectionStartMinutes()));
        // End takes the last full slot before the exclusive LastMinute: with 18:00 and slots of 30
        // minutes it selects 17:30 to 18:00.
        const SchedulerMinutes start
            = dayStart + (key == Qt::Key_Home ? FirstMinute() : LastMinute() - SlotMinutes());
        Owner().SelectMinutes(start, start + SlotMinutes());
        RevealSelection();
        return true;
    }
    default:
        return false;
    }
}

Qt::CursorShape DayView::EdgeCursor(const SchedulerHitInfo& hit) const
{
    // Timed events run down their day column; the all-day area runs across.
    return hit.finish - hit.start < MinutesPerDay ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

void DayView::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch is 120 units, which makes 120 / 40 = 3 slots. Turning away from the user
    // is positive and scrolls towards earlier times.
    scrollBar_->setValue(scrollBar_->value() - event->angleDelta().y() * slotHeight_ / 40);
}

void DayView::PaintView(QPainter& painter)
{
    const QPalette& palette = this->palette();
    painter.fillRect(rect(), SchedulerPainter::HeaderColor(palette));
    painter.save();
    // Scrolled slots and events can begin above slotsTop_; the clip keeps them out of the headers
    // and the all-day area.
    painter.setClipRect(QRect(0, slotsTop_, width(), height() - slotsTop_));
    PaintSlots(painter);
    PaintRuler(painter);
    for (const EventPiece& piece : timedPieces_) {
        const bool compact = piece.shown.dayLong;
        SchedulerPainter::DrawEvent(painter, piece.rect, piece.shown, Owner().IsSelected(piece.shown.event),
            compact, Owner().Hooks(), palette);
    }
    painter.restore();
    // Fills the all-day area, so the all-day events have to be drawn after it, and the more
    // buttons after those.
    PaintHeaders(painter);
    for (const EventPiece& piece : allDayPieces_)
        SchedulerPainter::DrawEvent(painter, piece.rect, piece.shown, Owner().IsSelected(piece.shown.event),
            true, Owner().Hooks(), palette);
    const QList<QDate>& days = Owner().ShownDays();
    for (int d = 0; d < days.size(); ++d) {
        if (std::find(moreDays_.begin(), moreDays_.end(), days[d]) == moreDays_.end())
            continue;
        const QRect cell(ColumnRect(d).left(), allDayTop_, ColumnRect(d).width(), allDayHeight_);
        SchedulerPainter::DrawMoreButton(painter, SchedulerPainter::MoreButtonRect(cell, 9), palette);
    }
}

void DayView::PaintSlots(QPainter& painter) const
{
    const QPalette& palette = this->palette();
    const SchedulerOptions& options = Owner().Options();
    const QList<QDate>& days = Owner().ShownDays();
    const int scale = options.timeScaleMinutes;
    const SchedulerMinutes selStart = Owner().SelectionStartMinutes();
    const SchedulerMinutes selFinish = Owner().SelectionFinishMinutes();
    // Whole days show as selected headers; only a time span colours the slots.
    const bool spanSelected = !SchedulerTime::IsWholeDays(selStart, selFinish);
    for (int d = 0; d < days.size(); ++d) {
        const QRect column = ColumnRect(d);
        const SchedulerMinutes dayStart = SchedulerTime::DayStart(days[d]);
        for (int slot = 0; slot < slotCount_; ++slot) {
            const int minute = FirstMinute() + slot * scale;
            const QRect cell(column.left(), YOfMinute(minute), column.width(), slotHeight_);
            // Slots scrolled out of sight are skipped.
            if (cell.bottom() < slotsTop_ || cell.top() > height())
                continue;
            const bool work = options.IsWorkDay(days[d]) && minute >= options.workStartMinute
                && minute < options.workFinishMinute;
            const SchedulerMinutes at = dayStart + minute;
            // A slot is coloured when its start lies in the selection, whose finish is exclusive:
            // 9:00 to 10:00 with a scale of 30 colours the slots at 9:00 and 9:30 but not the one
            // at 10:00.
            const bool selected = spanSelected && at >= selStart && at < selFinish;
            painter.fillRect(cell,
                selected ? SchedulerPainter::SelectionColor(palette)
                         : (work ? SchedulerPainter::WorkTimeColor(palette)
                                 : SchedulerPainter::FreeTimeColor(palette)));
            QPen pen(SchedulerPainter::LineColor(palette));
            // The line under a slot is solid where the slot ends on a full hour: with a scale of
            // 30 the slot at 8:00 ends dotted at 8:30, the next one solid at 9:00.
            if ((minute + scale) % 60 != 0)
                pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
        painter.setPen(SchedulerPainter::LineColor(palette));
        painter.drawLine(column.right(), slotsTop_, column.right(), height());
    }
}

void DayView::PaintRuler(QPainter& painter) const
{
    const QPalette& palette = this->palette();
    const int scale = Owner().Options().timeScaleMinutes;
    const QRect ruler(0, slotsTop_, columnsLeft_, height() - slotsTop_);
    painter.fillRect(ruler, SchedulerPainter::HeaderColor(palette));
    const int hourHeight = slotHeight_ * 60 / scale;
    const QLocale locale;
    // Starts at the full hour at or before the first minute, so labels stay on whole hours: with
    // 7:30 as the first minute it starts at 7:00, and the clip set in PaintView cuts off the part
    // above the slots.
    for (int minute = FirstMinute() - FirstMinute() % 60; minute < LastMinute(); minute += 60) {
        const QRect cell(0, YOfMinute(minute), columnsLeft_, hourHeight);
        painter.setPen(SchedulerPainter::LineColor(palette));
        painter.drawLine(cell.left() + 4, cell.bottom(), cell.right() - 2, cell.bottom());
        painter.setPen(palette.color(QPalette::ButtonText));
        painter.drawText(cell.adjusted(2, 2, -6, 0), Qt::AlignRight | Qt::AlignTop,
            SchedulerPainter::TimeText(locale, minute));
    }
    // The current time: a bar in the ruler cell whose hour holds it.
    const QTime now = Clock::Current().Now().time();
    const int hourStart = now.hour() * 60;
    if (hourStart >= FirstMinute() - FirstMinute() % 60 && hourStart < LastMinute()) {
        const int top = YOfMinute(hourStart);
        const double passed = (now.minute() * 60 + now.second()) / 3600.0;
        // The bar follows the share of the hour that has passed: at 9:30 with 44 pixels per hour
        // it is 22 - 3 = 19, so the bar fills the 6 rows that end there. The maximum keeps y from
        // rising above the top of the hour in its first minutes.
        const int y = std::max(top, top + static_cast<int>(std::lround(hourHeight * passed)) - 3);
        painter.fillRect(QRect(0, y - 6, columnsLeft_ - 1, 6), SchedulerPainter::TodayColor(palette));
    }
    painter.setPen(SchedulerPainter::LineColor(palette));
    painter.drawLine(columnsLeft_ - 1, slotsTop_, columnsLeft_ - 1, height());
}

void DayView::PaintHeaders(QPainter& painter) const
{
    const QPalette& palette = this->palette();
    const QList<QDate>& days = Owner().ShownDays();
    const QDate today = Clock::Current().Today();
    const SchedulerMinutes selStart = Owner().SelectionStartMinutes();
    const SchedulerMinutes selFinish = Owner().SelectionFinishMinutes();
    painter.fillRect(
        QRect(0, allDayTop_, width(), allDayHeight_ + 2), SchedulerPainter::FreeTimeColor(palette));
    for (int d = 0; d < days.size(); ++d) {
        const QRect column = ColumnRect(d);
        const QRect header(column.left(), 0, column.width(), headerHeight_);
        // The text hook is optional and is tested before the call, since calling an empty function
        // object would throw.
        const QString extra
            = Owner().Hooks().dayText ? Owner().Hooks().dayText(days[d], true, true, false) : QString();
        const SchedulerMinutes dayStart = SchedulerTime::DayStart(days[d]);
        // A day counts as selected only when it is covered from midnight to midnight; a shorter
        // span is coloured in PaintSlots instead.
        const bool selected = selStart <= dayStart && selFinish >= dayStart + MinutesPerDay;
        SchedulerPainter::DrawDayHeader(
            painter, header, days[d], extra, days[d] == today, selected, Qt::AlignHCenter, palette);
        const QRect allDayCell(column.left(), allDayTop_, column.width(), allDayHeight_);
        if (selected)
            painter.fillRect(allDayCell, SchedulerPainter::SelectionColor(palette));
        painter.setPen(SchedulerPainter::LineColor(palette));
        painter.drawLine(allDayCell.topRight(), allDayCell.bottomRight());
    }
    // The fill of the all-day area starts at the left edge, so the corner above the ruler is
    // painted over it afterwards; the closing line comes last to run across both.
    painter.fillRect(QRect(0, 0, columnsLeft_, slotsTop_), SchedulerPainter::HeaderColor(palette));
    painter.setPen(SchedulerPainter::LineColor(palette));
    painter.drawLine(0, slotsTop_ - 1, width(), slotsTop_ - 1);
}
