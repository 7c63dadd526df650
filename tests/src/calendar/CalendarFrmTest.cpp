/*
 * Drives the calendar page as a user would, with mouse, keys, actions and dialogs, and checks the
 * result in the scheduler's storage and, where records are at stake, in the file. A typical test
 * saves records, then shows the page so that they load with it, acts on the active view, and reads
 * the record afresh through Reload. Modal dialogs and prompts block the call that opens them, so
 * their answers are set up beforehand. Several tests let storage events be freed while a question
 * is open, so records are followed by id and scheduled start rather than by pointer.
 */
#include "page/CalendarFrm.h"

#include "CalendarPageFixture.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoDBFileBase.h"
#include "KoDataGatewayBase.h"
#include "Options.h"
#include "OptionsNotificationMgr.h"
#include "Scheduler.h"
#include "SchedulerStorage.h"
#include "SchedulerView.h"
#include "calendars/Calendar.h"
#include "calendars/CalendarMgr.h"
#include "controls/qrDateEdit.h"
#include "dialogs/CalendarGotoDateFrm.h"
#include "dialogs/QueryEventKindFrm.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "events/EventItem.h"
#include "forms/qrInterfaceScheme.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrOfficeTheme.h"
#include "holidays/HolidayFileImporter.h"
#include "holidays/HolidayFileParser.h"
#include "page/KoCalendarUtils.h"
#include "qrDB.h"
#include "qrUtils.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace morvallin::test
{
namespace
{

// Bit n stands for a weekday, with Monday at bit 1 and bit 0 unused. The start dates given to
// SavedWeekly agree with the set: 2 March 2026 is a Monday and 3 March a Tuesday.
constexpr TWeekDaySet Monday = 1 << 1;
constexpr TWeekDaySet Tuesday = 1 << 2;

// Holds the page and the helpers that find points in it, drag over it and answer its dialogs. The
// helpers need a shown page, so a test calls ShowPage, or builds the page itself, before using
// them.
class CalendarPageTest : public CalendarPageFixture
{
protected:
    // The page over the file, shown at a size that fits a month, in the given view at 10 March 2026.
    void ShowPage(TCalendarViewKind kind)
    {
        // On a second call within a test the new page is built while the old one still exists; the
        // old one goes when the pointer is assigned.
        page = std::make_unique<TCalendarForm>();
        page->resize(1000, 700);
        page->show();
        page->ShowView(kind, 0, NullDate, Date(2026, 3, 10));
        // Lets the pending show and layout events run, as the hit tests and event rectangles used
        // afterwards depend on the view's real geometry.
        QCoreApplication::processEvents();
    }

    // Asked for afresh at each use, so that it follows a change of view kind. A pointer kept over
    // ShowView or SetViewKind could be to a view that is no longer active.
    SchedulerView* View() const { return page->schdlrMain->ActiveView(); }

    // Takes the first rectangle when the event is drawn in several pieces. An event that isn't
    // drawn records a failure and gives the point (0, 0), so the test runs on from there.
    QPoint Centre(const SchedulerEvent* event) const
    {
        const QList<QRect> rects = View()->EventRects(event);
        EXPECT_FALSE(rects.isEmpty()) << event->Caption().toStdString();
        return rects.isEmpty() ? QPoint() : rects.first().center();
    }

    // A point of the active view over the empty part of a day's cell.
    QPoint PointOfDay(const QDate& date) const
    {
        // Tries every third pixel from the bottom row up, so the point found lies low in the cell.
        // The kind must be DayCell as well as the date matching, since a point over an event may
        // carry the same date.
        for (int y = View()->height() - 1; y >= 0; y -= 3)
            for (int x = 0; x < View()->width(); x += 3) {
                const SchedulerHitInfo hit = View()->HitTest(QPoint(x, y));
                if (hit.kind == SchedulerHitKind::DayCell && hit.date == date)
                    return {x, y};
            }
        ADD_FAILURE() << "no cell of " << date.toString(Qt::ISODate).toStdString();
        return {};
    }

    // Moves in quarters of the way before the last move, so that a view which waits for the
    // pointer to travel some distance sees a drag and not a click. The quarter step is rounded to
    // whole pixels, hence the separate move to the exact end before the release.
    void Drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
        const QPoint step = (to - from) / 4;
        for (int i = 1; i <= 3; ++i)
            QTest::mouseMove(View(), from + step * i);
        QTest::mouseMove(View(), to);
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // Runs answer on the next modal dialog of the given class once it is shown.
    template <class TForm> void AnswerNextDialog(std::function<void(TForm&)> answer)
    {
        // A zero timer fires when an event loop next runs, which is meant to be the dialog's own
        // loop. So call this right before the blocking call, with no event processing in between.
        // The answer is copied into the timer's lambda because this method returns first; whatever
        // the answer captures by reference must live until the dialog closes.
        QTimer::singleShot(0, [answer] {
            // The cast gives null when no modal dialog is open or when it is of another class. The
            // assertion then leaves this lambda alone, not the test that set up the answer.
            auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            answer(*form);
        });
    }

    // Series of every day from 2025 on, more occurrences over two years than the page holds: a year shown
    // lets go of the year shown before.
    QList<int> SaveManyDailySeries()
    {
        // Bits 1 to 7 set and bit 0 clear, one for each day of the week. With 150 such series a
        // year of 365 days has 54,750 occurrences, and two of them 109,500.
        constexpr TWeekDaySet EveryDay = 0xFE;
        QList<int> daily;
        TqrConnectionBase& file = *TKoDBFileBase::GetInstance()->Connection();
        // One transaction around all the saves spares the file a commit for each of the 150
        // series.
        file.BeginTrans();
        for (int i = 0; i < 150; ++i)
            daily.append(SavedWeekly(At(2025, 1, 6, 7), 30, EveryDay)->GetID());
        file.CommitTrans();
        return daily;
    }

    // Shows the years from 2030 on, as a day change may show other days, until the storage lets go of the
    // scheduler event; then sees to it that another event takes its place. A new event takes the lowest free
    // place, and which one that is depends on where the heap put the storage's blocks: blank events are made
    // until one lands there, and the others go again. False when the event was never let go of.
    bool LetGoAndTakePlace(const SchedulerEventRef& shown)
    {
        SchedulerStorage& storage = page->Bridge().Storage();
        // Tries 2030, 2031 and 2032 at most, and stops as soon as the storage no longer holds the
        // event. The bound keeps the test from running on if nothing is ever let go of.
        for (int year = 2030; year < 2033 && storage.Contains(shown); ++year)
            page->ShowView(cvkYear, 0, NullDate, Date(year, 3, 10));
        if (storage.Contains(shown))
            return false;
        // The address in shown is from here on compared and never followed, as the event it was
        // taken from is gone.
        std::unordered_set<const SchedulerEvent*> fillers;
        // If an occurrence of the year now shown already sits at that address, the loop makes no
        // event at all and the set stays empty.
        while (!storage.HasEventAt(shown.event))
            fillers.insert(storage.CreateEvent());
        // Keeps the event that landed on the wanted address out of the set, as the deletion below
        // would otherwise free the place again. Erasing an address that isn't in the set does
        // nothing.
        fillers.erase(shown.event);
        storage.DeleteEvents([&fillers](const SchedulerEvent& event) { return fillers.contains(&event); });
        return true;
    }

    // Null until a test makes the page. The fixture owns it, so it outlives the locals of the test
    // body, scope guards included.
    std::unique_ptr<TCalendarForm> page;
};

// In a day-like view the selected span is taken as it is. Elsewhere one selected day gives half an
// hour, from the next half hour if it is today and from the start of work if not. Several days run
// from the start of work on the first to the end of work on the last, while a series keeps the
// bare dates.
TEST_F(CalendarPageTest, NewEventTimesFollowTheViewTheSelectionAndToday)
{
    // The selection's finish is exclusive when it holds whole days: 12 to 15 March selects the
    // 12th, 13th and 14th, so the timed event ends on the 14th at 17:00.
    struct Case {
        const char* name;
        bool dayLike;
        TDateTime selectionStart;
        TDateTime selectionFinish;
        TNewEventKind kind;
        TDateTime start;
        TDateTime end;
        bool wholeDay;
    };
    const Case cases[] = {
        {"time span in a day view", true, At(2026, 3, 11, 14), At(2026, 3, 11, 15), TNewEventKind::Timed,
            At(2026, 3, 11, 14), At(2026, 3, 11, 15), false},
        {"today in the month view", false, Date(2026, 3, 10), Date(2026, 3, 11), TNewEventKind::Timed,
            At(2026, 3, 10, 12, 30), At(2026, 3, 10, 13), false},
        {"another day in the month view", false, Date(2026, 3, 12), Date(2026, 3, 13), TNewEventKind::Timed,
            At(2026, 3, 12, 8), At(2026, 3, 12, 8, 30), false},
        {"several days", false, Date(2026, 3, 12), Date(2026, 3, 15), TNewEventKind::Timed,
            At(2026, 3, 12, 8), At(2026, 3, 14, 17), false},
        {"a day before 30 Dec 1899", false, Date(1800, 1, 1), Date(1800, 1, 2), TNewEventKind::Timed,
            At(1800, 1, 1, 8), At(1800, 1, 1, 8, 30), false},
        {"days across 30 Dec 1899", false, Date(1899, 12, 28), Date(1899, 12, 31), TNewEventKind::Timed,
            At(1899, 12, 28, 8), At(1899, 12, 30, 17), false},
        {"all day on another day", false, Date(2026, 3, 12), Date(2026, 3, 13), TNewEventKind::AllDay,
            At(2026, 3, 12, 8), At(2026, 3, 12, 8, 30), false},
        {"series over two days", false, Date(2026, 3, 12), Date(2026, 3, 14), TNewEventKind::Recurring,
            Date(2026, 3, 12), Date(2026, 3, 14), true},
    };
    for (const Case& c : cases) {
        TNewItemContext context;
        context.DayLike = c.dayLike;
        context.SelectionStart = c.selectionStart;
        context.SelectionFinish = c.selectionFinish;
        context.Today = Date(2026, 3, 10);
        // Read from the clock, unlike Today. The expected 12:30 holds as long as the tests' clock
        // gives that as its next half hour.
        context.NextHalfHour = TDateUtils::GetNextHalfHour();
        // Times are counted in days, so 8.0 / 24 is 08:00 and 17.0 / 24 is 17:00.
        context.WorkStart = 8.0 / 24;
        context.WorkFinish = 17.0 / 24;
        const TNewEventTimes times = NewEventTimes(context, c.kind);
        EXPECT_DOUBLE_EQ(times.Start, c.start) << c.name;
        EXPECT_DOUBLE_EQ(times.End, c.end) << c.name;

        auto event = TDomainObject::Create<TEvent>(NullInteger);
        InitNewEvent(*event, context, c.kind);
        // The all-day row has wholeDay false in the table, yet its event must be a whole-day one:
        // its times are those of a timed event and the kind alone sets the flag.
        const bool wholeDay = c.wholeDay || c.kind == TNewEventKind::AllDay;
        EXPECT_EQ(event->GetWholeDayFlag(), wholeDay) << c.name;
        // 1440 minutes is one day. For an event that isn't whole-day the value is compared with
        // itself, so this line tests the whole-day reminder alone.
        EXPECT_EQ(event->GetRemindBeforeMinutes(), wholeDay ? 1440 : event->GetRemindBeforeMinutes())
            << c.name;
        EXPECT_EQ(event->IsRecurring(), c.kind == TNewEventKind::Recurring) << c.name;
    }
}

// Before 30 December 1899 a stored time of day follows the minus sign; an event there shows on the days
// it runs on, also where it runs across that day.
TEST_F(CalendarPageTest, EventsBeforeAndAcrossDayZeroShowOnTheDaysTheyRunOn)
{
    // Day zero is 30 December 1899, and 29 December 23:00 is stored as -1.9583, one day and 23/24
    // behind the minus sign. Plain addition of 120 minutes would give -1.875, which reads as 21:00
    // on the 29th. AddMinutes has to give 0.0417 instead, 01:00 on the 30th.
    const struct {
        const char* name;
        TDateTime start;
        qint64 minutes;
        std::vector<std::string> days;
    } cases[] = {
        {"an hour on 1 Jan 1800", At(1800, 1, 1, 9), 60, {"1800-01-01"}},
        {"two hours from 29 Dec 1899 23:00", At(1899, 12, 29, 23), 120, {"1899-12-29", "1899-12-30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id
            = SavedSingle(c.start, TDateUtils::AddMinutes(c.start, c.minutes), QString::fromLatin1(c.name))
                  ->GetID();
        ShowPage(cvkMonth);
        // ShowPage opens at March 2026, so the page is sent on to the month of the event before it
        // is looked up.
        page->ShowView(cvkMonth, 0, NullDate, TDateUtils::DateOf(c.start));
        QCoreApplication::processEvents();
        const SchedulerEvent* shown = page->Bridge().FindSchedulerEvent(id, NullDate);
        ASSERT_NE(shown, nullptr);
        // The set drops the many hits on one day and sorts the rest. ISO dates sort as text in
        // order of time, so the result can be compared with the expected list directly.
        std::set<std::string> days;
        for (const QRect& rect : View()->EventRects(shown))
            for (int x = rect.left() + 1; x < rect.right(); x += 3) {
                // Walks along the middle of each rectangle and asks which day lies under the
                // point. This checks where the event is drawn, not merely which times it carries.
                const SchedulerHitInfo hit = View()->HitTest(QPoint(x, rect.center().y()));
                if (hit.event == shown && hit.date.isValid())
                    days.insert(hit.date.toString(Qt::ISODate).toStdString());
            }
        EXPECT_EQ(std::vector<std::string>(days.begin(), days.end()), c.days);
    }
}

// The view kind stored in the file decides how a new page opens, so it is set before the page is
// made. ShowPage can't serve here, since it chooses a view itself.
TEST_F(CalendarPageTest, OpensInTheFileViewKindAndShowsTheFileEvents)
{
    const int id = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Dentist"))->GetID();
    TFileOptions::GetInstance()->GetGeneralOptions().CalendarViewKind = cvkWorkWeek;
    page = std::make_unique<TCalendarForm>();
    page->resize(1000, 700);
    page->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->ViewKind(), cvkWorkWeek);
    // The page and the control each have their own enumeration of view kinds; both must have
    // changed.
    EXPECT_EQ(page->schdlrMain->ActiveViewKind(), SchedulerViewKind::WorkWeek);

    page->GoToDate(Date(2026, 3, 12));
    const SchedulerEvent* shown = page->Bridge().FindSchedulerEvent(id, NullDate);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(View()->EventRects(shown).isEmpty());
    EXPECT_EQ(page->lblGregorianDateRangeInfo->text().isEmpty(), false);
    // 12 March is day 31 + 28 + 12 = 71 of 2026. Week 1 holds Thursday 1 January and begins on 29
    // December, so week 11 begins on 9 March.
    EXPECT_TRUE(page->lblWeekNumDayNumInfo->text().startsWith(QStringLiteral("Week 11, day 71")))
        << page->lblWeekNumDayNumInfo->text().toStdString();

    // A far month shown is loaded with its events.
    const int far = SavedSingle(At(2027, 5, 3, 9), At(2027, 5, 3, 10), QStringLiteral("Far"))->GetID();
    page->GoToDate(Date(2027, 5, 3));
    EXPECT_NE(page->Bridge().FindSchedulerEvent(far, NullDate), nullptr);
    EXPECT_TRUE(page->Bridge().IsMonthLoaded(2027, 5));
}

// The month cells' spare-calendar texts follow the calendar options as the options dialog sets them, and
// the view kind: the page keeps what the texts depend on rather than reading the settings for each cell.
TEST_F(CalendarPageTest, DayTextsFollowTheSpareCalendarOptionsAndTheViewKind)
{
    // The page is shown before the options change, so a text that comes out right proves that the
    // page took up the notification and not just the settings at its start.
    ShowPage(cvkMonth);
    const QUuid lunar = calendars_.Manager().FindByID(kLunarCalendarID)->GetCalendarGUID();
    // Option 0 gives the lunar day, 1 the sexagenary day and 2 both, in that order. The day view
    // adds the lunar month to the day, and the year view shows no text even with the option at 2.
    struct Case {
        bool withLunar;
        int lunarOption;
        TCalendarViewKind kind;
        const char* expected;
    };
    // 2026-03-10 is the 22nd of the first lunar month, a day 癸未 of the sexagenary cycle.
    const Case cases[] = {
        {false, 0, cvkMonth, ""},
        {true, 0, cvkMonth, "廿二"},
        {true, 1, cvkMonth, "癸未"},
        {true, 2, cvkMonth, "廿二 癸未"},
        {true, 2, cvkYear, ""},
        {true, 0, cvkDay, "正月廿二"},
        {false, 0, cvkDay, ""},
    };
    // TOptions is a singleton, so what is set here would stay for later tests. The guard puts it
    // back however the test body is left.
    const auto restore = qScopeGuard([this] {
        calendars_.Options.SpareCalendarGUID = QUuid();
        TOptions::GetInstance()->SetShowLunarOption(0);
        calendars_.Manager().OptionsChanged(ocfCalendar);
    });
    for (const Case& c : cases) {
        calendars_.Options.SpareCalendarGUID = c.withLunar ? lunar : QUuid();
        TOptions::GetInstance()->SetShowLunarOption(c.lunarOption);
        // As the options dialog tells its change: the calendars and the page hear it.
        calendars_.Manager().OptionsChanged(ocfCalendar);
        TOptionsNotificationMgr::GetInstance()->Notify(ocfCalendar);
        page->ShowView(c.kind, 0, NullDate, Date(2026, 3, 10));
        const bool monthCell = c.kind == cvkMonth;
        // The year and day rows call the hook with the same arguments, so the difference between
        // their texts comes from what the page holds: its view kind and the options it was told
        // of.
        const QString text
            = page->schdlrMain->Hooks().dayText(QDate(2026, 3, 10), !monthCell, true, monthCell);
        EXPECT_EQ(text, QString::fromUtf8(c.expected))
            << c.withLunar << "/" << c.lunarOption << "/" << static_cast<int>(c.kind);
    }
}

// An import writes its records without telling the page; the reload after it shows them at once.
TEST_F(CalendarPageTest, HolidaysImportedWhileThePageIsShownAppearAfterItsReload)
{
    // The month is loaded before the import, so the holiday on 17 March falls in a month the page
    // already has and would not be fetched just by showing it.
    ShowPage(cvkMonth);
    TempDir holidays;
    const QString fileName = holidays.file(QStringLiteral("testland.mph"));
    writeFileBytes(fileName, "[Info]\nTitle=Testland\n[Gregorian]\nA=3.17,Harbour Day\n");
    ASSERT_EQ(
        THolidayFileImporter::Import({THolidayFileParser::ParseFile(fileName)}, {}, false, 0, false).Imported,
        1);
    page->Reload();
    QStringList captions;
    // Searched by caption, as the import hands back a count and no id. Exactly one match means
    // that the reload neither missed the holiday nor put it in twice.
    const SchedulerStorage& shown = page->Bridge().Storage();
    for (int i = 0; i < shown.EventCount(); ++i)
        captions.append(shown.Event(i)->Caption());
    EXPECT_EQ(captions.filter(QStringLiteral("Harbour Day")).size(), 1) << captions.join(u',').toStdString();
}

// Day and time grid are both day-like, so a span of hours carries over between them. The month has
// no hours: on the way back from it the day view starts over, for today at the next half hour,
// 12:30 to 13:00.
TEST_F(CalendarPageTest, SwitchingViewsKeepsDayLikeSpansAndStartsTodayAtTheNextHalfHour)
{
    ShowPage(cvkDay);
    page->schdlrMain->Select(At(2026, 3, 10, 14), At(2026, 3, 10, 15, 30));
    page->SetViewKind(cvkTimeGrid);
    EXPECT_DOUBLE_EQ(page->schdlrMain->SelectionStart(), At(2026, 3, 10, 14));
    EXPECT_DOUBLE_EQ(page->schdlrMain->SelectionFinish(), At(2026, 3, 10, 15, 30));

    page->SetViewKind(cvkMonth);
    // The Go To actions change with the view kind: the step by days is hidden in the month view
    // and the step by months is offered.
    EXPECT_FALSE(page->actGotoNextDay->isVisible());
    EXPECT_TRUE(page->actGotoNextMonth->isVisible());
    page->SetViewKind(cvkDay);
    EXPECT_DOUBLE_EQ(page->schdlrMain->SelectionStart(), At(2026, 3, 10, 12, 30));
    EXPECT_DOUBLE_EQ(page->schdlrMain->SelectionFinish(), At(2026, 3, 10, 13));
    // Switching the view also writes the kind to the file's options, which is what the next page
    // opened over the file starts with.
    EXPECT_EQ(TFileOptions::GetInstance()->GetGeneralOptions().CalendarViewKind, cvkDay);

    // Going to a date selects from its midnight, even in a day-like view where the selection
    // before had hours.
    page->GoToDate(Date(2026, 3, 12));
    EXPECT_DOUBLE_EQ(page->schdlrMain->SelectionStart(), Date(2026, 3, 12));
}

// A drop in the month view changes the date and keeps the time of day: 12 March 09:00 becomes 19
// March 09:00, with the end moved along. An occurrence of a series must not move at all.
TEST_F(CalendarPageTest, DraggingAnEventIsRedoneThroughTheRecordAndAnOccurrenceStays)
{
    const int id = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Dentist"))->GetID();
    const int series = SavedWeekly(At(2026, 3, 2, 7), 30, Monday)->GetID();
    ShowPage(cvkMonth);
    SchedulerEvent* shown = page->Bridge().FindSchedulerEvent(id, NullDate);
    ASSERT_NE(shown, nullptr);
    // Counted before the drag, to show later that the move left no second copy behind and lost no
    // other event.
    const int count = page->Bridge().Storage().EventCount();

    Drag(Centre(shown), PointOfDay(QDate(2026, 3, 19)));

    const auto saved = Reload(id);
    EXPECT_DOUBLE_EQ(saved->GetStartTime(), At(2026, 3, 19, 9));
    EXPECT_DOUBLE_EQ(saved->GetEndTime(), At(2026, 3, 19, 10));
    // The same scheduler event has to carry the new times. A replaced one would leave the pointer
    // held here, and any selection of it, without an event.
    EXPECT_EQ(page->Bridge().FindSchedulerEvent(id, NullDate), shown);
    EXPECT_DOUBLE_EQ(shown->Start(), At(2026, 3, 19, 9));
    EXPECT_EQ(page->Bridge().Storage().EventCount(), count);

    // An occurrence is found by the series id together with its scheduled start. A single event is
    // looked up with NullDate in that place.
    SchedulerEvent* occurrence = page->Bridge().FindSchedulerEvent(series, At(2026, 3, 9, 7));
    ASSERT_NE(occurrence, nullptr);
    Drag(Centre(occurrence), PointOfDay(QDate(2026, 3, 25)));
    EXPECT_DOUBLE_EQ(occurrence->Start(), At(2026, 3, 9, 7));
    // No exception was written to the series either, so the drag was refused in the record and not
    // just undone on the screen.
    EXPECT_FALSE(Reload(series)->GetHasSpecialItem());
}

TEST_F(CalendarPageTest, DeletingThisOccurrenceRemovesExactlyThatOne)
{
    const int series = SavedWeekly(At(2026, 3, 2, 7), 30, Monday)->GetID();
    ShowPage(cvkMonth);
    const int count = page->Bridge().Storage().EventCount();
    SchedulerEvent* occurrence = page->Bridge().FindSchedulerEvent(series, At(2026, 3, 9, 7));
    ASSERT_NE(occurrence, nullptr);
    page->schdlrMain->SetSelectedEvents({occurrence});

    // Set up before the trigger, which doesn't return until the dialog is closed. The dialog
    // starts at the whole series, so the single occurrence has to be chosen.
    AnswerNextDialog<TQueryDeleteEventKindForm>([](TQueryDeleteEventKindForm& form) {
        EXPECT_TRUE(form.rbDeleteEvent->isChecked());
        form.rbDeleteEventItem->setChecked(true);
        form.btnOK->click();
    });
    page->actEventDelete->trigger();

    EXPECT_EQ(page->Bridge().Storage().EventCount(), count - 1);
    EXPECT_EQ(page->Bridge().FindSchedulerEvent(series, At(2026, 3, 9, 7)), nullptr);
    EXPECT_NE(page->Bridge().FindSchedulerEvent(series, At(2026, 3, 16, 7)), nullptr);
    // The series itself stays and remembers the missing date; without that the occurrence would
    // come back at the next load.
    EXPECT_TRUE(Reload(series)->IsDeletedOccurrence(At(2026, 3, 9, 7)));

    // Cancel leaves the series whole.
    SchedulerEvent* next = page->Bridge().FindSchedulerEvent(series, At(2026, 3, 16, 7));
    page->schdlrMain->SetSelectedEvents({next});
    AnswerNextDialog<TQueryDeleteEventKindForm>(
        [](TQueryDeleteEventKindForm& form) { form.btnCancel->click(); });
    page->actEventDelete->trigger();
    // Still one less than at the start, which is the occurrence deleted above and nothing more.
    EXPECT_EQ(page->Bridge().Storage().EventCount(), count - 1);
}

// The program goes on while Delete asks: showing other days (a day change) may let go of the selected
// scheduler events and give their places to others. Each question still names a selected record, and only the
// selected records go.
TEST_F(CalendarPageTest, DeleteAsksForAndDeletesTheSelectedRecordsWhileTheirEventsAreLetGo)
{
    const int dentist
        = SavedSingle(At(2026, 3, 10, 9), At(2026, 3, 10, 10), QStringLiteral("Dentist"))->GetID();
    const int lunch = SavedSingle(At(2026, 3, 11, 12), At(2026, 3, 11, 13), QStringLiteral("Lunch"))->GetID();
    // Saved before the page is shown, so that the years visited later are full enough to push the
    // March events out of the storage.
    const QList<int> daily = SaveManyDailySeries();
    ShowPage(cvkMonth);
    SchedulerEvent* lunchShown = page->Bridge().FindSchedulerEvent(lunch, NullDate);
    ASSERT_NE(lunchShown, nullptr);
    // The reference has to be taken while the event is in the storage; later it serves to tell
    // whether that event is still there.
    const SchedulerEventRef lunchRef = page->Bridge().Storage().Ref(lunchShown);
    page->schdlrMain->SetSelectedEvents({page->Bridge().FindSchedulerEvent(dentist, NullDate), lunchShown});

    QStringList asked;
    bool lunchPlaceTaken = false;
    TqrPrompter::THandlerScope answers([&](const TqrPrompt& prompt) {
        asked.append(prompt.text);
        // Done during the first question, about the dentist, while the lunch is still waiting its
        // turn. Code that then read the lunch through its old pointer would ask about whichever
        // event took the place.
        if (asked.size() == 1)
            lunchPlaceTaken = LetGoAndTakePlace(lunchRef);
        return TqrAnswer::Yes;
    });
    // None of the selected is an occurrence: such a question would be about another record.
    QTimer otherQuestions;
    // Looks every 10 ms for the dialog that asks about occurrences. If it opens, its text joins
    // the list, so the count of two fails, and Cancel closes it so that the trigger can return.
    QObject::connect(&otherQuestions, &QTimer::timeout, [&asked] {
        if (auto* form = qobject_cast<TQueryDeleteEventKindForm*>(QApplication::activeModalWidget())) {
            asked.append(form->lblEventName->text());
            form->btnCancel->click();
        }
    });
    otherQuestions.start(10);
    page->actEventDelete->trigger();

    ASSERT_TRUE(lunchPlaceTaken) << "another event took the place of the lunch's";
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Dentist"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("Lunch"))) << asked[1].toStdString();
    // Deleting sets a flag and keeps the record, so both can still be loaded and asked.
    EXPECT_TRUE(Reload(dentist)->GetDeletedFlag());
    EXPECT_TRUE(Reload(lunch)->GetDeletedFlag());
    for (int id : daily)
        ASSERT_FALSE(Reload(id)->GetDeletedFlag());
}

// A record moved into the recycle bin while Delete asks about it stays there as it was: deleting a record in
// the bin would purge it for good.
TEST_F(CalendarPageTest, DeleteLeavesARecordMovedToTheRecycleBinWhileItAskedAsItWas)
{
    // Each row has a record of its own, as the test moves it to the bin. The rows cover the two
    // ways to be asked: a plain prompt for a single event and the dialog for an occurrence,
    // answered once for the series and once for the occurrence alone.
    const struct {
        const char* Name;
        int ID;
        TDateTime Scheduled;
        bool OnlyThisOccurrence;
    } cases[] = {
        {"single event",
            SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Dentist"))->GetID(),
            NullDate, false},
        {"series of an occurrence", SavedWeekly(At(2026, 3, 2, 7), 30, Monday)->GetID(), At(2026, 3, 9, 7),
            false},
        {"only this occurrence", SavedWeekly(At(2026, 3, 3, 8), 30, Tuesday)->GetID(), At(2026, 3, 10, 8),
            true},
    };
    ShowPage(cvkMonth);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        SchedulerEvent* shown = page->Bridge().FindSchedulerEvent(row.ID, row.Scheduled);
        ASSERT_NE(shown, nullptr);
        page->schdlrMain->SetSelectedEvents({shown});
        // Deletes through a second object of the same record, as another part of the program
        // would. The object that the page works with isn't told directly.
        const auto moveToBin = [id = row.ID] { TDomainObject::Create<TEvent>(id)->Delete(); };
        int prompts = 0;
        // Answers Yes to whatever is asked. A prompt after the first would be a message about a
        // failure, which the count below brings to light.
        TqrPrompter::THandlerScope answers([&](const TqrPrompt&) {
            if (++prompts == 1)
                moveToBin();
            return TqrAnswer::Yes;
        });
        if (!TDateUtils::IsNullDate(row.Scheduled))
            AnswerNextDialog<TQueryDeleteEventKindForm>([&](TQueryDeleteEventKindForm& form) {
                moveToBin();
                // Setting the button to false leaves it as it was, unchecked, so the dialog keeps
                // its first choice, the whole series.
                form.rbDeleteEventItem->setChecked(row.OnlyThisOccurrence);
                form.btnOK->click();
            });

        page->actEventDelete->trigger();

        EXPECT_EQ(prompts, TDateUtils::IsNullDate(row.Scheduled) ? 1 : 0) << "the question alone, no failure";
        // Tested before the record is loaded, since a purged one can't be. The loop goes on to the
        // next row, where an assertion would end the whole test.
        if (!TKoDataGateway::IDExists(TEvent::ClassType(), row.ID)) {
            ADD_FAILURE() << "purged";
            continue;
        }
        const auto saved = Reload(row.ID);
        EXPECT_TRUE(saved->GetDeletedFlag());
        EXPECT_FALSE(saved->IsDeletedOccurrence(row.Scheduled));
    }
}

// The same for Edit, which asks whether to open the occurrence or its series.
TEST_F(CalendarPageTest, EditOpensTheSelectedOccurrenceWhileItsEventIsLetGo)
{
    RegisterEventEditor();
    // Open edit forms are freed and pending events run before the form class is taken out of the
    // registry, so no form outlives its registration. The guard does this also when an assertion
    // ends the test early.
    const auto unregister = qScopeGuard([] {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        QCoreApplication::processEvents();
        TEditInfoBaseForm::UnregisterEditFormClass(TEvent::ClassType());
    });
    const int series = SavedWeekly(At(2026, 3, 2, 7), 30, Monday)->GetID();
    SaveManyDailySeries();
    ShowPage(cvkMonth);
    SchedulerEvent* occurrence = page->Bridge().FindSchedulerEvent(series, At(2026, 3, 9, 7));
    ASSERT_NE(occurrence, nullptr);
    const SchedulerEventRef occurrenceRef = page->Bridge().Storage().Ref(occurrence);
    page->schdlrMain->SetSelectedEvents({occurrence});

    bool placeTaken = false;
    AnswerNextDialog<TQueryEditEventKindForm>([&](TQueryEditEventKindForm& form) {
        // The year views are shown while the dialog is still open, so by the time OK is clicked
        // the selected occurrence's pointer leads to another event.
        placeTaken = LetGoAndTakePlace(occurrenceRef);
        form.rbEditEventItem->setChecked(true);
        form.btnOK->click();
    });
    page->actEventOpen->trigger();

    ASSERT_TRUE(placeTaken) << "another event took the place of the occurrence's";
    // The form is looked up by type, series id and scheduled start. A form opened for the whole
    // series, or for the event that took the place, would not be found under this key.
    EXPECT_NE(TEditInfoFormRegistry::GetInstance().FindForm(
                  TEvent::ClassType().GetInfoTypeID(), series, QVariant(At(2026, 3, 9, 7))),
        nullptr);
}

TEST_F(CalendarPageTest, AnInPlaceCaptionEditOfAnOccurrenceChangesOnlyThatOccurrence)
{
    const int series = SavedWeekly(At(2026, 3, 2, 7), 30, Monday)->GetID();
    ShowPage(cvkWeek);
    SchedulerEvent* occurrence = page->Bridge().FindSchedulerEvent(series, At(2026, 3, 9, 7));
    ASSERT_NE(occurrence, nullptr);

    View()->EditCaption(occurrence);
    // Looked up after EditCaption, which brings the editor up in the view. Return then commits the
    // text.
    auto* editor = View()->findChild<QLineEdit*>(QStringLiteral("captionEditor"));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Stand-up with guests"));
    QTest::keyClick(editor, Qt::Key_Return);

    const auto saved = Reload(series);
    EXPECT_EQ(saved->GetContent(), QStringLiteral("Weekly"));
    // The new caption lives in a changed occurrence kept with the series. The series' own content
    // and the occurrence a week later stay as they were.
    const TEventItem* changed = saved->FindChangedOccurrence(At(2026, 3, 9, 7));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetContent(), QStringLiteral("Stand-up with guests"));
    EXPECT_FALSE(saved->IsChangedOccurrence(At(2026, 3, 16, 7)));
    EXPECT_EQ(occurrence->Caption(), QStringLiteral("Stand-up with guests"));
    EXPECT_EQ(
        page->Bridge().FindSchedulerEvent(series, At(2026, 3, 16, 7))->Caption(), QStringLiteral("Weekly"));

    // A single event takes the caption as its content.
    const int single
        = SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Dentist"))->GetID();
    SchedulerEvent* shown = page->Bridge().FindSchedulerEvent(single, NullDate);
    ASSERT_NE(shown, nullptr);
    View()->EditCaption(shown);
    // The same line edit serves the second event, so this relies on the view keeping its editor
    // after the first edit.
    editor->setText(QStringLiteral("Dentist at 9"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Reload(single)->GetContent(), QStringLiteral("Dentist at 9"));
    EXPECT_DOUBLE_EQ(Reload(single)->GetStartTime(), At(2026, 3, 11, 9));
}

// Each row changes an event in a way the database then rejects. Afterwards the scheduler event
// must be the same object with its old caption and times, the record must be unchanged, and a
// warning must carry the database's own message.
TEST_F(CalendarPageTest, AChangeTheFileRefusesPutsTheEventBackAndShowsWhy)
{
    const struct {
        const char* Name;
        QDate Day;
        std::function<void(SchedulerEvent* shown)> Change;
    } cases[] = {
        {"in-place caption edit", QDate(2026, 3, 11),
            [this](SchedulerEvent* shown) {
                View()->EditCaption(shown);
                auto* editor = View()->findChild<QLineEdit*>(QStringLiteral("captionEditor"));
                ASSERT_NE(editor, nullptr);
                editor->setText(QStringLiteral("Renamed"));
                QTest::keyClick(editor, Qt::Key_Return);
            }},
        {"drag", QDate(2026, 3, 12),
            [this](SchedulerEvent* shown) { Drag(Centre(shown), PointOfDay(QDate(2026, 3, 19))); }},
        {"resize", QDate(2026, 3, 13),
            [this](SchedulerEvent* shown) {
                // Grabs the event just inside its right edge and pulls it into the next day's
                // cell, which asks for a later finish. With no rectangle, value(0) gives an empty
                // one instead of reading past the list.
                const QRect rect = View()->EventRects(shown).value(0);
                Drag(QPoint(rect.right() - 1, rect.center().y()), PointOfDay(QDate(2026, 3, 14)));
            }},
        {"delete", QDate(2026, 3, 16),
            [this](SchedulerEvent* shown) {
                page->schdlrMain->SetSelectedEvents({shown});
                page->actEventDelete->trigger();
            }},
    };
    QList<int> ids;
    // The ids are appended in the order of the rows, so one index serves both lists further down.
    for (const auto& row : cases)
        ids.append(SavedSingle(TDateUtils::FromQDate(row.Day) + 9.0 / 24,
            TDateUtils::FromQDate(row.Day) + 10.0 / 24, QString::fromLatin1(row.Name))
                       ->GetID());
    ShowPage(cvkMonth);
    // Set up after the records are saved and shown, so that the refusal meets the changes alone.
    // RAISE(ABORT) makes the statement fail with the text "refused", which is looked for in the
    // warning.
    TKoDBFileBase::GetInstance()->Connection()->ExecSQL(
        QStringLiteral("CREATE TRIGGER RefuseEventUpdates BEFORE UPDATE ON T_Event BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END"));
    TKoDBFileBase::GetInstance()->Connection()->ExecSQL(
        QStringLiteral("CREATE TRIGGER RefuseEventDeletes BEFORE DELETE ON T_Event BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END"));

    for (int i = 0; i < ids.size(); ++i) {
        const auto& row = cases[i];
        const TDateTime start = TDateUtils::FromQDate(row.Day) + 9.0 / 24;
        SchedulerEvent* shown = page->Bridge().FindSchedulerEvent(ids[i], NullDate);
        ASSERT_NE(shown, nullptr) << row.Name;
        TqrPrompter::TScript script;
        // Delete asks first and fails afterwards, so it needs a Yes before the Ok that closes the
        // warning; the other rows get the warning alone. The string_view compares the text, where
        // two char pointers would compare addresses.
        if (std::string_view(row.Name) == "delete")
            script.NextAnswer(TqrAnswer::Yes);
        script.NextAnswer(TqrAnswer::Ok);

        row.Change(shown);

        EXPECT_TRUE(script.AllAnswered()) << row.Name;
        // Ends the test here if nothing was asked, because back() on an empty list is undefined.
        ASSERT_FALSE(script.Asked().empty()) << row.Name;
        EXPECT_EQ(script.Asked().back().kind, TqrPromptKind::Warning) << row.Name;
        EXPECT_TRUE(script.Asked().back().text.contains(QStringLiteral("refused"))) << row.Name;
        EXPECT_EQ(page->Bridge().FindSchedulerEvent(ids[i], NullDate), shown) << row.Name;
        EXPECT_EQ(shown->Caption(), QString::fromLatin1(row.Name)) << row.Name;
        EXPECT_DOUBLE_EQ(shown->Start(), start) << row.Name;
        EXPECT_DOUBLE_EQ(shown->Finish(), start + 1.0 / 24) << row.Name;
        const auto saved = Reload(ids[i]);
        EXPECT_EQ(saved->GetContent(), QString::fromLatin1(row.Name)) << row.Name;
        EXPECT_DOUBLE_EQ(saved->GetStartTime(), start) << row.Name;
        EXPECT_DOUBLE_EQ(saved->GetEndTime(), start + 1.0 / 24) << row.Name;
    }
}

TEST_F(CalendarPageTest, GoToDateOffersTheCurrentKindAndCancelLeavesThePage)
{
    ShowPage(cvkYear);
    AnswerNextDialog<TCalendarGotoDateForm>([](TCalendarGotoDateForm& form) {
        EXPECT_EQ(form.cbCalendarViewKind->currentText(), QStringLiteral("Year Calendar"));
        // A date is entered before the dialog is rejected, so the test shows that Cancel drops an
        // edited value and not just an untouched one.
        form.edtDate->SetDate(Date(2026, 7, 1));
        form.reject();
    });
    page->ShowGoToDateDialog();
    EXPECT_EQ(page->ViewKind(), cvkYear);
    EXPECT_EQ(TDateUtils::ToQDate(page->GetSelectionStart()).year(), 2026);

    AnswerNextDialog<TCalendarGotoDateForm>([](TCalendarGotoDateForm& form) {
        form.edtDate->SetDate(Date(2026, 7, 1));
        // The index is looked up from the view kind, so the test doesn't depend on the order of
        // the entries in the box.
        form.cbCalendarViewKind->setCurrentIndex(
            TKoCalendarUtils::IndexOfViewKind(*form.cbCalendarViewKind, cvkWeek));
        form.btnOK->click();
    });
    page->ShowGoToDateDialog();
    EXPECT_EQ(page->ViewKind(), cvkWeek);
    EXPECT_DOUBLE_EQ(TDateUtils::DateOf(page->GetSelectionStart()), Date(2026, 7, 1));
}

TEST_F(CalendarPageTest, TheQuestionsStartAtTheSeriesAndADoubleClickAnswersAtOnce)
{
    bool onlyThisOccurrence = false;
    AnswerNextDialog<TQueryEditEventKindForm>([](TQueryEditEventKindForm& form) {
        EXPECT_TRUE(form.rbEditEvent->isChecked());
        EXPECT_EQ(form.lblEventName->text(), QStringLiteral("Weekly"));
        // The double click lands on the choice that isn't checked, so it has to select it and
        // accept the dialog in one go.
        QTest::mouseDClick(form.rbEditEventItem, Qt::LeftButton);
    });
    EXPECT_TRUE(TQueryEditEventKindForm::Execute(QStringLiteral("Weekly"), onlyThisOccurrence, nullptr));
    EXPECT_TRUE(onlyThisOccurrence);

    // The flag is still true from the question before, so finding it false afterwards shows that
    // Execute writes the answer also when the first choice is left alone.
    AnswerNextDialog<TQueryDeleteEventKindForm>([](TQueryDeleteEventKindForm& form) { form.btnOK->click(); });
    EXPECT_TRUE(TQueryDeleteEventKindForm::Execute(QStringLiteral("Weekly"), onlyThisOccurrence, nullptr));
    EXPECT_FALSE(onlyThisOccurrence);
}

TEST_F(CalendarPageTest, TheControlTakesTheColoursOfEachSchemeItIsToldOf)
{
    // The provider reads the scheme at each call, so a later change of the option reaches it
    // without its being set again. The empty provider at the end takes it away for the tests that
    // follow.
    SetOfficeColorSchemeProvider(
        [] { return GetOfficeColorSchemeOf(TOptions::GetInstance()->GetInterfaceScheme()); });
    ShowPage(cvkMonth);
    // The event carries no scheme, so the option has to be set before it is sent. sendEvent
    // delivers it before returning, which is why the event can live on the stack and the palette
    // can be read straight after.
    const auto tell = [this](int scheme) {
        TOptions::GetInstance()->SetInterfaceScheme(scheme);
        QEvent changed(InterfaceSchemeChangedEvent);
        QCoreApplication::sendEvent(page.get(), &changed);
        return page->schdlrMain->palette();
    };
    for (const int scheme : {0, 2}) {
        ASSERT_TRUE(IsXPInterfaceScheme(scheme));
        const QPalette palette = tell(scheme);
        const TqrOfficeSchemeColors colors = TqrOfficeColors::SchemeColors(scheme);
        EXPECT_EQ(palette.color(QPalette::Button), colors.SectionGradientStart) << scheme;
        EXPECT_EQ(palette.color(QPalette::Mid), colors.FrameColor) << scheme;
    }
    // Under this scheme the control goes back to the application's palette, with one shift: its
    // Mid, used for frames, takes the application's Dark.
    const QPalette native = tell(5);
    EXPECT_EQ(native.color(QPalette::Button), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(native.color(QPalette::Mid), QApplication::palette().color(QPalette::Dark));
    // The views inside follow the control.
    EXPECT_EQ(View()->palette().color(QPalette::Mid), native.color(QPalette::Mid));
    SetOfficeColorSchemeProvider({});
}

} // namespace
} // namespace morvallin::test
