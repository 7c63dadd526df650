#include "CalendarPageFixture.h"
#include "Scheduler.h"
#include "SchedulerStorage.h"
#include "SchedulerView.h"
#include "Screenshot.h"
#include "events/EventItem.h"
#include "page/CalendarFrm.h"
#include "qrUtils.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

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
    auto series = SavedWeekly(At(2026, 3, 2, 8), 30, 0x3E);
    series->SetContent(QStringLiteral("Stand-up"));
    series->SetRemindType(rmtBeforeStart);
    series->GetChangedOccurrence(At(2026, 3, 13, 8)).SetContent(QStringLiteral("Stand-up (moved)"));
    series->Save();

    const QPalette light = QApplication::palette();
    struct Scheme {
        const char* name;
        QPalette palette;
    };
    const TCalendarViewKind kinds[] = {cvkDay, cvkWeek, cvkMonth, cvkWorkWeek, cvkYear, cvkTimeGrid};
    const char* kindNames[] = {"day", "week", "month", "workweek", "year", "timegrid"};
    for (const Scheme& scheme : {Scheme {"light", light}, Scheme {"dark", DarkPalette()}}) {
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
            if (kind == cvkYear)
                continue;
            const SchedulerEvent* tuesday = page.Bridge().FindSchedulerEvent(singles[1], NullDate);
            ASSERT_NE(tuesday, nullptr);
            EXPECT_FALSE(page.schdlrMain->ActiveView()->EventRects(tuesday).isEmpty()) << name.toStdString();
        }
    }
    QApplication::setPalette(light);
}

} // namespace
} // namespace morvallin::test
