#pragma once

#include "CalendarFixture.h"
#include "Clock.h"
#include "RecordWindowsFixture.h"
#include "SchedulerEvent.h"
#include "events/Event.h"
#include "page/KoCxSchedulerStorage.h"

#include <QStringList>

#include <memory>

namespace morvallin::test
{

// A data file with the program's record types and its calendars loaded, the clock standing at
// Tuesday 10 March 2026 12:00, and events to show.
class CalendarPageFixture : public RecordWindowsFixture
{
protected:
    // A saved series every week on the weekdays from start (its time of day) for the given minutes.
    TDomainPtr<TEvent> SavedWeekly(TDateTime start, qint64 minutes, TWeekDaySet days);
    TDomainPtr<TEvent> SavedSingle(TDateTime start, TDateTime end, const QString& content);
    TDomainPtr<TEvent> Reload(int id) { return TDomainObject::Create<TEvent>(id); }

    // A bridge whose range queries are counted in queries_.
    std::unique_ptr<TKoCxSchedulerStorage> CountingBridge(int heldEvents = TKoCxSchedulerStorage::HeldEvents);
    // The scheduler events of the record, as "yyyy-MM-dd hh:mm caption" sorted by start.
    QStringList ShownOf(const TKoCxSchedulerStorage& bridge, int eventID) const;
    // Whether any (event ID, scheduled time) is held by two scheduler events.
    static bool HasDuplicates(const TKoCxSchedulerStorage& bridge);

    SettableClock clock_ {QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    LoadedCalendars calendars_;
    int queries_ = 0;
};

} // namespace morvallin::test
