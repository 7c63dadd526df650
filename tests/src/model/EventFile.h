#pragma once

#include "CalendarFixture.h"
#include "RecordFile.h"
#include "events/Event.h"

namespace morvallin::test
{

// A contact row of the file that serves its own birthday and anniversary events.
class TestEventContact : public IEventContact
{
public:
    int ID = 0;
    QString FullName;
    TDateTime Birthday = NullDate;
    int BirthdayCalendarID = kGregorianCalendarID;
    TDateTime Anniversary = NullDate;
    int AnniversaryCalendarID = kGregorianCalendarID;

    int GetContactID() const override { return ID; }
    QString GetFullName() const override { return FullName; }
    TDateTime GetBirthday() const override { return Birthday; }
    int GetBirthdayCalendarID() const override { return BirthdayCalendarID; }
    TDateTime GetAnniversary() const override { return Anniversary; }
    int GetAnniversaryCalendarID() const override { return AnniversaryCalendarID; }
};

// The record file with its calendars loaded, and series of events to work on.
class EventFileTest : public RecordFileTest
{
protected:
    // A saved series in the calendar from the range start at Start (its time of day) for the given
    // minutes, every week on the weekdays, without end.
    TDomainPtr<TEvent> SavedWeekly(
        TDateTime start, qint64 minutes, TWeekDaySet days, int calendarID = kGregorianCalendarID);
    // The same, counted in the rule's own terms: annual on the same day of the range start's month.
    TDomainPtr<TEvent> SavedAnnual(TDateTime start, qint64 minutes, int calendarID);
    // A saved single event.
    TDomainPtr<TEvent> SavedSingle(TDateTime start, TDateTime end, const QString& content);
    TDomainPtr<TEvent> Reload(const TEvent& event, bool editable = true);
    // A saved contact row with reminders of both days switched on.
    TestEventContact SavedContact(const QString& fullName, TDateTime birthday);

    LoadedCalendars calendars_;
};

} // namespace morvallin::test
