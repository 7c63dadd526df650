/*
 * Draws the calendar page, its event menu and its dialogs, and saves pictures of them, with checks
 * that hold without anyone looking. Events are saved before a page is built, and the page is then
 * asked for its scheduler events by record ID and scheduled time. The palette belongs to the whole
 * application, so the first test sets it before each page and puts the old one back at the end.
 */
#include "CalendarPageFixture.h"
#include "Scheduler.h"
#include "SchedulerStorage.h"
#include "SchedulerView.h"
#include "Screenshot.h"
#include "controls/qrDateEdit.h"
#include "dialogs/CalendarGotoDateFrm.h"
#include "dialogs/QueryEventKindFrm.h"
#include "events/EventItem.h"
#include "page/CalendarFrm.h"
#include "page/CalendarsNavigatorFram.h"
#include "qrUtils.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPalette>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// Setting a role without a colour group sets it for active, inactive and disabled widgets alike.
// Roles not named here keep the colours of the application's current palette.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x28));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x55));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x22));
    dark.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5e));
    dark.setColor(QPalette::Shadow, Qt::black);
    return dark;
}

using CalendarViewsScreenshotTest = CalendarPageFixture;

// A week of events of every kind in all six views, light and dark, saved under /tmp/calendar for people
// to look at; each view must draw the week's events it shows.
TEST_F(CalendarViewsScreenshotTest, EveryViewDrawsAWeekOfEventsInLightAndDarkPalettes)
{
    // Order matters: entry 1 is the Tuesday event looked up in each view, and the last entry is
    // the one turned into a whole-day event.
    QList<int> singles;
    singles << SavedSingle(At(2026, 3, 9, 9), At(2026, 3, 9, 10, 30), QStringLiteral("Planning meeting"))
                   ->GetID();
    singles
        << SavedSingle(At(2026, 3, 10, 13), At(2026, 3, 10, 14), QStringLiteral("Lunch with Anna"))->GetID();
    singles << SavedSingle(At(2026, 3, 11, 15), At(2026, 3, 11, 16), QStringLiteral("Dentist"))->GetID();
    singles << SavedSingle(Date(2026, 3, 12), Date(2026, 3, 14), QStringLiteral("Trade fair"))->GetID();
    auto allDay = TDomainObject::Create<TEvent>(singles.last());
    allDay->SetWholeDayFlag(true);
    allDay->Save();
    // 0x3E sets five of the weekday bits. The series starts on Monday 2 March, so the week shown,
    // that of 10 March, holds repeats and not the first occurrence.
    auto series = SavedWeekly(At(2026, 3, 2, 8), 30, 0x3E);
    series->SetContent(QStringLiteral("Stand-up"));
    series->SetRemindType(rmtBeforeStart);
    // The occurrence is named by its scheduled time, Friday 13 March 08:00, and only its title is
    // changed. It is part of the series, so saving the series stores it.
    series->GetChangedOccurrence(At(2026, 3, 13, 8)).SetContent(QStringLiteral("Stand-up (moved)"));
    series->Save();

    const QPalette light = QApplication::palette();
    struct Scheme {
        const char* name;
        QPalette palette;
    };
    const TCalendarViewKind kinds[] = {cvkDay, cvkWeek, cvkMonth, cvkWorkWeek, cvkYear, cvkTimeGrid};
    // Indexed by the enum value itself, not by the position in kinds, so the names must follow the
    // order of TCalendarViewKind; otherwise pictures are saved under the wrong view's name.
    const char* kindNames[] = {"day", "week", "month", "workweek", "year", "timegrid"};
    for (const Scheme& scheme : {Scheme {"light", light}, Scheme {"dark", DarkPalette()}}) {
        // Set before the page is created, so its widgets start out with the scheme's colours.
        QApplication::setPalette(scheme.palette);
        TCalendarForm page;
        page.resize(1100, 720);
        page.show();
        for (const TCalendarViewKind kind : kinds) {
            page.ShowView(kind, 0, NullDate, Date(2026, 3, 10));
            QCoreApplication::processEvents();
            const QString name = QStringLiteral("calendar/%1-%2.png")
                                     .arg(QLatin1String(kindNames[kind]), QLatin1String(scheme.name));
            EXPECT_TRUE(SavedScreenshot(page, name));
            // The year view is only pictured; the check for a drawn event below applies to the
            // other five.
            if (kind == cvkYear)
                continue;
            // The Tuesday event falls on the date passed to ShowView, so even the day view has to
            // show it. A single event is looked up with NullDate, an occurrence of a series with
            // its scheduled time.
            const SchedulerEvent* tuesday = page.Bridge().FindSchedulerEvent(singles[1], NullDate);
            ASSERT_NE(tuesday, nullptr);
            EXPECT_FALSE(page.schdlrMain->ActiveView()->EventRects(tuesday).isEmpty()) << name.toStdString();
        }
    }
    QApplication::setPalette(light);
}

TEST_F(CalendarViewsScreenshotTest, TheEventMenuTheNavigatorAndTheDialogsShowTheirTexts)
{
    const int series = SavedWeekly(At(2026, 3, 2, 8), 30, 0x3E)->GetID();
    TCalendarForm page;
    page.resize(1100, 720);
    page.show();
    page.ShowView(cvkWeek, 0, NullDate, Date(2026, 3, 10));
    QCoreApplication::processEvents();
    SchedulerEvent* occurrence = page.Bridge().FindSchedulerEvent(series, At(2026, 3, 11, 8));
    ASSERT_NE(occurrence, nullptr);
    // Selected first, so that the menu opens for this occurrence and its entries reflect it.
    page.schdlrMain->SetSelectedEvents({occurrence});
    SchedulerView* view = page.schdlrMain->ActiveView();
    // The click goes to the middle of the drawn event. The request carries that point twice, in
    // the view's coordinates and in the screen's.
    const QPoint centre = view->EventRects(occurrence).first().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, centre, view->mapToGlobal(centre));
    QApplication::sendEvent(view, &request);
    QCoreApplication::processEvents();
    // Reached only because the menu opens without waiting for a choice; one that blocked would
    // hold the test inside sendEvent.
    ASSERT_TRUE(page.pmEvent->isVisible());
    EXPECT_TRUE(page.actEventDelete->isEnabled());
    EXPECT_TRUE(page.siLabel->menuAction()->isVisible());
    // The saved series has no attachment, so the menu leaves that submenu out.
    EXPECT_FALSE(page.siViewAttachment->menuAction()->isVisible());
    EXPECT_TRUE(SavedScreenshot(*page.pmEvent, QStringLiteral("calendar/event-menu.png")));
    page.pmEvent->close();

    TCalendarsNavigatorFrame navigator;
    navigator.resize(200, 300);
    navigator.show();
    EXPECT_TRUE(SavedScreenshot(navigator, QStringLiteral("calendar/navigator.png")));

    TCalendarGotoDateForm gotoDate;
    gotoDate.edtDate->SetDate(Date(2026, 3, 10));
    gotoDate.show();
    EXPECT_TRUE(SavedScreenshot(gotoDate, QStringLiteral("calendar/goto-date.png")));
    // Shown with show rather than run as modal dialogs, so the test goes on without an answer to
    // the question.
    TQueryEditEventKindForm openQuestion(nullptr, QStringLiteral("Stand-up"));
    openQuestion.show();
    EXPECT_TRUE(SavedScreenshot(openQuestion, QStringLiteral("calendar/open-question.png")));
    TQueryDeleteEventKindForm deleteQuestion(nullptr, QStringLiteral("Stand-up"));
    deleteQuestion.show();
    EXPECT_TRUE(SavedScreenshot(deleteQuestion, QStringLiteral("calendar/delete-question.png")));
}

} // namespace
} // namespace morvallin::test
