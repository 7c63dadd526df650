#pragma once

#include "records/InfoObjectGatewayBase.h"

// The queries that find events: the calendar's range of days, the due reminders, the contacts' events,
// the holiday import's checks. Events in the recycle bin are left out unless said otherwise.
class TEventGateway : public TInfoObjectGateway
{
public:
    // Whether an event outside the recycle bin carries the Holiday label.
    static bool HasHolidayEvents();
    // The events that the days From..To (whole dates, both inclusive) may show: those starting within
    // them or still running at From's start, every series whose range starts before the day after To
    // and does not end before From, and every series with changed occurrences. The caller expands the
    // series.
    static IDataSetSourcePtr FindInDateRange(TQueryKind kind, TDateTime fromDay, TDateTime toDay);
    // The single events of those, with the fields of FieldList only: a page that shows many reads no more
    // of them than it shows.
    static IDataSetSourcePtr FindSinglesInDateRange(
        TQueryKind kind, TDateTime fromDay, TDateTime toDay, const QString& fieldList);
    // The series of those, for a caller that keeps the days each can show and reads them again by ID
    // (FindSeriesOf); or every series.
    static IDataSetSourcePtr FindSeriesInDateRange(TQueryKind kind, TDateTime fromDay, TDateTime toDay);
    static IDataSetSourcePtr FindSeries(TQueryKind kind);
    static IDataSetSourcePtr FindSeriesOf(TQueryKind kind, const QList<int>& eventIDs);
    static IDataSetSourcePtr FindAnniversaryEvent(
        int contactID, int anniversaryType, bool includeDeleted, TQueryKind kind);
    // In memory, without the comment: single events whose next reminder falls due after After and by
    // Until, every reminding series, and every series with changed occurrences.
    static IDataSetSourcePtr FindDueReminders(TDateTime after, TDateTime until);
    // The entries (TReminderQueries::OpenEntries) of the first Count (all for 0) single events outside
    // the recycle bin whose next reminder falls due from From and by Until.
    static IDataSetSourcePtr FindDueReminderEntries(TDateTime from, TDateTime until, int count);
    // In memory: the content, recurrence type and calendar of every event with the label and the
    // frequency, for the holiday import's duplicate check.
    static IDataSetSourcePtr FindHolidays(int labelID, int frequency);
    static bool HasChangedOccurrences(int eventID);
};
