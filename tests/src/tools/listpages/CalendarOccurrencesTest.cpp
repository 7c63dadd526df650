#include "DateNavigator.h"
#include "KoDBFileBase.h"
#include "ListPagesFixture.h"
#include "Scheduler.h"
#include "SchedulerView.h"
#include "calendars/CalendarMgr.h"
#include "controls/qrDateEdit.h"
#include "dialogs/CalendarGotoDateFrm.h"
#include "dialogs/qrPrompter.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "main/MainFrm.h"
#include "page/CalendarFrm.h"
#include "page/KoCalendarUtils.h"
#include "page/KoCxSchedulerStorage.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"
#include "reminders/Reminder.h"
#include "today/TodayFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace morvallin::test
{
namespace
{

constexpr TWeekDaySet Tuesday = 1 << 2;
constexpr TWeekDaySet Thursday = 1 << 4;

TDateTime At(int year, int month, int day, int hour)
{
    return TDateUtils::EncodeDate(year, month, day) + hour / 24.0;
}

// The calendar page of the main window, over the demo file with series of its own.
class CalendarOccurrencesTest : public RemindersFixture
{
protected:
    // A series every week on the weekday of start, for an hour.
    static int SavedWeekly(const QString& content, TDateTime start, TWeekDaySet day,
        const std::function<void(TEvent&)>& change = {})
    {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(content);
        event->SetStartTime(start);
        event->SetEndTime(start + 1.0 / 24);
        TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
        rule.SetRecurrenceType(rtWeekly);
        rule.SetFrequency(1);
        rule.SetCalendarID(TCalendarMgr::GetInstance()->GetMainCalendarID());
        rule.SetRangeType(rrtNoEnd);
        rule.SetRangeStartDate(TDateUtils::DateOf(start));
        rule.SetWeeklyDays(day);
        event->Save();
        if (change) {
            change(*event);
            event->Save();
        }
        return event->GetID();
    }

    // The Calendars page, shown by its key as the user shows it.
    TCalendarForm& ShowCalendars()
    {
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(window_.get(), Qt::Key_2, Qt::ControlModifier);
        Settle();
        auto* page = dynamic_cast<TCalendarForm*>(window_->GetWorkPage());
        if (page == nullptr)
            throw std::runtime_error("the Calendars page did not open");
        return *page;
    }

    // Whether the active view shows the occurrence, scheduled at the time, of the record.
    static bool Shows(const TCalendarForm& page, int eventID, TDateTime scheduled)
    {
        const SchedulerEvent* event = page.Bridge().FindSchedulerEvent(eventID, scheduled);
        return event != nullptr && !page.schdlrMain->ActiveView()->EventRects(event).isEmpty();
    }
};

// Go to Date in the day view on the day an occurrence was scheduled, then a click on the next day, to which
// it was moved: it shows there, in the day view and the month view, as in a page opened on that day.
TEST_F(CalendarOccurrencesTest, AnOccurrenceMovedIntoTheNextMonthShowsOnItsNewDay)
{
    const TDateTime scheduled = At(2027, 9, 30, 19);
    const int series
        = SavedWeekly(QStringLiteral("Book club"), At(2027, 1, 7, 19), Thursday, [&](TEvent& event) {
              TEventItem& moved = event.GetChangedOccurrence(scheduled);
              moved.SetStartTime(At(2027, 10, 1, 19));
              moved.SetEndTime(At(2027, 10, 1, 20));
          });
    TCalendarForm& page = ShowCalendars();

    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TCalendarGotoDateForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->edtDate->SetDate(TDateUtils::EncodeDate(2027, 9, 30));
        form->cbCalendarViewKind->setCurrentIndex(
            TKoCalendarUtils::IndexOfViewKind(*form->cbCalendarViewKind, cvkDay));
        form->btnOK->click();
    });
    page.actGotoDate->trigger();
    Settle();
    ASSERT_EQ(page.ViewKind(), cvkDay);
    EXPECT_FALSE(Shows(page, series, scheduled)) << "on the day it was scheduled";
    // The day view loaded the day's month.
    EXPECT_NE(page.Bridge().FindSchedulerEvent(series, At(2027, 9, 23, 19)), nullptr);

    DateNavigator* navigator = page.schdlrMain->Navigator();
    QTest::mouseClick(navigator, Qt::LeftButton, {}, navigator->DayRect(QDate(2027, 10, 1)).center());
    Settle();
    ASSERT_EQ(TDateUtils::ToQDate(page.GetSelectionStart()), QDate(2027, 10, 1));
    EXPECT_TRUE(Shows(page, series, scheduled)) << "the day view on the day it was moved to";
    page.SetViewKind(cvkMonth);
    Settle();
    EXPECT_TRUE(Shows(page, series, scheduled)) << "the month view";
    const SchedulerEvent* moved = page.Bridge().FindSchedulerEvent(series, scheduled);
    ASSERT_NE(moved, nullptr);
    EXPECT_DOUBLE_EQ(moved->Start(), At(2027, 10, 1, 19));
}

// A series whose rule cannot be stepped through (a damaged row, as files of other tools or older faults
// hold) shows once at its start; the Calendars page opens with the other records, and neither the Today
// page nor the reminders stop at it.
TEST_F(CalendarOccurrencesTest, ADamagedSeriesLetsTheCalendarsTodayAndRemindersShowTheOthers)
{
    const int good = SavedWeekly(QStringLiteral("Choir"), At(2027, 1, 7, 19), Thursday);
    const int damaged
        = SavedWeekly(QStringLiteral("Damaged"), At(2027, 2, 2, 10), Tuesday, [](TEvent& event) {
              event.SetRemindType(rmtBeforeStart);
              event.SetRemindBeforeMinutes(15);
          });
    TKoDBFileBase::GetInstance()->Connection()->ExecSQL(
        QStringLiteral("UPDATE T_Event SET C_RecurrenceFrequency = 0 WHERE C_ID = %1").arg(damaged));
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);

    TCalendarForm& page = ShowCalendars();
    ASSERT_EQ(page.ViewKind(), cvkMonth);
    EXPECT_TRUE(Shows(page, good, At(2027, 2, 4, 19)));
    EXPECT_TRUE(Shows(page, good, At(2027, 2, 25, 19)));
    EXPECT_TRUE(Shows(page, damaged, At(2027, 2, 2, 10)));
    EXPECT_EQ(page.Bridge().FindSchedulerEvent(damaged, At(2027, 2, 9, 10)), nullptr);
    page.actGotoNextMonth->trigger();
    Settle();
    EXPECT_TRUE(Shows(page, good, At(2027, 3, 4, 19)));

    // On the day it starts, once its reminder is due.
    clock_.Set(QDateTime(QDate(2027, 2, 2), QTime(9, 50)));
    ShowPanel("pnlToday");
    EXPECT_NE(dynamic_cast<TTodayForm*>(window_->GetWorkPage()), nullptr);
    TReminder::GetInstance()->Reload();
    Settle();
    EXPECT_TRUE(script.Asked().empty()) << script.Asked().front().text.toStdString() << "\n"
                                        << script.Asked().front().details.toStdString();
}

} // namespace
} // namespace morvallin::test
