/*
 * Builds the stored events and contacts that the event tests start from. The recurring helpers
 * share NewSeries, add the pattern their type needs and only then save; single events go straight
 * to Save. Reload makes a second object from the ID, which lets a test look at what was stored
 * instead of at the object it edited.
 */
#include "EventFile.h"

#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

namespace morvallin::test
{

namespace
{

// Returns the event unsaved, because the rule still lacks its weekdays or annual pattern; the
// caller sets that and saves.
TDomainPtr<TEvent> NewSeries(TDateTime start, qint64 minutes, quint8 type, int calendarID)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetContent(QStringLiteral("Series"));
    event->SetStartTime(start);
    event->SetEndTime(TDateUtils::AddMinutes(start, minutes));
    TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
    rule.SetRecurrenceType(type);
    rule.SetFrequency(1);
    rule.SetCalendarID(calendarID);
    rule.SetRangeType(rrtNoEnd);
    // The range starts on a whole day; the time of day stays in the event's start time.
    rule.SetRangeStartDate(TDateUtils::DateOf(start));
    return event;
}

} // namespace

TDomainPtr<TEvent> EventFileTest::SavedWeekly(
    TDateTime start, qint64 minutes, TWeekDaySet days, int calendarID)
{
    auto event = NewSeries(start, minutes, rtWeekly, calendarID);
    event->GetRecurrenceInfo().SetWeeklyDays(days);
    event->Save();
    return event;
}

TDomainPtr<TEvent> EventFileTest::SavedAnnual(TDateTime start, qint64 minutes, int calendarID)
{
    auto event = NewSeries(start, minutes, rtAnnually, calendarID);
    event->GetRecurrenceInfo().SetAnnualSubPattern(mspSameDay);
    event->Save();
    return event;
}

TDomainPtr<TEvent> EventFileTest::SavedSingle(TDateTime start, TDateTime end, const QString& content)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetContent(content);
    event->SetStartTime(start);
    event->SetEndTime(end);
    event->Save();
    return event;
}

TDomainPtr<TEvent> EventFileTest::Reload(const TEvent& event, bool editable)
{
    return TDomainObject::Create<TEvent>(event.GetID(), editable);
}

TestEventContact EventFileTest::SavedContact(const QString& fullName, TDateTime birthday)
{
    // Static, so contacts get distinct IDs across all tests of one run, from 501 upwards.
    static int nextID = 500;
    TestEventContact contact;
    contact.ID = ++nextID;
    contact.FullName = fullName;
    contact.Birthday = birthday;
    contact.Anniversary = birthday + 9000;
    // The row is written directly, without a domain object; -1 stands for true in the two reminder
    // flags.
    InsertRow(QStringLiteral("T_Contact"),
        {{QStringLiteral("C_ID"), contact.ID}, {QStringLiteral("C_FullName"), fullName},
            {QStringLiteral("C_BirthdayCalendarID"), kGregorianCalendarID},
            {QStringLiteral("C_AnniversaryCalendarID"), kGregorianCalendarID},
            {QStringLiteral("C_RemindBirthday"), -1}, {QStringLiteral("C_RemindAnniversary"), -1}});
    return contact;
}

} // namespace morvallin::test
