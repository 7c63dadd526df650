#pragma once

#include "CalendarFixture.h"
#include "Clock.h"
#include "RecordFile.h"
#include "events/Task.h"

namespace morvallin::test
{

// A new data file with the real task class and its mapper, the calendars loaded and the clock
// standing at 2024-05-20 15:12.
class TaskTest : public RecordFileTest
{
protected:
    void SetUp() override;

    // A new task with the subject given, not yet saved.
    TDomainPtr<TTask> NewTaskObject(const QString& content);
    // The task as stored now, read-only.
    TDomainPtr<TTask> Reload(int id);
    // A saved task under the parent given (the null integer for none).
    int SaveTask(const QString& content, int parentID);

    LoadedCalendars calendars_;
    SettableClock clock_ {QDateTime(QDate(2024, 5, 20), QTime(15, 12))};
};

} // namespace morvallin::test
