#include "today/DateRangeEventViewDataSet.h"

#include "events/Event.h"
#include "events/EventGateway.h"
#include "events/EventItem.h"
#include "events/EventTaskUtils.h"
#include "qrUtils.h"

#include <QScopeGuard>
#include <QSet>

#include <utility>

namespace
{

const QString kTodayEventSort = QStringLiteral(" ORDER BY C_StartTime");

// Puts the current row of the series at one occurrence: its changed values, else its times. The changed
// occurrences are looked for where the times, if given, hold one.
void ApplyTodayOccurrence(
    TEvent& series, TDateTime scheduled, qint64 minutes, const TChangedOccurrenceTimes* changedTimes)
{
    const TEventItem* changed = TChangedOccurrenceTimes::Find(changedTimes, series, scheduled);
    const THeldFieldChangeHandlers held(series);
    if (changed != nullptr) {
        TEventTaskUtils::CopyEventInfo(*changed, series);
        return;
    }
    series.SetStartTime(scheduled);
    series.SetEndTime(TDateUtils::AddMinutes(scheduled, minutes));
}

// Whether times starting within [rangeStart, rangeEnd), or before it and still running at its start.
bool TimesTouchRange(TDateTime start, TDateTime end, TDateTime rangeStart, TDateTime rangeEnd)
{
    if (TDateUtils::CompareDateTime(start, rangeStart) >= 0)
        return TDateUtils::CompareDateTime(start, rangeEnd) < 0;
    return TDateUtils::CompareDateTime(end, rangeStart) > 0;
}

// Rows are dated and added in memory only: nothing goes to the file.
auto QuietPostsWhile(TLiveDomainDataSet& dataSet)
{
    dataSet.EnableEvent(TLiveDomainDataSet::TEvent::BeforePost, false);
    dataSet.EnableEvent(TLiveDomainDataSet::TEvent::AfterPost, false);
    return qScopeGuard([&dataSet] {
        dataSet.EnableEvent(TLiveDomainDataSet::TEvent::AfterPost, true);
        dataSet.EnableEvent(TLiveDomainDataSet::TEvent::BeforePost, true);
    });
}

} // namespace

std::unique_ptr<TDateRangeEventViewDataSet> TDateRangeEventViewDataSet::Open(
    TDateTime firstDay, TDateTime lastDay)
{
    auto dataSet = std::make_unique<TDateRangeEventViewDataSet>(
        TEventGateway::FindInDateRange(TQueryKind::Disconnected, firstDay, lastDay), firstDay, lastDay);
    dataSet->Opened(false);
    return dataSet;
}

TDateRangeEventViewDataSet::TDateRangeEventViewDataSet(
    IDataSetSourcePtr source, TDateTime firstDay, TDateTime lastDay)
    : TEventViewDataSet(std::move(source), ::TEvent::ClassType(), kTodayEventSort,
        [this](TInfoObject& record) { return TouchesRange(record); })
    , rangeStart_(TDateUtils::DateOf(firstDay))
    , rangeEnd_(TDateUtils::DateOf(lastDay) + 1)
{
}

QList<TDateTime> TDateRangeEventViewDataSet::OccurrencesInRange(
    ::TEvent& series, TDateTime rangeStart, TDateTime rangeEnd)
{
    QList<TDateTime> occurrences;
    TDateTime occurrence = series.GetCurrentOrNextOccurrence(rangeStart);
    while (!TDateUtils::IsNullDate(occurrence) && TDateUtils::CompareDateTime(occurrence, rangeEnd) < 0) {
        occurrences.append(occurrence);
        const TDateTime next = series.GetNextOccurrenceAfter(occurrence);
        // A rule that does not move on would never end the walk.
        if (!TDateUtils::IsNullDate(next) && TDateUtils::CompareDateTime(next, occurrence) <= 0)
            break;
        occurrence = next;
    }
    return occurrences;
}

TDateTime TDateRangeEventViewDataSet::ScheduledOccurrenceOf(::TEvent& series, TDateTime rowStart) const
{
    for (const TDateTime scheduled : OccurrencesInRange(series, rangeStart_, rangeEnd_)) {
        const TEventItem* changed
            = series.GetHasSpecialItem() ? series.FindChangedOccurrence(scheduled) : nullptr;
        const TDateTime start = changed != nullptr ? changed->GetStartTime() : scheduled;
        if (TDateUtils::SameDateTime(start, rowStart))
            return scheduled;
    }
    return NullDate;
}

const TChangedOccurrenceTimes* TDateRangeEventViewDataSet::ExpandingChangedTimes() const
{
    return expandingChanged_ ? &*expandingChanged_ : nullptr;
}

::TEvent& TDateRangeEventViewDataSet::CurrentRowEvent() const
{
    return dynamic_cast<::TEvent&>(GetCurrentObject());
}

bool TDateRangeEventViewDataSet::TouchesRange(TInfoObject& record) const
{
    auto& event = dynamic_cast<::TEvent&>(record);
    if (event.IsRecurring())
        return !OccurrencesInRange(event, rangeStart_, rangeEnd_).isEmpty();
    return TimesTouchRange(event.GetStartTime(), event.GetEndTime(), rangeStart_, rangeEnd_);
}

void TDateRangeEventViewDataSet::AfterCreate()
{
    TDataSet& rows = DataSet();
    {
        const auto quiet = QuietPostsWhile(*this);
        const TDisabledControls disabled(rows);
        // The rows read now are expanded with the file's changed occurrences, read once for them all.
        expandingChanged_ = TChangedOccurrenceTimes::Read(rangeStart_);
        const auto forget = qScopeGuard([this] { expandingChanged_.reset(); });
        for (rows.First(); !rows.Eof(); rows.Next())
            ExpandCurrentRow();
    }
    AppendPendingRows();
    rows.SetOnFilterRecord([this](TDataSet& row, bool& accept) {
        const TField* start = row.FieldByName(QStringLiteral("C_StartTime"));
        const TField* end = row.FieldByName(QStringLiteral("C_EndTime"));
        // Without an end a row shows only from its start on.
        accept = !start->IsNull()
            && TimesTouchRange(start->AsDateTime(), end->IsNull() ? start->AsDateTime() : end->AsDateTime(),
                rangeStart_, rangeEnd_);
    });
    rows.SetFiltered(true);
    rows.First();
}

void TDateRangeEventViewDataSet::RowCopied()
{
    ExpandCurrentRow();
}

void TDateRangeEventViewDataSet::AfterAppendRow()
{
    AppendPendingRows();
    TEventViewDataSet::AfterAppendRow();
}

void TDateRangeEventViewDataSet::ExpandCurrentRow()
{
    ::TEvent& series = CurrentRowEvent();
    // The occurrence lists and the rule's pattern belong to the row just read.
    series.RowValuesReplaced();
    if (!series.IsRecurring())
        return;
    const QList<TDateTime> occurrences = OccurrencesInRange(series, rangeStart_, rangeEnd_);
    // A series without an occurrence in the range keeps its first start, which the filter hides.
    if (occurrences.isEmpty())
        return;
    const qint64 minutes = TEventTaskUtils::GetDurationMinutes(series);
    for (qsizetype i = 1; i < occurrences.size(); ++i)
        pending_.append(OccurrenceRowValues(series, occurrences.at(i), minutes));
    TDataSet& rows = DataSet();
    rows.Edit();
    try {
        ApplyTodayOccurrence(series, occurrences.first(), minutes, ExpandingChangedTimes());
    } catch (...) {
        rows.Cancel();
        throw;
    }
    rows.Post();
}

TDateRangeEventViewDataSet::TRowValues TDateRangeEventViewDataSet::OccurrenceRowValues(
    ::TEvent& series, TDateTime scheduled, qint64 minutes)
{
    TDataSet& rows = DataSet();
    rows.Edit();
    const auto cancel = qScopeGuard([&rows] { rows.Cancel(); });
    ApplyTodayOccurrence(series, scheduled, minutes, ExpandingChangedTimes());
    TRowValues values;
    values.reserve(rows.FieldCount());
    for (int i = 0; i < rows.FieldCount(); ++i)
        values.append(rows.Fields()[i]->Value());
    return values;
}

void TDateRangeEventViewDataSet::AppendPendingRows()
{
    if (pending_.isEmpty())
        return;
    const QList<TRowValues> added = std::exchange(pending_, {});
    TDataSet& rows = DataSet();
    const auto quiet = QuietPostsWhile(*this);
    const TDisabledControls disabled(rows);
    // The values are final: a rule field set after the start would move the start again.
    const THeldFieldChangeHandlers held(CurrentRowEvent());
    for (const TRowValues& values : added) {
        rows.Append();
        for (int i = 0; i < rows.FieldCount(); ++i)
            rows.Fields()[i]->SetValue(values.at(i));
        rows.Post();
    }
}

void TDateRangeEventViewDataSet::RemoveEventRows(int id)
{
    RemoveEventRows(QList<int> {id});
}

void TDateRangeEventViewDataSet::RemoveEventRows(const QList<int>& ids)
{
    ApplyOrCancelChanges();
    TDataSet& rows = DataSet();
    const TDisabledControls disabled(rows);
    const bool filtered = rows.Filtered();
    rows.SetFiltered(false);
    const auto restore = qScopeGuard([&rows, filtered] { rows.SetFiltered(filtered); });
    // Each look for a key reads every row: with many keys, only those the rows hold are looked for.
    QSet<int> held;
    if (ids.size() > 1) {
        for (rows.First(); !rows.Eof(); rows.Next())
            held.insert(GetCurrentObject().GetID());
    }
    for (const int id : ids) {
        if (ids.size() > 1 && !held.contains(id))
            continue;
        while (LocateByID(id))
            RemoveCurrentRow();
    }
}

void TDateRangeEventViewDataSet::ObjectUpdated(TDomainObject& object)
{
    if (&object.GetDomainClass() != &DomainClass()) {
        TEventViewDataSet::ObjectUpdated(object);
        return;
    }
    // A series has a row per occurrence: all of them go, and the event comes back as it is now.
    RemoveEventRows(object.GetID());
    TEventViewDataSet::ObjectInserted(object);
}

void TDateRangeEventViewDataSet::ObjectsUpdated(
    const TDomainClass& domainClass, const TUpdatedRecords& records)
{
    if (&domainClass != &DomainClass()) {
        TEventViewDataSet::ObjectsUpdated(domainClass, records);
        return;
    }
    HoldingListChanges([this, &records] {
        RemoveEventRows(records.IDs());
        records.ForEach([this](TDomainObject& record) { TEventViewDataSet::ObjectInserted(record); });
    });
}

void TDateRangeEventViewDataSet::ObjectDeleted(TDomainObject& object)
{
    if (&object.GetDomainClass() != &DomainClass()) {
        TEventViewDataSet::ObjectDeleted(object);
        return;
    }
    RemoveEventRows(object.GetID());
}

void TDateRangeEventViewDataSet::DeletedFlagChanged(
    const TDomainClass& domainClass, const QList<int>& ids, bool deleted)
{
    if (&domainClass != &DomainClass() || !deleted)
        return;
    for (const int id : ids)
        RemoveEventRows(id);
}

void TDateRangeEventViewDataSet::ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids)
{
    if (&domainClass != &DomainClass())
        return;
    for (const int id : ids)
        RemoveEventRows(id);
}
