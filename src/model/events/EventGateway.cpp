#include "events/EventGateway.h"

#include "events/EventTaskTypes.h"
#include "events/ReminderQueries.h"
#include "events/StoredTimeSearch.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <algorithm>

namespace
{

const QString kEventTable = QStringLiteral("T_Event");
// Series are found by "C_RecurrencePattern > 0" (a stored pattern is never negative) rather than
// "<> 0", so that each part of a condition can be read through an index starting with the pattern.
// The Holiday label kind.
constexpr int kHolidayLabelType = 11;

TqrConnectionBase& connection()
{
    return TKoDataGateway::GetConnection();
}

QString falseText()
{
    return connection().BoolToSQL(false);
}

// Whether a series can show a day of From..Before (Before excluded): its range starts before Before,
// and it has no end or its last occurrence, which starts on its end date at the latest, still runs at
// From.
QString seriesShowsDays(TDateTime from, TDateTime before)
{
    return Format(QStringLiteral("(C_RecurrenceStartDate < %s) AND ((C_RecurrenceRangeType = %d) OR "
                                 "(C_RecurrenceRangeType IS NULL) OR (C_RecurrenceEndDate IS NULL) OR "
                                 "(C_RecurrenceEndDate + 1 + C_EndTime - C_StartTime > %s))"),
        {connection().DateTimeToSQL(before), int(rrtNoEnd), connection().DateTimeToSQL(from)});
}

// How long before a day a single event that still runs at its start can have begun. Events in the recycle
// bin count too, and a longest event deleted since may leave the reach wider: both only widen the search.
// No single event of a positive span reaches back at all.
int singleEventsReach(TDateTime fromDay)
{
    return TStoredTimeSearch::ReachBefore(
        connection(), kEventTable, Format(QStringLiteral("C_RecurrencePattern = %d"), {0}), fromDay);
}

// The reminding single events whose next reminder falls within the bounds.
QString singlesReminding(const QString& bounds)
{
    return Format(QStringLiteral("((C_RecurrencePattern = %d) AND (C_RemindType <> %d) AND %s)"),
        {0, int(rmtNone), bounds});
}

// The single events starting within the days From..To.
QString singlesStartingWithin(TDateTime fromDay, TDateTime toDay)
{
    return Format(QStringLiteral("(C_RecurrencePattern = %d) AND (C_StartTime >= %s) AND (C_StartTime < %s)"),
        {0, connection().DateTimeToSQL(TStoredTimeSearch::FloorOf(fromDay)),
            connection().DateTimeToSQL(toDay + 1)});
}

// The single events still running at From's start that began before it, within the reach: the start index
// finds them without reading every event that ends later.
QString singlesRunningInto(TDateTime fromDay)
{
    const TDateTime floor = TStoredTimeSearch::FloorOf(fromDay);
    const QString from = connection().DateTimeToSQL(floor);
    const int reach = singleEventsReach(fromDay);
    return Format(QStringLiteral("(C_RecurrencePattern = %d) AND (C_StartTime >= %s) AND (C_StartTime < %s) "
                                 "AND (C_EndTime > %s)"),
        {0, connection().DateTimeToSQL(floor - reach), from, from});
}

// The series that the days From..To may show: every series with changed occurrences too. The pattern
// stands before both kinds, so that the series are read in one pass over the index that starts with it,
// where a pass for each kind looked every series up twice.
QString seriesOfDays(TDateTime fromDay, TDateTime toDay)
{
    return Format(QStringLiteral("((C_RecurrencePattern > %0:d) AND ((C_HasSpecialItem = %1:s) AND %2:s OR "
                                 "(C_HasSpecialItem <> %1:s)))"),
        {0, falseText(), seriesShowsDays(fromDay, toDay + 1)});
}

bool rowExists(const QString& sql)
{
    const IDataSetSourcePtr rows = connection().OpenQuery(sql, TQueryKind::ReadOnly);
    rows->First();
    return !rows->Eof();
}

} // namespace

bool TEventGateway::HasHolidayEvents()
{
    return rowExists(Format(QStringLiteral("SELECT TOP 1 T1.C_ID FROM T_Event T1, T_EventLabel T2 WHERE "
                                           "T1.C_DeletedFlag = %s AND T1.C_LabelID = T2.C_ID AND "
                                           "T2.C_LabelType = %d"),
        {falseText(), kHolidayLabelType}));
}

IDataSetSourcePtr TEventGateway::FindInDateRange(TQueryKind kind, TDateTime fromDay, TDateTime toDay)
{
    const QString condition = Format(QStringLiteral("(C_DeletedFlag = %s) AND (%s OR %s OR %s)"),
        {falseText(), singlesStartingWithin(fromDay, toDay), singlesRunningInto(fromDay),
            seriesOfDays(fromDay, toDay)});
    return OpenWhere(kEventTable, condition, kind, QStringLiteral("*"), QString());
}

IDataSetSourcePtr TEventGateway::FindSinglesInDateRange(
    TQueryKind kind, TDateTime fromDay, TDateTime toDay, const QString& fieldList)
{
    // Two ranges of the start index read one after the other: as one condition, each row found would also
    // be kept in a set against doubles, which the two cannot have.
    const auto part = [&fieldList](const QString& singles) {
        return Format(QStringLiteral("SELECT %s FROM %s WHERE (C_DeletedFlag = %s) AND %s"),
            {fieldList, kEventTable, falseText(), singles});
    };
    return connection().OpenQuery(part(singlesStartingWithin(fromDay, toDay)) + QStringLiteral(" UNION ALL ")
            + part(singlesRunningInto(fromDay)),
        kind);
}

IDataSetSourcePtr TEventGateway::FindSeriesInDateRange(TQueryKind kind, TDateTime fromDay, TDateTime toDay)
{
    const QString condition
        = Format(QStringLiteral("(C_DeletedFlag = %s) AND %s"), {falseText(), seriesOfDays(fromDay, toDay)});
    return OpenWhere(kEventTable, condition, kind, QStringLiteral("*"), QString());
}

IDataSetSourcePtr TEventGateway::FindSeries(TQueryKind kind)
{
    const QString condition
        = Format(QStringLiteral("(C_DeletedFlag = %s) AND (C_RecurrencePattern > %d)"), {falseText(), 0});
    return OpenWhere(kEventTable, condition, kind, QStringLiteral("*"), QString());
}

IDataSetSourcePtr TEventGateway::FindSeriesOf(TQueryKind kind, const QList<int>& eventIDs)
{
    const QString condition
        = Format(QStringLiteral("(C_DeletedFlag = %s) AND (C_RecurrencePattern > %d) AND (C_ID IN (%s))"),
            {falseText(), 0, TStrUtils::JoinIntegers(eventIDs, QStringLiteral(","))});
    return OpenWhere(kEventTable, condition, kind, QStringLiteral("*"), QString());
}

IDataSetSourcePtr TEventGateway::FindAnniversaryEvent(
    int contactID, int anniversaryType, bool includeDeleted, TQueryKind kind)
{
    const QString condition = includeDeleted
        ? Format(QStringLiteral("C_AnniversaryContactID = %d AND C_AnniversaryType = %d"),
            {contactID, anniversaryType})
        : Format(
            QStringLiteral("C_DeletedFlag = %s AND C_AnniversaryContactID = %d AND C_AnniversaryType = %d"),
            {falseText(), contactID, anniversaryType});
    return OpenWhere(kEventTable, condition, kind, QStringLiteral("*"), QString());
}

IDataSetSourcePtr TEventGateway::FindDueReminders(TDateTime after, TDateTime until)
{
    const QString condition
        = Format(QStringLiteral(
                     "(C_DeletedFlag = %1:s) AND (%3:s OR (C_RecurrencePattern > %0:d) AND (C_HasSpecialItem "
                     "= %1:s) AND (C_RemindType <> %2:d) OR (C_RecurrencePattern > %0:d) AND "
                     "(C_HasSpecialItem <> %1:s) )"),
            {0, falseText(), int(rmtNone), singlesReminding(TReminderQueries::DueAfter(after, until))});
    const QString fields = connection().GetFieldNames(kEventTable, TFieldNamesKind::AllButBlobs);
    return OpenWhere(kEventTable, condition, TQueryKind::Disconnected, fields, QString());
}

IDataSetSourcePtr TEventGateway::FindDueReminderEntries(TDateTime from, TDateTime until, int count)
{
    return TReminderQueries::OpenEntries(kEventTable,
        Format(QStringLiteral("(C_DeletedFlag = %s) AND %s"),
            {falseText(), singlesReminding(TReminderQueries::DueFrom(from, until))}),
        count);
}

IDataSetSourcePtr TEventGateway::FindHolidays(int labelID, int frequency)
{
    const QString condition
        = Format(QStringLiteral("C_DeletedFlag = %s AND C_LabelID = %d AND C_RecurrenceFrequency = %d"),
            {falseText(), labelID, frequency});
    return OpenWhere(kEventTable, condition, TQueryKind::ReadOnly,
        QStringLiteral("C_Content, C_RecurrencePattern, C_CalendarID"), QString());
}

bool TEventGateway::HasChangedOccurrences(int eventID)
{
    return rowExists(
        Format(QStringLiteral("SELECT TOP 1 C_ID FROM T_EventItem WHERE C_EventID = %d"), {eventID}));
}
