/*
 * Moves the test clock over midnight while a page is open and checks that the page follows the new
 * day. The fixture class supplies the two dates, the clock change and a typed lookup of the page
 * on show. Each test first confirms what the page shows on Monday, then passes midnight and
 * compares the selected or current date, the caption and, for the Today page, the listed events.
 */
#include "DataSet.h"
#include "Field.h"
#include "ListPagesFixture.h"
#include "events/Event.h"
#include "main/MainFrm.h"
#include "page/CalendarFrm.h"
#include "page/KoCalendarUtils.h"
#include "qrUtils.h"
#include "today/DateRangeEventViewDataSet.h"
#include "today/TodayEventViewFram.h"
#include "today/TodayFrm.h"

#include <QAction>
#include <QLabel>

namespace morvallin::test
{
namespace
{

// The program runs past midnight: the clock goes from Monday 1 February 2027 at noon to half a minute
// after the next midnight.
class DayChangeTest : public ListPagesFixture
{
protected:
    const QDate monday_ {2027, 2, 1};
    const QDate tuesday_ {2027, 2, 2};

    void PassMidnight()
    {
        // Settling after the clock is set gives the window the chance to react before a test looks
        // at it.
        clock_.Set(QDateTime(tuesday_, QTime(0, 0, 30)));
        Settle();
    }
    template <class TPage> TPage& ShownPage(const char* panel)
    {
        ShowPanel(panel);
        auto* page = dynamic_cast<TPage*>(window_->GetWorkPage());
        // A Google Test ASSERT needs a function returning void, so a missing or different page is
        // reported by an exception that names the panel.
        if (page == nullptr)
            throw std::runtime_error(panel);
        return *page;
    }
    static QString DayCaption(QDate day)
    {
        return TKoCalendarUtils::GetDateTextWithSpareCalendar(TDateUtils::FromQDate(day));
    }
};

// The calendar page that showed today shows the new today, captions included; a day the user went
// to stays.
TEST_F(DayChangeTest, TheCalendarPageMovesFromTodayToTheNewToday)
{
    TCalendarForm& calendar = ShownPage<TCalendarForm>("pnlCalendars");
    ASSERT_EQ(TDateUtils::ToQDate(calendar.GetSelectionStart()), monday_);
    ASSERT_EQ(calendar.lblWeekYearMonthDayInfo->text(), DayCaption(monday_));
    PassMidnight();
    EXPECT_EQ(TDateUtils::ToQDate(calendar.GetSelectionStart()), tuesday_);
    EXPECT_EQ(calendar.lblWeekYearMonthDayInfo->text(), DayCaption(tuesday_));

    // Going a week ahead takes the selection off today, which makes it the user's own choice at
    // the next midnight.
    calendar.actGotoNextWeek->trigger();
    const QDate chosen = TDateUtils::ToQDate(calendar.GetSelectionStart());
    ASSERT_NE(chosen, tuesday_);
    // A second midnight passes, to half a minute into 3 February, and this time the selection must
    // not move.
    clock_.Set(QDateTime(tuesday_.addDays(1), QTime(0, 0, 30)));
    Settle();
    EXPECT_EQ(TDateUtils::ToQDate(calendar.GetSelectionStart()), chosen);
}

// The Today page's date, its caption and the days it lists move on.
TEST_F(DayChangeTest, TheTodayPageShowsTheNewDay)
{
    auto evening = TDomainObject::Create<TEvent>(NullInteger);
    evening->SetContent(QStringLiteral("Monday evening"));
    // A TDateTime counts in days, so 20.0 / 24 adds twenty hours and gives 8 p.m. The decimal
    // point matters: in whole numbers 20 / 24 would be 0.
    evening->SetStartTime(TDateUtils::FromQDate(monday_) + 20.0 / 24);
    evening->SetEndTime(TDateUtils::FromQDate(monday_) + 21.0 / 24);
    evening->Save();
    TTodayForm& today = ShownPage<TTodayForm>("pnlToday");
    const auto listed = [&today] {
        QStringList subjects;
        TDataSet& rows = today.EventFrame()->DataSet()->DataSet();
        // Walking the rows leaves the data set at its end, so each call has to go back to the
        // first row.
        for (rows.First(); !rows.Eof(); rows.Next())
            subjects.append(rows.FieldByName(QStringLiteral("C_Content"))->AsString());
        return subjects;
    };
    // The event must be listed on Monday, or its absence after midnight would prove nothing.
    ASSERT_TRUE(listed().contains(QStringLiteral("Monday evening")));
    PassMidnight();
    EXPECT_EQ(TDateUtils::ToQDate(today.Today()), tuesday_);
    EXPECT_EQ(today.lblWeekYearMonthDayInfo->text(), DayCaption(tuesday_));
    EXPECT_FALSE(listed().contains(QStringLiteral("Monday evening")));
}

} // namespace
} // namespace morvallin::test
