/*
 * Keeps the reminders of events and tasks in memory and tells the reminder windows when an entry
 * appears, changes or goes. Start prepares and filters the loaded rows, then subscribes to change
 * notifications; from there saves arrive through the Object... methods and passing time through
 * Scan. Both paths end in Announce or AnnounceRemove, which keep shownIDs_ in step with the
 * windows. The event set also turns each series' row into a single occurrence and remembers the
 * series' own values in prepared_, so that the row can later move on. Comparisons rely on the null
 * date sorting after every real moment.
 */
#include "reminders/RemindDataSets.h"

#include "events/Event.h"
#include "events/EventGateway.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"
#include "events/TaskGateway.h"
#include "qrDB.h"

#include <QScopeGuard>

#include <algorithm>

namespace
{

bool IsNull(TDateTime moment)
{
    return TDateUtils::IsNullDate(moment);
}

// A single record reminds within the horizon only when its next reminder is set and reached by then.
bool RemindsByHorizon(const TEventTaskBase& record, TDateTime horizon)
{
    const TDateTime next = record.GetNextRemindTime();
    return record.GetRemindType() != rmtNone && !IsNull(next) && next <= horizon;
}

} // namespace

TRemindEventTaskDataSetBase::TRemindEventTaskDataSetBase(
    IRemindSetOwner& owner, TRemindKind kind, const TQueries& queries, const TDomainClass& domainClass)
    : TRemindEventTaskDataSetBase(owner, kind, queries, domainClass, owner.GetNow() - owner.GetDueOffset())
{
}

// One due line for both queries: every record is held or read as an entry, never both.
TRemindEventTaskDataSetBase::TRemindEventTaskDataSetBase(IRemindSetOwner& owner, TRemindKind kind,
    const TQueries& queries, const TDomainClass& domainClass, TDateTime dueLine)
    : TDomainDataSet(queries.Held(dueLine, owner.GetHorizon()), domainClass)
    , owner_(owner)
    , kind_(kind)
    , currentRecord_(CurrentAs<TEventTaskBase>())
    , dueAtLoad_(kind, queries.DueAtLoad, dueLine)
{
}

TRemindEventTaskDataSetBase::~TRemindEventTaskDataSetBase()
{
    // The notification manager was given this object as observer, so the registrations are
    // withdrawn before it is gone.
    Observe(false);
}

// Runs from the constructors of the derived sets because it calls PrepareRow, IsRemindable and
// RowRemoved, which are virtual: during the base constructor the overrides would not be reached.
// Each row is prepared before it is judged, and observing starts last, so that no notification
// meets a half-prepared set.
void TRemindEventTaskDataSetBase::Start()
{
    const TDateTime moment = owner_.GetLoadMoment();
    First();
    while (!Eof()) {
        PrepareRow(moment);
        if (IsRemindable(Current())) {
            Next();
        } else {
            // What PrepareRow may just have stored for the record is forgotten with it. The loop
            // counts on Delete leaving the cursor on the following row, hence no Next in this
            // branch.
            RowRemoved(Current().GetID());
            Delete();
        }
    }
    Observe(true);
}

// Registers or withdraws all six observers together. The flag makes a repeated call harmless, so
// each registration is matched by one withdrawal.
void TRemindEventTaskDataSetBase::Observe(bool active)
{
    if (observing_ == active)
        return;
    observing_ = active;
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    if (!notifications)
        return;
    const TDomainClass& domainClass = DomainClass();
    notifications->RegisterInsertObserver(this, domainClass, active);
    notifications->RegisterUpdateObserver(this, domainClass, active);
    notifications->RegisterDeleteObserver(this, domainClass, active);
    notifications->RegisterDeletedFlagObserver(this, domainClass, active);
    notifications->RegisterObjectsDeletedObserver(this, domainClass, active);
    notifications->RegisterUpdatesObserver(this, domainClass, active);
}

TDateTime TRemindEventTaskDataSetBase::NextRemindTime() const
{
    return currentRecord_.GetNextRemindTime();
}

// The due line is now minus the offset, both counted in days: with now at 100.5 and an offset of
// 0.25, a reminder at 100.25 or earlier is due. A row without a next reminder holds the null date
// and so is not due.
bool TRemindEventTaskDataSetBase::IsDue() const
{
    return TDateUtils::CompareDateTime(NextRemindTime(), Now() - owner_.GetDueOffset()) <= 0;
}

TReminderItemData TRemindEventTaskDataSetBase::CurrentItem() const
{
    const TEventTaskBase& record = currentRecord_;
    TReminderItemData item;
    item.Kind = kind_;
    item.ID = record.GetID();
    item.Subject = record.GetContent();
    item.Location = record.GetPlace();
    item.StartTime = record.GetStartTime();
    item.EndTime = record.GetEndTime();
    item.DueTime
        = ReminderDueTime(kind_, record.GetRemindType(), item.StartTime, item.EndTime, NextRemindTime());
    item.SoundFile = record.GetRemindSoundFile();
    item.OccurrenceKey = GetOccurrenceKey();
    return item;
}

// Adding an entry and noting its ID belong together: shownIDs_ decides later whether a change
// becomes an add, an update or a removal, and whether a scan skips the row.
void TRemindEventTaskDataSetBase::Announce(const TReminderItemData& item)
{
    owner_.ForEachWindow([&item](IReminderWindow& window) { window.AddItem(item); });
    shownIDs_.insert(item.ID);
}

void TRemindEventTaskDataSetBase::AnnounceAdd()
{
    Announce(CurrentItem());
}

void TRemindEventTaskDataSetBase::AnnounceUpdate()
{
    const TReminderItemData item = CurrentItem();
    owner_.ForEachWindow([&item](IReminderWindow& window) { window.UpdateItem(item); });
}

void TRemindEventTaskDataSetBase::AnnounceRemove()
{
    AnnounceRemove(Current().GetID(), GetOccurrenceKey());
}

// Takes the ID and key as values so that it also serves entries that have no row to read them
// from.
void TRemindEventTaskDataSetBase::AnnounceRemove(int id, int occurrenceKey)
{
    owner_.ForEachWindow(
        [this, id, occurrenceKey](IReminderWindow& window) { window.RemoveItem(kind_, id, occurrenceKey); });
    shownIDs_.remove(id);
}

// Compares what should be shown with what is shown. A due row is updated or added; a row no longer
// due, for instance after its reminder was moved to tomorrow, is taken back if shown; otherwise
// nothing happens and a later scan brings it up.
void TRemindEventTaskDataSetBase::AnnounceRow(bool shown)
{
    if (IsDue()) {
        if (shown)
            AnnounceUpdate();
        else
            AnnounceAdd();
    } else if (shown) {
        AnnounceRemove();
    }
}

void TRemindEventTaskDataSetBase::AnnounceReadDue()
{
    for (const TReminderItemData& item : readDue_) {
        // Read twice, the record is shown once.
        if (!changedWhileReading_.contains(item.ID) && !IsShownID(item.ID))
            Announce(item);
    }
    readDue_.clear();
    // A record changed before its part was read stays changed for the parts to come.
    if (dueAtLoad_.AllRead()) {
        // Swapping with an empty vector gives the memory back, which clear alone would not do.
        // After a large load the buffer is not needed again.
        std::vector<TReminderItemData>().swap(readDue_);
        changedWhileReading_ = {};
    }
}

// Once all parts are read and announced, no stale entry can follow a change, so IDs are collected
// only until then.
void TRemindEventTaskDataSetBase::NoteChange(int id)
{
    if (!dueAtLoad_.AllRead() || !readDue_.empty())
        changedWhileReading_.insert(id);
}

void TRemindEventTaskDataSetBase::Scan()
{
    AnnounceReadDue();
    if (!dueAtLoad_.AllRead())
        return;
    const TDateTime dueBy = owner_.GetNow() - owner_.GetDueOffset();
    // No row can have come due or need catching up yet, so the walk over the rows is saved. Any
    // insert, update or removal of a row sets quietBefore_ back and forces the next scan to look.
    if (TMathUtils::LessThan(dueBy, quietBefore_))
        return;
    // Collects the earliest moment at which a row not shown needs attention. With one row
    // reminding at 10:00 and another to be caught up at 9:30, it ends at 9:30, and scans whose due
    // line lies before that return at once. With no such row it stays at the null date, later than
    // any due line.
    TDateTime quiet = NullDate;
    for (First(); !Eof(); Next()) {
        if (IsShownID(Current().GetID()))
            continue;
        // Must come before the reminder is read: catching up may move a series' row to another
        // occurrence and so change its next reminder.
        CatchUp(dueBy);
        const TDateTime next = NextRemindTime();
        if (next <= dueBy)
            AnnounceAdd();
        else
            quiet = std::min({quiet, next, GetCatchUpMoment()});
    }
    quietBefore_ = quiet;
}

// The handlers stay held until after Post, so the change is posted as it was written, without
// field handlers reacting to each value. Code that calls RestoreSeriesValues or PrepareSeries goes
// through here, since both work on the edit buffer.
void TRemindEventTaskDataSetBase::EditCurrentRow(const std::function<void()>& change)
{
    THeldFieldChangeHandlers held(Current());
    Edit();
    change();
    Post();
}

// A new record that does not remind has neither row nor entry, so there is nothing to take back.
void TRemindEventTaskDataSetBase::ObjectInserted(TDomainObject& object)
{
    QR_ASSERT(&object.GetDomainClass() == &DomainClass());
    if (IsRemindable(object))
        InsertRow(object);
}

void TRemindEventTaskDataSetBase::ObjectUpdated(TDomainObject& object)
{
    QR_ASSERT(&object.GetDomainClass() == &DomainClass());
    TakeUpdate(object, LocateByID(object.GetID()));
}

// Four cases follow from whether the record still reminds and whether it has a row. The last one
// covers a record known only by its ID: a task read as due at the load and then completed has no
// row, yet its entry must go.
void TRemindEventTaskDataSetBase::TakeUpdate(TDomainObject& object, bool located)
{
    NoteChange(object.GetID());
    const bool remindable = IsRemindable(object);
    if (remindable && located)
        UpdateRow(object);
    else if (remindable)
        InsertRow(object);
    else if (located)
        RemoveRow();
    else
        RemoveEntry(object.GetID());
}

void TRemindEventTaskDataSetBase::ObjectsUpdated(
    const TDomainClass& domainClass, const TUpdatedRecords& records)
{
    QR_ASSERT(&domainClass == &DomainClass());
    owner_.ForEachWindow([](IReminderWindow& window) { window.BeginUpdate(); });
    const auto endBatch
        = qScopeGuard([this] { owner_.ForEachWindow([](IReminderWindow& window) { window.EndUpdate(); }); });
    // The clock read once, and the rows looked for only where the set holds one: many records come here.
    batchNow_ = owner_.GetNow();
    // The guards run in reverse order, also when an exception leaves the method: first Now()
    // returns to the owner's clock, then the windows end their batch.
    const auto endMoment = qScopeGuard([this] { batchNow_ = NullDate; });
    // The IDs are gathered in one pass, so that LocateByID runs only for records that have a row
    // instead of searching in vain for each of the others.
    QSet<int> held;
    for (First(); !Eof(); Next())
        held.insert(Current().GetID());
    records.ForEach([this, &held](TDomainObject& record) {
        QR_ASSERT(&record.GetDomainClass() == &DomainClass());
        TakeUpdate(record, held.contains(record.GetID()) && LocateByID(record.GetID()));
    });
}

TDateTime TRemindEventTaskDataSetBase::Now() const
{
    return TDateUtils::IsNullDate(batchNow_) ? owner_.GetNow() : batchNow_;
}

void TRemindEventTaskDataSetBase::ObjectDeleted(TDomainObject& object)
{
    QR_ASSERT(&object.GetDomainClass() == &DomainClass());
    NoteChange(object.GetID());
    if (LocateByID(object.GetID()))
        RemoveRow();
    else
        RemoveEntry(object.GetID());
}

void TRemindEventTaskDataSetBase::DeletedFlagChanged(
    const TDomainClass& domainClass, const QList<int>& ids, bool deleted)
{
    if (!deleted) {
        // Restored records come back as they are stored now.
        for (const int id : ids) {
            const TDomainPtr<> restored = domainClass.Create(id, false);
            ObjectUpdated(*restored);
        }
        return;
    }
    ObjectsDeleted(domainClass, ids);
}

void TRemindEventTaskDataSetBase::ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids)
{
    QR_ASSERT(&domainClass == &DomainClass());
    for (const int id : ids) {
        NoteChange(id);
        if (LocateByID(id))
            RemoveRow();
        else
            RemoveEntry(id);
    }
}

// Also reached by an update of a record that had no row, such as one shown from its load entry.
// Its entry is then updated or removed rather than added a second time.
void TRemindEventTaskDataSetBase::InsertRow(TDomainObject& object)
{
    quietBefore_ = kNotQuiet;
    // An entry due at the load is shown without a row.
    const bool shown = IsShownID(object.GetID());
    {
        // The inner block ends the hold on the handlers before PrepareRow, which may edit the row
        // again under a hold of its own.
        THeldFieldChangeHandlers held(Current());
        DataSet().Append();
        TDataSetUtils::CopyFieldValues(object.DataSet(), DataSet());
        Post();
    }
    PrepareRow(Now());
    AnnounceRow(shown);
}

// Copies the saved values over the whole row, which for a series replaces the occurrence shown
// there by the series' own values. PrepareRow depends on that, as it takes what it finds in the
// row for the stored record.
void TRemindEventTaskDataSetBase::UpdateRow(TDomainObject& object)
{
    quietBefore_ = kNotQuiet;
    const bool shown = IsShownID(object.GetID());
    {
        THeldFieldChangeHandlers held(Current());
        Edit();
        TDataSetUtils::CopyFieldValues(object.DataSet(), DataSet());
        Post();
        Current().RowValuesReplaced();
    }
    PrepareRow(Now());
    AnnounceRow(shown);
}

// Entries without a row come from single records, so they are removed with the null key.
void TRemindEventTaskDataSetBase::RemoveEntry(int id)
{
    if (IsShownID(id))
        AnnounceRemove(id, NullInteger);
}

void TRemindEventTaskDataSetBase::RemoveRow()
{
    quietBefore_ = kNotQuiet;
    const int id = Current().GetID();
    // The entry is announced as removed while the row and its prepared occurrence still exist,
    // because the occurrence key is looked up through both. Only then are they dropped.
    if (IsShownID(id))
        AnnounceRemove();
    RowRemoved(id);
    Delete();
}

// ---- events

TRemindEventDataSet::TRemindEventDataSet(IRemindSetOwner& owner)
    : TRemindEventTaskDataSetBase(owner, TRemindKind::Event,
        {&TEventGateway::FindDueReminders, &TEventGateway::FindDueReminderEntries}, TEvent::ClassType())
    , currentEvent_(CurrentAs<TEvent>())
{
    // Has to run before Start: it asks the rows for their occurrences while they still hold the
    // series' stored values.
    startChanged_ = TChangedOccurrenceRows::ReadOfEvents(SeriesStartingAtChangedOccurrences());
    Start();
    // Later rows come from saves and passing time: each series reads its own.
    startChanged_.reset();
}

// Finds the series for which PrepareSeries, called with the same load moment, will land on a
// changed occurrence. The cheap checks come first, so that the occurrence is computed only for
// recurring events that have changed occurrences.
QList<int> TRemindEventDataSet::SeriesStartingAtChangedOccurrences()
{
    // The times of the changed occurrences are few columns: a series' values are read only where needed.
    const TDateTime moment = Owner().GetLoadMoment();
    const TChangedOccurrenceTimes changed = TChangedOccurrenceTimes::Read(TDateUtils::DateOf(moment));
    QList<int> ids;
    for (First(); !Eof(); Next()) {
        const TEvent& series = currentEvent_;
        if (series.IsRecurring() && series.GetHasSpecialItem()
            && changed.Contains(series.GetID(), series.GetCurrentOrNextOccurrence(moment)))
            ids.append(series.GetID());
    }
    return ids;
}

// A series is kept whatever its next reminder, as its row moves on to later occurrences. One
// without a reminder of its own stays too if it has changed occurrences, since their values are
// applied to the row and may bring a reminder. Only single events are measured against the
// horizon.
bool TRemindEventDataSet::IsRemindable(TDomainObject& object) const
{
    const auto& event = dynamic_cast<const TEvent&>(object);
    if (event.GetDeletedFlag())
        return false;
    if (event.IsRecurring())
        return event.GetRemindType() != rmtNone || event.GetHasSpecialItem();
    return RemindsByHorizon(event, Owner().GetHorizon());
}

// Also run after a save that may have turned a series into a single event. Its prepared occurrence
// is then removed, or a later scan would put the old series' values back into the row.
void TRemindEventDataSet::PrepareRow(TDateTime moment)
{
    if (currentEvent_.IsRecurring()) {
        EditCurrentRow([this, moment] { PrepareSeries(moment, nullptr); });
        return;
    }
    // A single event is judged as it is stored.
    prepared_.remove(Current().GetID());
}

TDateTime TRemindEventDataSet::GetCatchUpMoment() const
{
    const auto found = prepared_.constFind(Current().GetID());
    return found == prepared_.cend() ? NullDate : found->Until;
}

// Does nothing until the moment reaches Until. Then the series' values go back into the row and
// the occurrence is chosen afresh, with the passed one handed on in case its reminder is still
// owed.
void TRemindEventDataSet::CatchUp(TDateTime moment)
{
    const auto found = prepared_.constFind(Current().GetID());
    if (found == prepared_.cend() || TDateUtils::CompareDateTime(moment, found->Until) < 0)
        return;
    // A copy, because PrepareSeries removes the entry from prepared_ while it still needs the
    // passed occurrence.
    const TPreparedOccurrence passed = *found;
    EditCurrentRow([this, moment, &passed] {
        // The row's remind time goes on: it was the stored one or the passed occurrence's own.
        RestoreSeriesValues(passed.SeriesValues, currentEvent_.GetNextRemindTime());
        PrepareSeries(moment, &passed);
    });
}

void TRemindEventDataSet::PrepareSeries(TDateTime moment, const TPreparedOccurrence* passed)
{
    auto& event = currentEvent_;
    const int id = event.GetID();
    prepared_.remove(id);
    if (!event.IsRecurring())
        return;
    TPreparedOccurrence prepared;
    // The row is being edited: its edit buffer holds the series' values, one per field.
    prepared.SeriesValues = DataSet().EditedValues();
    // Remind time and duration are read before ShowOccurrence writes over the row, while they are
    // still those of the series.
    const TDateTime remindTime = event.GetNextRemindTime();
    const qint64 duration = TEventTaskUtils::GetDurationMinutes(event);
    // ownChanged is declared outside the expression to keep the rows alive as long as the
    // reference to them is used. During the first preparation the shared startChanged_ saves a
    // query for each series.
    std::optional<TChangedOccurrenceRows> ownChanged;
    const TChangedOccurrenceRows& changed
        = startChanged_ ? *startChanged_ : ownChanged.emplace(TChangedOccurrenceRows::ReadOf(event));
    ShowOccurrence(event.GetCurrentOrNextOccurrence(moment), duration, changed, prepared);
    if (passed) {
        const TDateTime owed = FindOwedOccurrence(*passed, remindTime, duration, changed, prepared);
        if (!IsNull(owed)) {
            // The search has left the row on whichever occurrence it tried last, so the series'
            // values are put back before the owed occurrence is shown.
            RestoreSeriesValues(prepared.SeriesValues, remindTime);
            ShowOccurrence(owed, duration, changed, prepared);
        }
    }
    if (IsNull(prepared.Scheduled)) {
        // Nothing is left to remind of.
        event.SetNextRemindTime(NullDate);
        // Until is still the null date here, so no scan catches this row up again. The entry stays
        // so that the set knows the series' values.
        prepared_.emplace(id, std::move(prepared));
        return;
    }
    // A reminder left from an earlier occurrence goes; a snooze pointing later than this occurrence's own
    // reminder stays.
    const TDateTime next = event.GetNextRemindTime();
    const TRemindType remindType = event.GetRemindType();
    // For a daily 9:00 event with a reminder at 8:45, Monday's 8:45 lies before Tuesday's own
    // reminder and is cleared, while a snooze to Tuesday 9:30 is later and stays. Reminders of
    // other types are not tied to start or end and are left alone.
    if (!IsNull(next) && (remindType == rmtBeforeStart || remindType == rmtBeforeEnd)
        && TDateUtils::CompareDateTime(next, prepared.OwnRemindTime) < 0)
        event.SetNextRemindTime(NullDate);
    event.SetNextRemindTime(event.ComputeNextRemindTime());
    // A pending reminder, a snooze after the end included, keeps the row on its occurrence.
    prepared.Until = TDateUtils::AddMinutes(prepared.Scheduled, duration);
    // Until becomes the latest of scheduled end, shown end and next reminder. A 60-minute event at
    // 9:00 snoozed to 11:00 gives 11:00 rather than 10:00, so the row does not move on before the
    // snooze has come due.
    for (const TDateTime later : {event.GetEndTime(), event.GetNextRemindTime()}) {
        if (!IsNull(later) && TDateUtils::CompareDateTime(later, prepared.Until) > 0)
            prepared.Until = later;
    }
    prepared_.emplace(id, std::move(prepared));
}

void TRemindEventDataSet::ShowOccurrence(TDateTime scheduled, qint64 durationMinutes,
    const TChangedOccurrenceRows& changed, TPreparedOccurrence& prepared)
{
    auto& event = currentEvent_;
    prepared.Scheduled = scheduled;
    prepared.Key = NullInteger;
    event.SetStartTime(scheduled);
    event.SetEndTime(IsNull(scheduled) ? NullDate : TDateUtils::AddMinutes(scheduled, durationMinutes));
    // Looked up by the scheduled start, not the shown one: a changed occurrence may have been
    // moved, and ApplyTo may then replace the start just set.
    if (const TChangedOccurrenceRows::TOccurrence* occurrence = changed.Find(event.GetID(), scheduled)) {
        occurrence->ApplyTo(event);
        prepared.Key = occurrence->ID;
    }
    prepared.OwnRemindTime = IsNull(scheduled) ? NullDate : event.ComputeOwnRemindTime();
}

TDateTime TRemindEventDataSet::FindOwedOccurrence(const TPreparedOccurrence& passed, TDateTime remindTime,
    qint64 durationMinutes, const TChangedOccurrenceRows& changed, TPreparedOccurrence& prepared)
{
    // Nothing is owed when there is no reminder or no passed occurrence to compare, when the
    // reminder precedes the passed occurrence's own, when it already belongs to the current
    // occurrence, or when both are the same. These exits leave the row and prepared as they were,
    // which the caller counts on.
    if (IsNull(remindTime) || IsNull(passed.Scheduled) || IsNull(passed.OwnRemindTime)
        || TDateUtils::CompareDateTime(remindTime, passed.OwnRemindTime) < 0
        || TDateUtils::CompareDateTime(remindTime, prepared.OwnRemindTime) >= 0
        || TDateUtils::SameDateTime(passed.Scheduled, prepared.Scheduled))
        return NullDate;
    // Usually the passed occurrence itself; after a long sleep of the computer a later one.
    const TDateTime current = prepared.Scheduled;
    // Suppose a daily 9:00 event reminds at 8:45, Monday has passed, Thursday is current and the
    // reminder was snoozed to Wednesday 10:00. Tuesday's and Wednesday's own reminders are not
    // after it, so owed moves on to Wednesday; the next one is Thursday, the current occurrence,
    // and the search ends. The current start was copied because ShowOccurrence overwrites
    // prepared.Scheduled.
    TDateTime owed = passed.Scheduled;
    for (;;) {
        // The next occurrence is computed from the series' values, so those of the occurrence
        // tried before must leave the row first.
        RestoreSeriesValues(prepared.SeriesValues, remindTime);
        const TDateTime later = currentEvent_.GetNextOccurrenceAfter(owed);
        if (IsNull(later) || TDateUtils::CompareDateTime(later, current) >= 0)
            return owed;
        ShowOccurrence(later, durationMinutes, changed, prepared);
        if (TDateUtils::CompareDateTime(prepared.OwnRemindTime, remindTime) > 0)
            return owed;
        owed = later;
    }
}

// Needs the row in edit state and values in field order, as EditedValues gave them. Only fields
// that differ are written. The remind time is set apart, because it may have moved on since the
// series' values were kept.
void TRemindEventDataSet::RestoreSeriesValues(const std::vector<QVariant>& values, TDateTime remindTime)
{
    const TFields& fields = DataSet().Fields();
    const std::vector<QVariant>& edited = DataSet().EditedValues();
    for (int i = 0; i < fields.Count(); ++i) {
        const auto column = static_cast<size_t>(i);
        if (edited[column] != values[column])
            fields[i]->SetValue(values[column]);
    }
    currentEvent_.SetNextRemindTime(remindTime);
}

// A row without a prepared occurrence yields a default one, whose key is the null integer.
int TRemindEventDataSet::GetOccurrenceKey() const
{
    return prepared_.value(Current().GetID()).Key;
}

// ---- tasks

TRemindTaskDataSet::TRemindTaskDataSet(IRemindSetOwner& owner)
    : TRemindEventTaskDataSetBase(owner, TRemindKind::Task,
        {&TTaskGateway::FindDueReminders, &TTaskGateway::FindDueReminderEntries}, TTask::ClassType())
{
    Start();
}

// Tasks have no occurrences to prepare, so the stored record alone decides. A save that completes
// a task makes this false, and TakeUpdate then removes its row or entry.
bool TRemindTaskDataSet::IsRemindable(TDomainObject& object) const
{
    const auto& task = dynamic_cast<const TTask&>(object);
    return !task.GetDeletedFlag() && task.GetState() != tsCompleted
        && RemindsByHorizon(task, Owner().GetHorizon());
}
