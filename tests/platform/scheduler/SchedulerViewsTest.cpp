/*
 * Drives a Scheduler widget through its views and checks what the user would see: event
 * rectangles, hit testing, painted texts, pixels of a grabbed picture, and the navigator and
 * control box beside the view. A test adds events with AddEvent, picks a view and a date with
 * ShowView, then reads the geometry from View() and compares it with HitTest or with the picture.
 * Options are changed by copying Options(), editing the copy and handing it to SetOptions.
 * Geometry has to be read again after such a change, since a QRect taken earlier keeps the old
 * layout. Expected dates are worked out around Today, a fixed Wednesday.
 */
#include "DayCellsView.h"
#include "DayView.h"
#include "PaintedTexts.h"
#include "SchedulerFixture.h"
#include "Screenshot.h"
#include "YearView.h"

#include <QSet>
#include <QSignalSpy>

#include <algorithm>
#include <set>

namespace
{

// Gives these tests a suite name of their own; the scheduler, the storage and the helpers come
// from the shared fixture.
class SchedulerViews : public SchedulerFixture
{
};

// A Wednesday, so the week from Monday around it is 14 to 20 December, and the days just before
// and after it stay within that week.
const QDate Today(2026, 12, 16);

TEST_F(SchedulerViews, EachViewDrawsItsEventsWhereHitTestingFindsThem)
{
    SchedulerEvent* timed = AddEvent("Dentist", At(Today, 9), At(Today, 10));
    // An all-day event ends at the midnight that closes its last day, so this one covers the 17th
    // alone.
    SchedulerEvent* allDay = AddEvent("Trip", At(Today.addDays(1)), At(Today.addDays(2)), true);
    SchedulerEvent* later = AddEvent("Far away", At(QDate(2027, 3, 1), 9), At(QDate(2027, 3, 1), 10));
    struct Case {
        SchedulerViewKind kind;
        bool showsAllDay;
    };
    // The day view and the time grid show only Today, so tomorrow's trip must have no rectangle in
    // them. The other three views also hold the 17th.
    const Case cases[] = {
        {SchedulerViewKind::Day, false},
        {SchedulerViewKind::WorkWeek, true},
        {SchedulerViewKind::Week, true},
        {SchedulerViewKind::Month, true},
        {SchedulerViewKind::TimeGrid, false},
    };
    for (const Case& c : cases) {
        scheduler->ShowView(c.kind, Today);
        // Hit testing must lead back from the drawn box to the same event, which ties the painted
        // layout to the one the mouse uses.
        const SchedulerHitInfo hit = scheduler->HitTest(Centre(timed));
        EXPECT_EQ(hit.kind, SchedulerHitKind::Event) << static_cast<int>(c.kind);
        EXPECT_EQ(hit.event, timed) << static_cast<int>(c.kind);
        EXPECT_EQ(View()->EventRects(allDay).isEmpty(), !c.showsAllDay) << static_cast<int>(c.kind);
        if (c.showsAllDay) {
            EXPECT_EQ(scheduler->HitTest(Centre(allDay)).event, allDay) << static_cast<int>(c.kind);
        }
        // An empty list is how a view says that it does not show an event: March lies outside each
        // of the periods above.
        EXPECT_TRUE(View()->EventRects(later).isEmpty()) << static_cast<int>(c.kind);
    }
    // The year view now shows 2027, so the March event gets its box and the event of December 2026
    // has none. The hit also names the day under the point.
    scheduler->ShowView(SchedulerViewKind::Year, QDate(2027, 3, 1));
    const SchedulerHitInfo hit = scheduler->HitTest(Centre(later));
    EXPECT_EQ(hit.event, later);
    EXPECT_EQ(hit.date, QDate(2027, 3, 1));
    EXPECT_TRUE(View()->EventRects(timed).isEmpty()); // another year
}

TEST_F(SchedulerViews, ShownDaysFollowTheViewAndTheWorkDays)
{
    struct Case {
        SchedulerViewKind kind;
        QDate first;
        QDate last;
        int count;
    };
    // The work week has the first and last dates of the full week but shows only five days, so the
    // count does not follow from the two ends. The month is filled up to whole weeks: 30 November
    // to 3 January makes 1 + 31 + 3 = 35 days.
    const Case cases[] = {
        {SchedulerViewKind::Day, Today, Today, 1},
        {SchedulerViewKind::WorkWeek, QDate(2026, 12, 14), QDate(2026, 12, 20), 5},
        {SchedulerViewKind::Week, QDate(2026, 12, 14), QDate(2026, 12, 20), 7},
        {SchedulerViewKind::Month, QDate(2026, 11, 30), QDate(2027, 1, 3), 35},
        {SchedulerViewKind::Year, QDate(2026, 1, 1), QDate(2026, 12, 31), 365},
        {SchedulerViewKind::TimeGrid, Today, Today, 1},
    };
    QSignalSpy viewChanged(scheduler.get(), &Scheduler::ViewChanged);
    for (const Case& c : cases) {
        scheduler->ShowView(c.kind, Today);
        // The pointer difference is the index of the case, and so the number of signals expected:
        // the first ShowView asks for the view already shown and sends none, and each later one
        // changes the kind and sends one.
        EXPECT_EQ(viewChanged.count(), &c - cases) << "the view starts as the day view";
        EXPECT_EQ(scheduler->FirstShownDate(), c.first) << static_cast<int>(c.kind);
        EXPECT_EQ(scheduler->LastShownDate(), c.last) << static_cast<int>(c.kind);
        EXPECT_EQ(scheduler->ShownDays().size(), c.count) << static_cast<int>(c.kind);
        EXPECT_EQ(scheduler->ActiveViewKind(), c.kind);
        // Today lies within each of these periods, so the clamp gives Today itself: the selection
        // must stay on it while the views change.
        EXPECT_EQ(SchedulerTime::DateOf(scheduler->SelectionStart()), std::clamp(Today, c.first, c.last));
    }
    // The month view selects its month in the navigator; the weeks around it are only shown.
    scheduler->ShowView(SchedulerViewKind::Month, Today);
    EXPECT_EQ(scheduler->Navigator()->FirstSelectedDate(), QDate(2026, 12, 1));
    EXPECT_EQ(scheduler->Navigator()->LastSelectedDate(), QDate(2026, 12, 31));
}

// QRect::intersects needs at least one shared pixel, so boxes that only lie edge to edge do not
// count as overlapping.
bool Overlap(const QRect& a, const QRect& b)
{
    return a.intersects(b);
}

TEST_F(SchedulerViews, OverlappingEventsDoNotOverlapOnScreen)
{
    // A truly overlaps B, C and D, while D and B only meet at 09:30 and B and C only at 10:00. The
    // all-day events E and F both cover Today, so they compete for the same place too.
    std::vector<SchedulerEvent*> events {
        AddEvent("A", At(Today, 9), At(Today, 11)),
        AddEvent("B", At(Today, 9, 30), At(Today, 10)),
        AddEvent("C", At(Today, 10), At(Today, 12)),
        AddEvent("D", At(Today, 9), At(Today, 9, 30)),
        AddEvent("E", At(Today), At(Today.addDays(2)), true),
        AddEvent("F", At(Today.addDays(-1)), At(Today.addDays(1)), true),
    };
    for (const SchedulerViewKind kind : {SchedulerViewKind::Day, SchedulerViewKind::Week,
             SchedulerViewKind::Month, SchedulerViewKind::TimeGrid}) {
        scheduler->ShowView(kind, Today);
        std::vector<QRect> rects;
        for (SchedulerEvent* event : events) {
            for (const QRect& rect : View()->EventRects(event))
                rects.push_back(rect);
        }
        // An event of several days may have more than one rectangle, so the count has only a lower
        // bound. Stopping here also keeps the pair check below from passing on an empty list.
        ASSERT_GE(rects.size(), events.size()) << static_cast<int>(kind);
        for (size_t a = 0; a < rects.size(); ++a) {
            for (size_t b = a + 1; b < rects.size(); ++b)
                EXPECT_FALSE(Overlap(rects[a], rects[b]))
                    << static_cast<int>(kind) << ": " << a << " and " << b;
        }
    }
    // Side by side in the day column: same day, different columns, each keeps its times vertically.
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    // A runs from 09:00 to 11:00 and B from 09:30 to 10:00, so B's box must begin below A's top
    // and end above A's bottom.
    const QRect a = View()->EventRects(events[0]).first();
    const QRect b = View()->EventRects(events[1]).first();
    EXPECT_LT(a.top(), b.top());
    EXPECT_GT(a.bottom(), b.bottom());
}

// Before 1899-12-30 a later time of day has the smaller raw number (1 Jan 1800 10:00 is -36522.41667,
// 09:00 -36522.375): the day view lays out the moments, so the same hours cover the same slots on both
// sides of that day.
TEST_F(SchedulerViews, DayViewEventsCoverTheirHoursOnBothSidesOfDayZero)
{
    const struct {
        const char* name;
        QDate day;
    } days[] = {{"before-1900", QDate(1800, 1, 1)}, {"after-1900", Today}};
    // Both lists get one entry per day, so that after the loop front() is the box of 1800 and
    // back() the one of 2026.
    std::vector<QRect> halfHours;
    std::vector<QRect> hours;
    for (const auto& d : days) {
        SCOPED_TRACE(d.name);
        SchedulerEvent* halfHour = AddEvent("Breakfast", At(d.day, 8), At(d.day, 8, 30));
        SchedulerEvent* hour = AddEvent("Meeting", At(d.day, 9), At(d.day, 10));
        // In raw day numbers the finish in 1800 is smaller than the start; counted in minutes the
        // event must still last plus 60.
        EXPECT_EQ(hour->FinishMinutes() - hour->StartMinutes(), 60);
        scheduler->ShowView(SchedulerViewKind::Day, d.day);
        // Exactly one box for each event is required before first() is called, as first() needs a
        // list that is not empty.
        ASSERT_EQ(View()->EventRects(halfHour).size(), 1);
        ASSERT_EQ(View()->EventRects(hour).size(), 1);
        halfHours.push_back(View()->EventRects(halfHour).first());
        hours.push_back(View()->EventRects(hour).first());
        // The hour runs over twice the half hour's height, less the gap between boxes.
        EXPECT_NEAR(hours.back().height(), 2 * halfHours.back().height(), 2);
        EXPECT_GT(hours.back().top(), halfHours.back().bottom());
        EXPECT_TRUE(morvallin::test::SavedScreenshot(
            *scheduler, QStringLiteral("scheduler/day-view-%1.png").arg(QLatin1String(d.name))));
    }
    // QRect equality covers the position as well as the size, so the day view must also bring both
    // days to the same scroll position.
    EXPECT_EQ(halfHours.front(), halfHours.back());
    EXPECT_EQ(hours.front(), hours.back());
}

TEST_F(SchedulerViews, DayViewSlotsFollowTheScaleAndTheWorkingHours)
{
    struct Case {
        int scale;
        bool workTimeOnly;
        int firstMinute;
    };
    // With working time only, the first slot is minute 480, which is 08:00; otherwise it is
    // midnight. The scale must not move that start, only the length of a slot.
    const Case cases[]
        = {{30, false, 0}, {15, true, 8 * 60}, {60, true, 8 * 60}, {6, false, 0}, {10, true, 8 * 60}};
    for (const Case& c : cases) {
        SchedulerOptions options = scheduler->Options();
        options.timeScaleMinutes = c.scale;
        options.dayViewWorkTimeOnly = c.workTimeOnly;
        scheduler->SetOptions(options);
        scheduler->ShowView(SchedulerViewKind::Day, Today);
        // The cast is unchecked, so ShowView has to select the day view first.
        auto* view = static_cast<DayView*>(View());
        // Scrolled to the top, because the search below takes the first slot it meets as the first
        // slot of the day.
        view->findChild<QScrollBar*>()->setValue(0);
        EXPECT_EQ(view->FirstMinute(), c.firstMinute);
        // The first slot lies just below the all-day area.
        int y = 0;
        // The search needs a fresh hit whose kind is not TimeSlot. It then goes down the middle of
        // the view pixel by pixel until a slot is found or the height is used up; the assertion
        // after it tells the two ends apart.
        SchedulerHitInfo hit;
        while (hit.kind != SchedulerHitKind::TimeSlot && y < view->height())
            hit = view->HitTest(QPoint(view->width() / 2, ++y));
        ASSERT_EQ(hit.kind, SchedulerHitKind::TimeSlot) << c.scale;
        EXPECT_EQ(SchedulerTime::MinuteOfDay(hit.start), c.firstMinute) << c.scale;
        // Slot bounds are whole minutes, so their difference is the scale itself: 15 for a quarter
        // of an hour.
        EXPECT_EQ(hit.finish - hit.start, c.scale);
    }
}

TEST_F(SchedulerViews, ThePeriodMovesWithPageKeys)
{
    struct Case {
        SchedulerViewKind kind;
        QDate firstAfterPageDown;
    };
    // The month view moves to January 2027, whose first day is a Friday, so its first shown day is
    // the Monday before, 28 December. The week view moves by seven days, from the 14th to the
    // 21st.
    const Case cases[] = {
        {SchedulerViewKind::Day, Today.addDays(1)},
        {SchedulerViewKind::Week, QDate(2026, 12, 21)},
        {SchedulerViewKind::Month, QDate(2026, 12, 28)},
        {SchedulerViewKind::Year, QDate(2027, 1, 1)},
    };
    for (const Case& c : cases) {
        scheduler->ShowView(c.kind, Today);
        View()->setFocus();
        QTest::keyClick(View(), Qt::Key_PageDown);
        EXPECT_EQ(scheduler->FirstShownDate(), c.firstAfterPageDown) << static_cast<int>(c.kind);
        QTest::keyClick(View(), Qt::Key_PageUp);
        // After the step back it is enough that the period holds Today again; the first day is not
        // compared here.
        EXPECT_LE(scheduler->FirstShownDate(), Today) << static_cast<int>(c.kind);
        EXPECT_GE(scheduler->LastShownDate(), Today) << static_cast<int>(c.kind);
    }
}

TEST_F(SchedulerViews, MonthViewCompressesTheWeekendIntoOneColumn)
{
    // With the options as the fixture leaves them, Saturday and Sunday share a column, Saturday
    // above Sunday.
    scheduler->ShowView(SchedulerViewKind::Month, Today);
    auto* view = static_cast<DayCellsView*>(View());
    const QRect saturday = view->CellRect(QDate(2026, 12, 19));
    const QRect sunday = view->CellRect(QDate(2026, 12, 20));
    EXPECT_EQ(saturday.left(), sunday.left());
    EXPECT_LT(saturday.top(), sunday.top());
    SchedulerOptions options = scheduler->Options();
    options.compressWeekend = false;
    scheduler->SetOptions(options);
    // The cells are asked for again, because the two rectangles above describe the compressed
    // layout. Now the weekend days have a column each in the same row.
    EXPECT_LT(view->CellRect(QDate(2026, 12, 19)).left(), view->CellRect(QDate(2026, 12, 20)).left());
    EXPECT_EQ(view->CellRect(QDate(2026, 12, 19)).top(), view->CellRect(QDate(2026, 12, 20)).top());
}

TEST_F(SchedulerViews, WeekViewPutsTheWeekendInTheLastCellWhateverDayStartsTheWeek)
{
    // Each start puts the weekend elsewhere in the list of days: at the end from Monday, split
    // between both ends from Sunday (13 and 19 December), first from Saturday, and in the middle
    // from Wednesday. The cells must not follow these shifts.
    for (const int firstDay : {1, 7, 6, 3}) {
        SchedulerOptions options = scheduler->Options();
        options.firstDayOfWeek = firstDay;
        scheduler->SetOptions(options);
        scheduler->ShowView(SchedulerViewKind::Week, Today);
        auto* view = static_cast<DayCellsView*>(View());
        QList<QRect> working;
        QRect saturday;
        QRect sunday;
        // The working days are appended in the order of ShownDays, so comparing neighbours further
        // down checks that the layout follows the dates.
        for (const QDate& day : scheduler->ShownDays()) {
            const QRect cell = view->CellRect(day);
            if (day.dayOfWeek() == Qt::Saturday)
                saturday = cell;
            else if (day.dayOfWeek() == Qt::Sunday)
                sunday = cell;
            else
                working.append(cell);
        }
        // Ends the test on a wrong count, since working.first() below needs at least one entry.
        ASSERT_EQ(working.size(), 5);
        EXPECT_EQ(saturday.left(), sunday.left()) << firstDay;
        // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 equal to the other
        // top means that the two halves meet with no gap and no shared row.
        EXPECT_EQ(saturday.bottom() + 1, sunday.top()) << firstDay;
        EXPECT_GT(saturday.left(), working.first().left()) << firstDay;
        // The working days run down the left column, then the right one, in date order.
        for (int i = 1; i < working.size(); ++i)
            EXPECT_TRUE(working[i].left() > working[i - 1].left() || working[i].top() > working[i - 1].top())
                << firstDay;
        for (int i = 0; i < working.size(); ++i)
            EXPECT_FALSE(working[i].intersects(saturday) || working[i].intersects(sunday)) << firstDay;
    }
}

// At the size the calendar page gives the views in the program's first window.
TEST_F(SchedulerViews, NarrowViewsShowWholeDayNamesAndTitlesBeforeTimes)
{
    scheduler->resize(620, 430);
    AddEvent("Kendo practice", At(Today, 10), At(Today, 11));
    scheduler->ShowView(SchedulerViewKind::Year, Today);
    QSet<QString> dayNames;
    for (const morvallin::test::TPaintedText& painted : morvallin::test::PaintedTexts(*View())) {
        // U+2026 is the ellipsis that marks a shortened text; none may appear in the year view at
        // this size.
        EXPECT_FALSE(painted.text.contains(QChar(0x2026))) << painted.text.toStdString();
        // Texts that begin in the top twentieth of the view are taken as the header. The set
        // counts a repeated day name once, so the check below asks for five different names.
        if (painted.bounds.top() < View()->height() / 20)
            dayNames.insert(painted.text);
    }
    EXPECT_GE(dayNames.size(), 5);

    scheduler->ShowView(SchedulerViewKind::Month, Today);
    QStringList eventTexts;
    for (const morvallin::test::TPaintedText& painted : morvallin::test::PaintedTexts(*View())) {
        // Looks for the start of the title or for the hour, so a line that shows only its time is
        // gathered as well. Other texts with a 10 in them may come along; they do no harm, as a
        // single text that starts with Kendo is enough.
        if (painted.text.contains(QStringLiteral("Ke")) || painted.text.contains(QStringLiteral("10")))
            eventTexts.append(painted.text);
    }
    ASSERT_FALSE(eventTexts.isEmpty());
    EXPECT_TRUE(std::any_of(eventTexts.begin(), eventTexts.end(), [](const QString& text) {
        return text.startsWith(QStringLiteral("Kendo"));
    })) << eventTexts.join(QStringLiteral(" | ")).toStdString();
}

// The same event text painted again and again, as the month view does, is elided whenever the line or the
// font no longer holds it, and whole again once they do.
TEST_F(SchedulerViews, MonthViewElidesAnEventTextByItsLineAndFontOnEveryPaint)
{
    AddEvent("Kendo practice at the hall", At(Today, 10), At(Today, 11));
    scheduler->ShowView(SchedulerViewKind::Month, Today);
    const QFont normal = scheduler->font();
    QFont large = normal;
    // Enlarges the font relative to its own size. This needs a font set in points, because
    // pointSizeF() gives -1 for one set in pixels.
    large.setPointSizeF(normal.pointSizeF() * 2.5);
    struct Case {
        int width;
        bool largeFont;
        bool whole;
    };
    // Each shortened paint stands between two whole ones, first by width and then by font. A text
    // kept from the paint before, in either direction, would therefore show up as a wrong result.
    const Case cases[] = {
        {1600, false, true},
        {600, false, false},
        {1600, false, true},
        {1600, true, false},
        {1600, false, true},
    };
    for (const Case& c : cases) {
        scheduler->resize(c.width, 760);
        scheduler->setFont(c.largeFont ? large : normal);
        QStringList eventTexts;
        for (const morvallin::test::TPaintedText& painted : morvallin::test::PaintedTexts(*View())) {
            // Matches a title cut down to its first letter as well as one with a time in front of
            // it.
            if (painted.text.startsWith(QStringLiteral("K")) || painted.text.contains(QStringLiteral("Ke")))
                eventTexts.append(painted.text);
        }
        // The event must be painted as exactly one text; the checks below look at the first entry
        // only.
        ASSERT_EQ(eventTexts.size(), 1) << eventTexts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(eventTexts.first().contains(QStringLiteral("Kendo practice at the hall")), c.whole)
            << c.width << ' ' << c.largeFont << ' ' << eventTexts.first().toStdString();
        // Comparing two bools for inequality means either-or: the ellipsis is there exactly when
        // the whole title is not.
        EXPECT_NE(eventTexts.first().contains(QChar(0x2026)), c.whole) << eventTexts.first().toStdString();
    }
}

// The month view frames an event in the line's outermost pixels and fills all within them.
TEST_F(SchedulerViews, MonthViewFramesAnEventInItsOutermostPixels)
{
    const QColor label(180, 210, 250);
    SchedulerEvent* event = AddEvent("Dentist", At(Today, 9), At(Today, 10), false, label);
    scheduler->ShowView(SchedulerViewKind::Month, Today);
    // The event stays within one day, so the month view must give it a single box, and the pixel
    // positions below refer to that one.
    const QList<QRect> rects = View()->EventRects(event);
    ASSERT_EQ(rects.size(), 1);
    const QRect r = rects.first();
    const QImage image = View()->grab().toImage();
    const QColor frame = View()->palette().color(QPalette::Dark);
    // QRect's right() and bottom() name the last pixels inside it, not the ones after, so all
    // eight points, the corners and the middles of the sides, lie on the frame itself.
    const QPoint onFrame[] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
        QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()), QPoint(r.left(), r.center().y()),
        QPoint(r.right(), r.center().y())};
    for (const QPoint& p : onFrame)
        EXPECT_EQ(image.pixel(p), frame.rgb()) << p.x() << ',' << p.y();
    // One pixel diagonally inwards from each corner must already have the label colour, so a frame
    // thicker than one pixel fails here.
    const QPoint within[] = {r.topLeft() + QPoint(1, 1), r.bottomRight() - QPoint(1, 1),
        QPoint(r.right() - 1, r.top() + 1), QPoint(r.left() + 1, r.bottom() - 1)};
    for (const QPoint& p : within)
        EXPECT_EQ(image.pixel(p), label.rgb()) << p.x() << ',' << p.y();
    // One pixel beyond two opposite corners the frame colour must be absent: the rectangle the
    // view reports may not be smaller than the box it draws.
    const QPoint outside[] = {r.topLeft() - QPoint(1, 1), r.bottomRight() + QPoint(1, 1)};
    for (const QPoint& p : outside)
        EXPECT_NE(image.pixel(p), frame.rgb()) << p.x() << ',' << p.y();
}

TEST_F(SchedulerViews, YearViewCanCountAllDayEventsOnly)
{
    SchedulerEvent* timed = AddEvent("Call", At(Today, 9), At(Today, 10));
    // Nine days on is 25 December, still in the year shown, and the event fills that single day.
    SchedulerEvent* allDay = AddEvent("Holiday", At(Today.addDays(9)), At(Today.addDays(10)), true);
    scheduler->ShowView(SchedulerViewKind::Year, Today);
    EXPECT_FALSE(View()->EventRects(timed).isEmpty());
    SchedulerOptions options = scheduler->Options();
    options.yearViewAllDayEventsOnly = true;
    scheduler->SetOptions(options);
    // There is no new ShowView in between: SetOptions alone must make the open view drop the timed
    // event and keep the all-day one.
    EXPECT_TRUE(View()->EventRects(timed).isEmpty());
    EXPECT_EQ(View()->EventRects(allDay).size(), 1);
}

TEST_F(SchedulerViews, MoreMarkOpensTheDayUnlessTheOwnerHandlesIt)
{
    // The remainder by 8 keeps the start hours between 08:00 and 15:00, so all fourteen events
    // fall on Today, more than its month cell can list.
    for (int i = 0; i < 14; ++i)
        AddEvent(QString("Item %1").arg(i), At(Today, 8 + i % 8), At(Today, 9 + i % 8));
    scheduler->ShowView(SchedulerViewKind::Month, Today);
    auto* view = static_cast<DayCellsView*>(View());
    const QRect cell = view->CellRect(Today);
    const QPoint mark(cell.right() - 5, cell.bottom() - 5);
    // Makes sure that the point near the cell's lower right corner really is the mark, as both
    // clicks below depend on it.
    ASSERT_EQ(view->HitTest(mark).kind, SchedulerHitKind::MoreButton);

    QDate asked;
    // A hook that returns true has dealt with the click, so the month view must stay. The lambda
    // refers to the local variable asked, which is why it must not stay installed beyond this
    // test.
    scheduler->Hooks().moreEvents = [&asked](const QDate& date) {
        asked = date;
        return true;
    };
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, mark);
    EXPECT_EQ(asked, Today);
    EXPECT_EQ(scheduler->ActiveViewKind(), SchedulerViewKind::Month);

    // With no hook set, the same click falls back to opening the day view at the marked date.
    scheduler->Hooks().moreEvents = nullptr;
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, mark);
    EXPECT_EQ(scheduler->ActiveViewKind(), SchedulerViewKind::Day);
    EXPECT_EQ(scheduler->FirstShownDate(), Today);
}

TEST_F(SchedulerViews, StorageChangesRepaintAndDropDeletedSelections)
{
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    SchedulerEvent* event = AddEvent("Lunch", At(Today, 12), At(Today, 13));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, Centre(event));
    ASSERT_EQ(scheduler->SelectedEvents(), std::vector<SchedulerEvent*> {event});
    // A copy of the old rectangle, kept because the box is asked for again after the event has
    // moved.
    const QRect before = View()->EventRects(event).first();
    // Changes the event directly, with no call to the scheduler: the open view must learn of it
    // through the storage and place the box lower for the later hours.
    event->SetTimes(At(Today, 14), At(Today, 15));
    EXPECT_GT(View()->EventRects(event).first().top(), before.top());
    storage.DeleteEvent(event);
    // A selection that still held the deleted event would leave the scheduler with a pointer to
    // something no longer in the storage. The test does not use the pointer after this either.
    EXPECT_TRUE(scheduler->SelectedEvents().empty());
}

TEST_F(SchedulerViews, EventsShowTheirLabelColourPicturesAndTodayIsMarked)
{
    const QColor label(200, 60, 40);
    SchedulerEvent* event = AddEvent("A", At(Today.addDays(1), 9), At(Today.addDays(1), 12), false, label);
    std::set<const SchedulerEvent*> pictured;
    // Painting asks this hook for the pictures of an event, so the set records which events were
    // really drawn. The empty list adds no picture to the box.
    scheduler->Hooks().eventImages = [&pictured](const SchedulerEvent& shown) {
        pictured.insert(&shown);
        return QList<QPixmap> {};
    };
    for (const SchedulerViewKind kind :
        {SchedulerViewKind::Day, SchedulerViewKind::Week, SchedulerViewKind::Month}) {
        scheduler->ShowView(kind, Today.addDays(1));
        // Emptied just before the grab, so that paints caused by switching the view do not count.
        pictured.clear();
        const QImage image = View()->grab().toImage();
        const QRect rect = View()->EventRects(event).first();
        // Rectangles are in logical pixels and the picture in device pixels: at a ratio of 2 the
        // point (10, 20) is the pixel (20, 40).
        const qreal ratio = image.devicePixelRatio();
        // Away from the caption and the state strip, the box is filled with the label colour.
        const QPoint inside = QPoint(rect.right() - 4, rect.center().y()) * ratio;
        EXPECT_EQ(image.pixelColor(inside), label) << static_cast<int>(kind);
        EXPECT_EQ(pictured, std::set<const SchedulerEvent*> {event}) << static_cast<int>(kind);
    }
    // Today's caption strip stands out from the other days' in the week.
    scheduler->ShowView(SchedulerViewKind::Week, Today);
    scheduler->SetSelectedEvents({event});
    auto* cells = static_cast<DayCellsView*>(View());
    const QImage week = View()->grab().toImage();
    const qreal ratio = week.devicePixelRatio();
    const QRect today = cells->CellRect(Today);
    const QRect tomorrow = cells->CellRect(Today.addDays(1));
    // Compares the same spot near the upper left corner of both cells. No particular colour is
    // expected, only that the two differ.
    EXPECT_NE(week.pixelColor(QPoint(today.left() + 2, today.top() + 2) * ratio),
        week.pixelColor(QPoint(tomorrow.left() + 2, tomorrow.top() + 2) * ratio));
}

TEST_F(SchedulerViews, TheFontSetsTheSizes)
{
    SchedulerEvent* event = AddEvent("Lunch", At(Today, 12), At(Today, 13));
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    const int before = View()->EventRects(event).first().height();
    const int navigatorBefore = scheduler->Navigator()->sizeHint().height();
    QFont font = scheduler->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    scheduler->setFont(font);
    // The font is twice as large, and the box must grow by more than half: one of 40 pixels has to
    // exceed 60. The navigator is held to the same rule by its size hint.
    EXPECT_GT(View()->EventRects(event).first().height(), before * 3 / 2);
    EXPECT_GT(scheduler->Navigator()->sizeHint().height(), navigatorBefore * 3 / 2);
}

TEST_F(SchedulerViews, TheControlBoxHoldsOneWidgetOfTheOwnerBelowTheNavigator)
{
    // Created without a parent: the scheduler takes the widget over, as the last check shows, so
    // the test must not delete it.
    auto* pane = new QWidget;
    scheduler->SetControlBoxWidget(pane);
    // Lets the pending layout and show events run; before that the positions would not be settled.
    QApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    // Both widgets are mapped into the scheduler's coordinates, since positions relative to
    // different parents cannot be compared.
    const QPoint paneTop = pane->mapTo(scheduler.get(), QPoint(0, 0));
    const QPoint navigatorBottom
        = scheduler->Navigator()->mapTo(scheduler.get(), QPoint(0, scheduler->Navigator()->height()));
    EXPECT_GE(paneTop.y(), navigatorBottom.y());
    EXPECT_GT(paneTop.x(), View()->mapTo(scheduler.get(), QPoint(View()->width(), 0)).x());
    // A QPointer becomes null when its object is destroyed. No events are processed after the
    // replacement, so the old widget must be deleted within the call itself.
    QPointer<QWidget> replaced(pane);
    scheduler->SetControlBoxWidget(new QWidget);
    EXPECT_TRUE(replaced.isNull());
}

} // namespace
