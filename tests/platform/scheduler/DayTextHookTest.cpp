/*
 * Checks the hook that supplies the text of day captions. One test records the arguments the hook
 * gets while a view paints, the other compares pictures taken without and with a text. Both rely
 * on grab, which paints the view at once, so the hook has run before the results are read.
 */
#include "DayCellsView.h"
#include "SchedulerFixture.h"

#include <QImage>

#include <set>
#include <tuple>

namespace
{

class DayTextHook : public SchedulerFixture
{
};

const QDate Today(2026, 12, 16);

using Request = std::tuple<QDate, bool, bool, bool>;

TEST_F(DayTextHook, EveryCaptionAsksWithItsFlags)
{
    struct Case {
        SchedulerViewKind kind;
        bool addMonthName;
        bool addFestival;
        bool monthNameOnFirstDay;
        int days;
    };
    // The month view shows whole weeks: Monday 30 November to Sunday 3 January makes 35 days.
    const Case cases[] = {
        {SchedulerViewKind::Day, true, true, false, 1},
        {SchedulerViewKind::WorkWeek, true, true, false, 5},
        {SchedulerViewKind::Week, true, true, false, 7},
        {SchedulerViewKind::Month, false, true, true, 35},
        {SchedulerViewKind::TimeGrid, true, true, false, 1},
    };
    // A set lets a view ask for the same day twice while painting, yet a call with other flags
    // still shows up as an extra entry.
    std::set<Request> requests;
    scheduler->Hooks().dayText = [&requests](const QDate& date, bool month, bool festival, bool first) {
        requests.insert({date, month, festival, first});
        return QString("x");
    };
    for (const Case& c : cases) {
        // Cleared before the view changes, so that requests of the previous case are not compared
        // with this one.
        requests.clear();
        scheduler->ShowView(c.kind, Today);
        View()->grab();
        std::set<Request> expected;
        for (const QDate& day : scheduler->ShownDays())
            expected.insert({day, c.addMonthName, c.addFestival, c.monthNameOnFirstDay});
        EXPECT_EQ(requests, expected) << static_cast<int>(c.kind);
        // Checks the expectation itself: it is built from ShownDays, and a wrong list of days
        // there could otherwise match equally wrong requests.
        EXPECT_EQ(static_cast<int>(expected.size()), c.days);
    }
    requests.clear();
    scheduler->ShowView(SchedulerViewKind::Year, Today);
    View()->grab();
    EXPECT_TRUE(requests.empty()) << "the year view shows no calendar texts";
}

TEST_F(DayTextHook, TheTextIsDrawnInTheCaption)
{
    for (const SchedulerViewKind kind :
        {SchedulerViewKind::Day, SchedulerViewKind::Week, SchedulerViewKind::Month}) {
        scheduler->ShowView(kind, Today);
        // From the second round on, the hook of the round before is still set and would mark the
        // plain picture too.
        scheduler->Hooks().dayText = nullptr;
        const QImage plain = View()->grab().toImage();
        scheduler->Hooks().dayText
            = [](const QDate& date, bool, bool, bool) { return date == Today ? QString("WWWW") : QString(); };
        View()->update();
        const QImage marked = View()->grab().toImage();
        ASSERT_EQ(plain.size(), marked.size());
        // Only the caption of the day that has a text changes.
        QRect changed;
        // Collects the box around the differing pixels. It starts as a null rectangle, which adds
        // nothing when united with the first pixel.
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (plain.pixel(x, y) != marked.pixel(x, y))
                    changed = changed.united(QRect(x, y, 1, 1));
            }
        }
        ASSERT_FALSE(changed.isEmpty()) << static_cast<int>(kind);
        // The pictures are measured in device pixels, the cells and fonts in logical ones. At a
        // ratio of 2, a box 40 pixels high counts as 20.
        const qreal ratio = marked.devicePixelRatio();
        const QRect inView(changed.topLeft() / ratio, changed.size() / ratio);
        EXPECT_LT(inView.height(), View()->fontMetrics().height() * 2) << static_cast<int>(kind);
        // The cast is unchecked, so it is limited to the two views that are DayCellsView; the day
        // view is held to the height test alone.
        if (kind == SchedulerViewKind::Month || kind == SchedulerViewKind::Week) {
            const QRect cell = static_cast<DayCellsView*>(View())->CellRect(Today);
            // One pixel of slack on each side takes up the rounding of the division.
            EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(inView)) << static_cast<int>(kind);
        }
    }
}

} // namespace
