#pragma once

#include <QHash>
#include <QVarLengthArray>

#include <utility>
#include <vector>

class SchedulerEvent;

// The scheduler events of the bridge by record and scheduled time (a number that orders the times). The
// events of one record lie together, in the order of their times: a series' occurrences in a month are
// found and added with one look-up of the record, and a single event takes no memory of its own.
class TSchedulerEventIndex
{
public:
    // The scheduler events of one record by scheduled time.
    class TRecordEvents
    {
    public:
        SchedulerEvent* Find(qint64 scheduled) const;
        // The place of the event of the time, empty (nullptr) when it had none.
        SchedulerEvent*& Slot(qint64 scheduled);

    private:
        friend class TSchedulerEventIndex;
        using TEntry = std::pair<qint64, SchedulerEvent*>;
        const TEntry* LowerBound(qint64 scheduled) const;

        QVarLengthArray<TEntry, 1> entries_;
    };

    SchedulerEvent* Find(int eventID, qint64 scheduled) const;
    TRecordEvents& Of(int eventID) { return records_[eventID]; }
    void Remove(int eventID, qint64 scheduled);
    // Removes the events of the (event ID, scheduled time) pairs, given in any order.
    void RemoveAll(std::vector<std::pair<int, qint64>> keys);

private:
    QHash<int, TRecordEvents> records_;
};
