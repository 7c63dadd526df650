/*
 * Sends mouse and key events to the date navigator and compares its state with what the scheduler
 * then shows. The two are coupled both ways: a choice in the navigator moves the active view, and
 * showing a view moves the navigator's selection. Signal spies tell a user's choice from a change
 * made by the scheduler. Days are turned into pixels with DayRect, so a test can click just those
 * days that the navigator shows at that moment.
 */
#include "SchedulerFixture.h"

#include <QSignalSpy>

namespace
{

class DateNavigatorTest : public SchedulerFixture
{
protected:
    DateNavigator* Navigator() const { return scheduler->Navigator(); }
    // A day that is not shown has a null rectangle. The assertion then leaves this helper before a
    // click is sent to a meaningless point, while the calling test goes on to its own checks.
    void ClickDay(const QDate& date)
    {
        const QRect rect = Navigator()->DayRect(date);
        ASSERT_FALSE(rect.isNull()) << date.toString(Qt::ISODate).toStdString();
        QTest::mouseClick(Navigator(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
};

// Must stay the date of the clock in SchedulerFixture: the first test expects it to be selected
// without having chosen it.
const QDate Today(2026, 12, 16);

TEST_F(DateNavigatorTest, ShowsAtLeastTwoRowsOfMonthsWithTheSelection)
{
    EXPECT_EQ(Navigator()->RowCount(), 2);
    EXPECT_GE(Navigator()->height(), Navigator()->sizeHint().height());
    // Two rows cover two months here, December and January, so the first day without a rectangle
    // is 1 February.
    EXPECT_EQ(Navigator()->PeriodStart(), QDate(2026, 12, 1));
    EXPECT_EQ(Navigator()->PeriodFinish(), QDate(2027, 1, 31));
    EXPECT_EQ(Navigator()->SelectedDays(), QList<QDate> {Today});
    EXPECT_FALSE(Navigator()->DayRect(QDate(2027, 1, 31)).isNull());
    EXPECT_TRUE(Navigator()->DayRect(QDate(2027, 2, 1)).isNull());
}

TEST_F(DateNavigatorTest, AClickedDayDrivesTheActiveView)
{
    struct Case {
        SchedulerViewKind kind;
        QDate clicked;
        QDate firstShown;
        QDate lastShown;
    };
    // 31 December 2026 is a Thursday, so its week runs from Monday 28 December to Sunday 3
    // January. January 2027 begins on a Friday and is filled up to whole weeks, from 28 December
    // to 31 January. The day view and the time grid show the clicked day alone.
    const Case cases[] = {
        {SchedulerViewKind::Day, QDate(2026, 12, 22), QDate(2026, 12, 22), QDate(2026, 12, 22)},
        {SchedulerViewKind::Week, QDate(2026, 12, 31), QDate(2026, 12, 28), QDate(2027, 1, 3)},
        {SchedulerViewKind::Month, QDate(2027, 1, 12), QDate(2026, 12, 28), QDate(2027, 1, 31)},
        {SchedulerViewKind::TimeGrid, QDate(2026, 12, 9), QDate(2026, 12, 9), QDate(2026, 12, 9)},
    };
    for (const Case& c : cases) {
        // Going back to Today puts December and January on show again, so the next clicked day has
        // a rectangle. The spy is made afterwards and does not count this change.
        scheduler->ShowView(c.kind, Today);
        QSignalSpy changed(Navigator(), &DateNavigator::SelectionChanged);
        ClickDay(c.clicked);
        EXPECT_EQ(scheduler->ActiveViewKind(), c.kind);
        EXPECT_EQ(scheduler->FirstShownDate(), c.firstShown) << static_cast<int>(c.kind);
        EXPECT_EQ(scheduler->LastShownDate(), c.lastShown) << static_cast<int>(c.kind);
        EXPECT_GE(changed.count(), 1);
        // The selection starts on the clicked day even where the view starts earlier: in the week
        // case on the 31st, not the 28th.
        EXPECT_EQ(SchedulerTime::DateOf(scheduler->SelectionStart()), c.clicked);
    }
}

TEST_F(DateNavigatorTest, ADraggedRangeShowsItsDays)
{
    scheduler->ShowView(SchedulerViewKind::Day, Today);
    const QPoint from = Navigator()->DayRect(QDate(2026, 12, 15)).center();
    const QPoint to = Navigator()->DayRect(QDate(2026, 12, 17)).center();
    QTest::mousePress(Navigator(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Navigator(), to);
    QTest::mouseRelease(Navigator(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(scheduler->ActiveViewKind(), SchedulerViewKind::Day);
    // Both ends of the drag count, so the 15th to the 17th gives three days, still in the day
    // view.
    EXPECT_EQ(scheduler->ShownDays(),
        (QList<QDate> {QDate(2026, 12, 15), QDate(2026, 12, 16), QDate(2026, 12, 17)}));
    EXPECT_EQ(Navigator()->SelectedDays().size(), 3);

    // A longer range shows whole weeks; the navigator keeps what was chosen for the owner to read.
    const QPoint far = Navigator()->DayRect(QDate(2027, 1, 6)).center();
    // The point from is used again, which works because December has kept its place in the
    // navigator after the first drag.
    QTest::mousePress(Navigator(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Navigator(), far);
    QTest::mouseRelease(Navigator(), Qt::LeftButton, Qt::NoModifier, far);
    EXPECT_EQ(scheduler->ActiveViewKind(), SchedulerViewKind::Month);
    // 15 December is a Tuesday and 6 January a Wednesday. Filled up to whole weeks, the range runs
    // from Monday 14 December to Sunday 10 January, 28 days.
    EXPECT_EQ(scheduler->FirstShownDate(), QDate(2026, 12, 14));
    EXPECT_EQ(scheduler->LastShownDate(), QDate(2027, 1, 10));
    EXPECT_EQ(Navigator()->FirstSelectedDate(), QDate(2026, 12, 15));
    EXPECT_EQ(Navigator()->LastSelectedDate(), QDate(2027, 1, 6));
}

TEST_F(DateNavigatorTest, WeekNumbersAndColumnsFollowTheSettings)
{
    struct Case {
        int firstDayOfWeek;
        FirstWeekOfYear rule;
        QDate firstOfWeek;
    };
    // Days of the week count from 1 for Monday to 7 for Sunday. Today is a Wednesday, so its week
    // starts on Monday the 14th, Sunday the 13th or Saturday the 12th.
    const Case cases[] = {
        {1, FirstWeekOfYear::Jan1, QDate(2026, 12, 14)},
        {7, FirstWeekOfYear::FirstFullWeek, QDate(2026, 12, 13)},
        {6, FirstWeekOfYear::FirstFourDays, QDate(2026, 12, 12)},
    };
    for (const Case& c : cases) {
        // The options are copied, changed and set as a whole, so the settings not named here keep
        // their values.
        SchedulerOptions options = scheduler->Options();
        options.firstDayOfWeek = c.firstDayOfWeek;
        options.firstWeekOfYear = c.rule;
        scheduler->SetOptions(options);
        scheduler->ShowView(SchedulerViewKind::Week, Today);
        EXPECT_EQ(scheduler->FirstShownDate(), c.firstOfWeek) << c.firstDayOfWeek;
        EXPECT_EQ(Navigator()->FirstDayOfWeek(), c.firstDayOfWeek);
        EXPECT_EQ(Navigator()->FirstWeekOfYearRule(), c.rule);
        // The week's first day opens its row in the navigator, the day before closes the previous row.
        const QRect first = Navigator()->DayRect(c.firstOfWeek);
        EXPECT_LT(first.left(), Navigator()->DayRect(c.firstOfWeek.addDays(1)).left());
        EXPECT_GT(Navigator()->DayRect(c.firstOfWeek.addDays(-1)).left(), first.left());
        // A click on the week number selects that week.
        bool weekNumber = false;
        // DateAt is asked directly instead of sending a click. The point lies half a day's width
        // left of the first column, at the height of that week's row, where the week number
        // stands.
        const QDate week
            = Navigator()->DateAt(QPoint(first.left() - first.width() / 2, first.center().y()), &weekNumber);
        EXPECT_TRUE(weekNumber);
        EXPECT_EQ(week, c.firstOfWeek);
    }
}

TEST_F(DateNavigatorTest, ArrowKeysAndTheArrowsMoveThroughMonths)
{
    Navigator()->setFocus();
    QSignalSpy chosen(Navigator(), &DateNavigator::UserSelected);
    // Down adds a week, from the 16th to 23 December. Page Down keeps the day of the month and
    // goes to 23 January, then to 23 February, which lies outside the first two months and makes
    // the navigator scroll. Each key reports one user choice.
    QTest::keyClick(Navigator(), Qt::Key_Down);
    EXPECT_EQ(Navigator()->FirstSelectedDate(), Today.addDays(7));
    QTest::keyClick(Navigator(), Qt::Key_PageDown);
    EXPECT_EQ(Navigator()->FirstSelectedDate(), QDate(2027, 1, 23));
    QTest::keyClick(Navigator(), Qt::Key_PageDown);
    EXPECT_EQ(Navigator()->FirstSelectedDate(), QDate(2027, 2, 23));
    EXPECT_EQ(Navigator()->PeriodFinish(), QDate(2027, 2, 28));
    EXPECT_EQ(chosen.count(), 3);
    EXPECT_EQ(scheduler->FirstShownDate(), QDate(2027, 2, 23));
}

TEST_F(DateNavigatorTest, ShowingAViewMovesTheNavigatorWithoutCallingItAUserChoice)
{
    QSignalSpy chosen(Navigator(), &DateNavigator::UserSelected);
    QSignalSpy changed(Navigator(), &DateNavigator::SelectionChanged);
    scheduler->ShowView(SchedulerViewKind::Week, QDate(2027, 5, 5));
    // A listener to UserSelected can rely on this: a view shown by code does not come back to it
    // as a choice. SelectionChanged still fires, once for the whole week.
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    // 5 May 2027 is a Wednesday, so the selected week starts on Monday the 3rd. May was not on
    // show before, and the navigator now starts with it.
    EXPECT_EQ(Navigator()->FirstSelectedDate(), QDate(2027, 5, 3));
    EXPECT_EQ(Navigator()->PeriodStart(), QDate(2027, 5, 1));
}

} // namespace
