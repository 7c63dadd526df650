#include "Clock.h"

#include "DayChangeNotifier.h"
#include "TestSupport.h"

#include <QList>
#include <QObject>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

using morvallin::test::TimeZoneScope;

// The cheap stamp must show the wall clock Now() shows, also where the offset is not whole hours.
TEST(SystemClockTest, NowAtOffsetShowsTheLocalWallClock)
{
    const TimeZoneScope zone("NST+3:30");
    const SystemClock clock;
    const QDateTime local = clock.Now();
    const QDateTime atOffset = clock.NowAtOffset();
    EXPECT_EQ(atOffset.offsetFromUtc(), -(3 * 3600 + 30 * 60));
    const QDateTime wallClock(atOffset.date(), atOffset.time());
    EXPECT_LE(std::abs(QDateTime(local.date(), local.time()).secsTo(wallClock)), 1);
}

// A set clock that passes midnight is told at once, with both days; one that stays within its day, or
// a clock newly installed on another day, tells nothing.
TEST(DayChangeNotifierTest, TellsEachDayChangeOfTheClockOnce)
{
    SettableClock clock(QDateTime(QDate(2027, 2, 1), QTime(23, 59)));
    QList<std::pair<QDate, QDate>> heard;
    const QMetaObject::Connection listening = QObject::connect(&DayChangeNotifier::Instance(),
        &DayChangeNotifier::DayChanged, [&heard](QDate previous, QDate today) {
            heard.append({previous, today});
        });
    clock.Set(QDateTime(QDate(2027, 2, 1), QTime(23, 59, 59)));
    EXPECT_TRUE(heard.isEmpty());
    clock.Set(QDateTime(QDate(2027, 2, 2), QTime(0, 0, 1)));
    clock.Set(QDateTime(QDate(2027, 2, 2), QTime(0, 1)));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0], std::make_pair(QDate(2027, 2, 1), QDate(2027, 2, 2)));
    {
        const SettableClock other(QDateTime(QDate(2030, 6, 1), QTime(9, 0)));
        DayChangeNotifier::Instance().Check();
    }
    DayChangeNotifier::Instance().Check();
    EXPECT_EQ(heard.size(), 1);
    QObject::disconnect(listening);
}
