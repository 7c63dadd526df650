/*
 * Lays out, paints and hit-tests a run of days on one horizontal axis, with XOf turning moments
 * into pixels and MinutesAt turning pixels into moments. Layout measures the captions, sizes the
 * scroll bar and fills pieces_, which painting, hit tests and EventRects then read.
 * RevealSelection, HitTest and EventRects call EnsureLayout before they touch that state. The
 * shown days are taken to be consecutive, since a day's place on the axis is its distance from the
 * first one.
 */
#include "TimeGridView.h"

#include "Clock.h"
#include "Scheduler.h"
#include "SchedulerLayout.h"
#include "SchedulerPainter.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

#include <algorithm>

TimeGridView::TimeGridView(Scheduler& owner)
    : SchedulerView(owner)
    , scrollBar_(new QScrollBar(Qt::Horizontal, this))
{
    scrollBar_->setObjectName("timeGridScrollBar");
    // XOf takes the scroll value off, so the rectangles in pieces_ hold for one scroll position
    // only and must be made again when it changes.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { Invalidate(); });
}

int TimeGridView::FirstMinute() const
{
    return Owner().Options().FirstShownMinute(Owner().Options().timeGridWorkTimeOnly, 60);
}

int TimeGridView::LastMinute() const
{
    return Owner().Options().LastShownMinute(Owner().Options().timeGridWorkTimeOnly, 60);
}

// Gives a widget coordinate, negative for a moment scrolled off to the left. Two days shown from
// 8:00 to 18:00 over 1200 unscrolled pixels put 10:30 on the second day at minute 600 + 150 = 750
// of 1200, so at x 750.
int TimeGridView::XOf(SchedulerMinutes minutes) const
{
    const QList<QDate>& days = Owner().ShownDays();
    if (days.isEmpty())
        return 0;
    const int perDay = LastMinute() - FirstMinute();
    const SchedulerMinutes dayIndex = days.first().daysTo(SchedulerTime::DateOf(minutes));
    if (dayIndex < 0)
        return 0;
    // The midnight after the last day maps to the right end of the content, which gives the last
    // day its right edge.
    if (dayIndex >= days.size())
        return contentWidth_ - scrollBar_->value();
    // Hours that are not shown collapse onto the nearest edge: with 8:00 as the first minute, 3:00
    // and 7:30 both land where 8:00 does. The midnight that ends a day lands on the next day's
    // left edge, the same place as its own right edge.
    const int minute = std::clamp(SchedulerTime::MinuteOfDay(minutes), FirstMinute(), LastMinute());
    const SchedulerMinutes position = dayIndex * perDay + (minute - FirstMinute());
    return static_cast<int>(position * contentWidth_ / (static_cast<SchedulerMinutes>(days.size()) * perDay))
        - scrollBar_->value();
}

// The inverse of XOf, up to rounding. It needs at least one shown day, because the list is indexed
// without a check; HitTest tests for that before calling.
SchedulerMinutes TimeGridView::MinutesAt(int x, QDate* date) const
{
    const QList<QDate>& days = Owner().ShownDays();
    const int perDay = LastMinute() - FirstMinute();
    // Holding x to the last content pixel keeps dayIndex inside the list. With two days of 600
    // minutes over 1200 pixels, x 1500 becomes 1199, which is minute 599 of the second day.
    const int contentX = std::clamp(x + scrollBar_->value(), 0, contentWidth_ - 1);
    const SchedulerMinutes position
        = static_cast<SchedulerMinutes>(contentX) * days.size() * perDay / std::max(1, contentWidth_);
    const int dayIndex = static_cast<int>(position / perDay);
    *date = days[dayIndex];
    return SchedulerTime::DayStart(*date) + FirstMinute() + position % perDay;
}

void TimeGridView::Layout()
{
    const QFontMetrics metrics = fontMetrics();
    dayCaptionHeight_ = metrics.height() + 8;
    hourCaptionHeight_ = metrics.height() + 6;
    lineHeight_ = metrics.height() * 2 + 6;
    pieces_.clear();
    const QList<QDate>& days = Owner().ShownDays();
    if (days.isEmpty())
        return;
    // Each hour keeps room for its caption; wider spans scroll.
    const int hourWidth = metrics.horizontalAdvance(SchedulerPainter::TimeText(QLocale(), 23 * 60)) + 12;
    const int hours = static_cast<int>(days.size()) * (LastMinute() - FirstMinute()) / 60;
    // Five days of ten hours need 50 captions; at 50 pixels each that is 2500 pixels, so a view
    // 800 wide scrolls over the remaining 1700.
    contentWidth_ = std::max(width(), hours * hourWidth);
    const int barHeight = contentWidth_ > width() ? scrollBar_->sizeHint().height() : 0;
    scrollBar_->setVisible(barHeight > 0);
    scrollBar_->setGeometry(0, height() - barHeight, width(), barHeight);
    // The range must be set before the first XOf call below: it can pull the scroll value back
    // into bounds, and XOf reads that value.
    scrollBar_->setRange(0, contentWidth_ - width());
    scrollBar_->setPageStep(width());
    scrollBar_->setSingleStep(hourWidth);
    const SchedulerMinutes first = SchedulerTime::DayStart(days.first());
    const SchedulerMinutes last = SchedulerTime::DayStart(days.last().addDays(1));
    const std::vector<ShownEvent> shown = ShownEvents(first, last);
    std::vector<SchedulerLayout::Span> spans;
    for (const ShownEvent& s : shown) {
        const int left = XOf(std::max(s.start, first));
        // Spans are in pixels and at least 6 wide, so a very short event, or one wholly outside
        // the shown hours whose two ends collapse to one x, can still be seen and clicked. Lines
        // are assigned from these widened spans, not from the times.
        spans.push_back({left, std::max(XOf(std::min(s.finish, last)), left + 6)});
    }
    const std::vector<int> lines = SchedulerLayout::AssignLines(spans);
    const int top = dayCaptionHeight_ + hourCaptionHeight_ + 4;
    for (size_t i = 0; i < shown.size(); ++i) {
        // One pixel is left free at each side and four below, so neighbouring bars do not touch;
        // the narrowest bar is 4 pixels wide.
        const QRect rect(static_cast<int>(spans[i].start) + 1, top + lines[i] * lineHeight_,
            static_cast<int>(spans[i].finish - spans[i].start) - 2, lineHeight_ - 4);
        pieces_.push_back({shown[i], rect, shown[i].start >= first, shown[i].finish <= last});
    }
}

// Scrolls only when the start of the selection is out of sight. A whole-day selection has no hour
// of its own, so the start of work on its first day stands for it.
void TimeGridView::RevealSelection()
{
    EnsureLayout();
    const SchedulerMinutes start = Owner().SelectionStartMinutes();
    const bool timeSelected = !SchedulerTime::IsWholeDays(start, Owner().SelectionFinishMinutes());
    const SchedulerMinutes shown = timeSelected
        ? start
        : SchedulerTime::DayStart(SchedulerTime::DateOf(start)) + Owner().Options().workStartMinute;
    const int x = XOf(shown);
    // x is measured from the visible left edge, so adding it to the scroll value brings the moment
    // to that edge: at value 300, an x of -50 scrolls to 250. The scroll bar limits the result to
    // its range.
    if (x < 0 || x >= width())
        scrollBar_->setValue(scrollBar_->value() + x);
}

SchedulerHitInfo TimeGridView::HitTest(const QPoint& pos) const
{
    EnsureLayout();
    SchedulerHitInfo hit;
    const QRect area(0, 0, width(), height() - (scrollBar_->isVisible() ? scrollBar_->height() : 0));
    if (Owner().ShownDays().isEmpty() || !area.contains(pos))
        return hit;
    const SchedulerMinutes at = MinutesAt(pos.x(), &hit.date);
    if (pos.y() < dayCaptionHeight_) {
        hit.kind = SchedulerHitKind::DayHeader;
        hit.start = SchedulerTime::DayStart(hit.date);
        hit.finish = hit.start + MinutesPerDay;
        return hit;
    }
    const int scale = Owner().Options().timeScaleMinutes;
    const SchedulerMinutes dayStart = SchedulerTime::DayStart(hit.date);
    hit.kind = pos.y() < dayCaptionHeight_ + hourCaptionHeight_ ? SchedulerHitKind::TimeRuler
                                                                : SchedulerHitKind::TimeSlot;
    // Rounds down to a slot counted from midnight, not from the first shown hour: with a scale of
    // 30, 9:47 is minute 587, and 587 / 30 * 30 gives 570, or 9:30.
    hit.start = dayStart + (at - dayStart) / scale * scale;
    hit.finish = hit.start + scale;
    if (hit.kind == SchedulerHitKind::TimeRuler)
        return hit;
    // The date and slot are filled in before the event is looked for, so a miss still leaves a
    // usable time slot hit.
    HitPiece(pieces_, pos, Qt::Horizontal, hit);
    return hit;
}

QList<QRect> TimeGridView::EventRects(const SchedulerEvent* event) const
{
    EnsureLayout();
    return RectsOf(pieces_, event);
}

// Left and Right step by a slot, Up and Down by a whole day at the same time. Home and End are not
// used here and give false.
bool TimeGridView::MoveSelection(int key, bool extend)
{
    if (Owner().ShownDays().isEmpty())
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        StepTimeSelection(key == Qt::Key_Left ? -SlotMinutes() : SlotMinutes(), extend, FirstMinute());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        StepTimeSelection(key == Qt::Key_Up ? -MinutesPerDay : MinutesPerDay, extend, FirstMinute());
        return true;
    default:
        return false;
    }
}

void TimeGridView::PaintView(QPainter& painter)
{
    const QPalette& palette = this->palette();
    const QList<QDate>& days = Owner().ShownDays();
    const QLocale locale;
    const QDate today = Clock::Current().Today();
    const SchedulerOptions& options = Owner().Options();
    painter.fillRect(rect(), SchedulerPainter::WorkTimeColor(palette));
    const int areaTop = dayCaptionHeight_ + hourCaptionHeight_;
    for (const QDate& day : days) {
        const SchedulerMinutes dayStart = SchedulerTime::DayStart(day);
        const int left = XOf(dayStart + FirstMinute());
        const int right = XOf(dayStart + MinutesPerDay);
        const QString extra
            = Owner().Hooks().dayText ? Owner().Hooks().dayText(day, true, true, false) : QString();
        SchedulerPainter::DrawHeader(painter, QRect(left, 0, right - left, dayCaptionHeight_),
            locale.toString(day, QLocale::LongFormat), extra, day == today, false, Qt::AlignHCenter, palette);
        for (int minute = FirstMinute(); minute < LastMinute(); minute += 60) {
            const int x = XOf(dayStart + minute);
            const int next = minute + 60 >= LastMinute() ? right : XOf(dayStart + minute + 60);
            // An hour is coloured as a whole by its first minute: with work from 8:30 to 17:30,
            // the cell at 8:00 is free time and the one at 17:00 is work time.
            const bool work = options.IsWorkDay(day) && minute >= options.workStartMinute
                && minute < options.workFinishMinute;
            painter.fillRect(QRect(x, areaTop, next - x, height() - areaTop),
                work ? SchedulerPainter::WorkTimeColor(palette) : SchedulerPainter::FreeTimeColor(palette));
            const QRect hourCell(x, dayCaptionHeight_, next - x, hourCaptionHeight_);
            painter.fillRect(hourCell, SchedulerPainter::HeaderColor(palette));
            painter.setPen(palette.color(QPalette::ButtonText));
            painter.drawText(hourCell, Qt::AlignCenter, SchedulerPainter::TimeText(locale, minute));
            painter.setPen(SchedulerPainter::LineColor(palette));
            painter.drawLine(x, dayCaptionHeight_, x, height());
        }
    }
    const SchedulerMinutes selStart = Owner().SelectionStartMinutes();
    const SchedulerMinutes selFinish = Owner().SelectionFinishMinutes();
    // The time range is painted over the day backgrounds and under the events, and only while no
    // event is selected. Whole-day selections get no band here.
    if (!Owner().HasSelectedEvents() && !SchedulerTime::IsWholeDays(selStart, selFinish)
        && selFinish > selStart) {
        const int left = XOf(selStart);
        const int right = XOf(selFinish);
        // A range within hidden hours has equal left and right positions, so the minimum of 2
        // pixels keeps it visible.
        painter.fillRect(QRect(left, areaTop, std::max(2, right - left), height() - areaTop),
            SchedulerPainter::SelectionColor(palette));
    }
    painter.setPen(SchedulerPainter::LineColor(palette));
    painter.drawLine(0, areaTop, width(), areaTop);
    for (const EventPiece& piece : pieces_)
        SchedulerPainter::DrawEvent(painter, piece.rect, piece.shown, Owner().IsSelected(piece.shown.event),
            piece.shown.dayLong, Owner().Hooks(), palette);
}
