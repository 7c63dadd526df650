/*
 * Finds scheduler events by record and time in two tables: a hash for single events, and for each
 * series an array sorted by time and searched by bisection. The reserved time Single decides which
 * table Find, Slot and Remove use. Slot hands out a reference into a table for the caller to fill,
 * good only until that table next changes. The index stores bare pointers and deletes no event.
 */
#include "page/KoCxSchedulerStorageIndex.h"

#include <algorithm>

const TSchedulerEventIndex::TRecordEvents::TEntry* TSchedulerEventIndex::TRecordEvents::LowerBound(
    qint64 scheduled) const
{
    return std::lower_bound(entries_.begin(), entries_.end(), scheduled,
        [](const TEntry& entry, qint64 time) { return entry.first < time; });
}

SchedulerEvent* TSchedulerEventIndex::TRecordEvents::Find(qint64 scheduled) const
{
    const TEntry* found = LowerBound(scheduled);
    return found != entries_.end() && found->first == scheduled ? found->second : nullptr;
}

SchedulerEvent*& TSchedulerEventIndex::TRecordEvents::Slot(qint64 scheduled)
{
    // Months are mostly loaded one after the other: the new times come last.
    if (entries_.isEmpty() || entries_.back().first < scheduled) {
        entries_.append({scheduled, nullptr});
        return entries_.back().second;
    }
    // Kept as an offset because the insert may move the array, which would leave a pointer into
    // the old storage.
    const qsizetype at = LowerBound(scheduled) - entries_.begin();
    if (entries_[at].first != scheduled)
        entries_.insert(entries_.begin() + at, {scheduled, nullptr});
    return entries_[at].second;
}

SchedulerEvent* TSchedulerEventIndex::Find(int eventID, qint64 scheduled) const
{
    if (scheduled == Single)
        return singles_.value(eventID);
    const auto record = records_.find(eventID);
    return record == records_.end() ? nullptr : record->second.Find(scheduled);
}

SchedulerEvent*& TSchedulerEventIndex::Slot(int eventID, qint64 scheduled)
{
    // Asking for a slot creates the entry, so one that is never filled stays behind as a null
    // pointer.
    return scheduled == Single ? singles_[eventID] : Of(eventID).Slot(scheduled);
}

void TSchedulerEventIndex::Remove(int eventID, qint64 scheduled)
{
    if (scheduled == Single) {
        singles_.remove(eventID);
        return;
    }
    // Looked up with find, not Of, so that removing from an unknown series does not create a
    // record for it.
    const auto record = records_.find(eventID);
    if (record == records_.end())
        return;
    auto& entries = record->second.entries_;
    const auto* found = record->second.LowerBound(scheduled);
    if (found != entries.end() && found->first == scheduled)
        entries.erase(entries.begin() + (found - entries.begin()));
}

void TSchedulerEventIndex::RemoveIf(const std::function<bool(const SchedulerEvent*)>& gone)
{
    singles_.removeIf([&gone](QHash<int, SchedulerEvent*>::iterator single) { return gone(*single); });
    // Only the arrays shrink here; the map's elements stay, so addresses obtained from Of remain
    // valid. Slots that were never filled reach gone as null.
    for (auto& [eventID, record] : records_) {
        auto& entries = record.entries_;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                          [&gone](const TRecordEvents::TEntry& entry) { return gone(entry.second); }),
            entries.end());
    }
}
