#pragma once

#include <QHash>
#include <QVarLengthArray>

#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>

class SchedulerEvent;

// The scheduler events of the bridge by record and scheduled time (a number that orders the times). The
// events of one series lie together, in the order of their times: its occurrences in a month are found and
// added with one look-up of the record. A single event, the most common by far, has one scheduler event:
// it is found by its record alone, in a table of its own with no list of times.
class TSchedulerEventIndex
{
public:
    // The scheduled time of a single event.
    static constexpr qint64 Single = std::numeric_limits<qint64>::min();

    // The scheduler events of one series by scheduled time.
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

        // The times of a weekly series over the months held lie in the record itself: every month shown
        // walks the times of each series, and a list of their own would cost a second fetch from memory each
        // time.
        static constexpr int kTimesInside = 12;

        QVarLengthArray<TEntry, kTimesInside> entries_;
    };

    SchedulerEvent* Find(int eventID, qint64 scheduled) const;
    // The place of the event of (event ID, scheduled time), empty (nullptr) when it had none.
    SchedulerEvent*& Slot(int eventID, qint64 scheduled);
    // The occurrences of a series; not for single events. The record of a series stays where it is for the
    // index's life, empty or not: its series may keep its address.
    TRecordEvents& Of(int eventID) { return records_[eventID]; }
    void Remove(int eventID, qint64 scheduled);
    // Removes, in one pass, the entries whose event gone answers true for; gone is given only the event's
    // address, which may be that of an event freed already.
    void RemoveIf(const std::function<bool(const SchedulerEvent*)>& gone);

private:
    QHash<int, SchedulerEvent*> singles_;
    std::unordered_map<int, TRecordEvents> records_;
};
