/*
 * Puts a scheduler with an empty storage and a fixed clock on screen, and gives the tests derived
 * from it helpers to add events, find them in the active view and drag them. GoogleTest makes a
 * new fixture object for each test, so events and settings do not carry over.
 */
#pragma once

#include "Clock.h"
#include "DateNavigator.h"
#include "Scheduler.h"
#include "SchedulerView.h"

#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A scheduler on screen over its own storage, on a fixed today (Wednesday 2026-12-16, 10:20).
class SchedulerFixture : public ::testing::Test
{
protected:
    SchedulerFixture()
        : clock(QDateTime(QDate(2026, 12, 16), QTime(10, 20)))
    {
        // The field has to exist before AddEvent writes to it.
        idField = storage.AddCustomField("EventID");
        scheduler = std::make_unique<Scheduler>();
        scheduler->SetStorage(&storage);
        scheduler->resize(1100, 760);
        scheduler->show();
        // The helpers work with positions in the window, so the tests wait until it is on screen.
        // EXPECT is used because ASSERT cannot return from a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(scheduler.get()));
    }

    // Counts minutes from the start of the day: 14:30 adds 870.
    static TDateTime At(const QDate& date, int hour = 0, int minute = 0)
    {
        return SchedulerTime::FromMinutes(SchedulerTime::DayStart(date) + hour * 60 + minute);
    }

    SchedulerEvent* AddEvent(const QString& caption, TDateTime start, TDateTime finish, bool allDay = false,
        QColor color = QColor(180, 210, 250))
    {
        SchedulerEvent* event = storage.CreateEvent();
        event->SetTimes(start, finish);
        event->SetAllDay(allDay);
        event->SetCaption(caption);
        event->SetLabelColor(color);
        // The number is the event count after creation: 1 for the first event, and possibly a
        // repeated one after a deletion.
        event->SetCustomValue(idField, storage.EventCount());
        return event;
    }

    SchedulerView* View() const { return scheduler->ActiveView(); }

    // An event drawn in several pieces is gripped by its first. One that is not shown is reported,
    // and the point (0, 0) is returned so that the test can go on.
    QPoint Centre(const SchedulerEvent* event) const
    {
        const QList<QRect> rects = View()->EventRects(event);
        EXPECT_FALSE(rects.isEmpty()) << event->Caption().toStdString();
        return rects.isEmpty() ? QPoint() : rects.first().center();
    }

    // Presses at from, moves in steps to to and releases there, as a hand would.
    void Drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
        // A drag of 120 pixels stops at 30, 60 and 90. The last move goes to the target itself, so
        // rounding of the step cannot shift the end.
        const QPoint step = (to - from) / 4;
        for (int i = 1; i <= 3; ++i)
            QTest::mouseMove(View(), from + step * i);
        QTest::mouseMove(View(), to);
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // The scheduler is declared last and so destroyed first, while the storage it was given still
    // exists.
    SettableClock clock;
    SchedulerStorage storage;
    int idField = -1;
    std::unique_ptr<Scheduler> scheduler;
};
