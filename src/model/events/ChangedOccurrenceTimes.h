#pragma once

#include "DateTime.h"

#include <QHash>
#include <QList>

class TEvent;
class TEventItem;

// The scheduled times of the changed occurrences of every series outside the recycle bin, read with one
// query: a reader of many series reads a series' changed occurrences only where one is scheduled, where
// asking each series read them all with several queries per occurrence.
class TChangedOccurrenceTimes
{
public:
    // Those that can be an occurrence current on the day or later: the past ones of a file are many.
    static TChangedOccurrenceTimes Read(TDateTime fromDay);

    // Whether the event has a changed occurrence scheduled at that time (within a millisecond).
    bool Contains(int eventID, TDateTime scheduled) const;
    // The series' changed occurrence scheduled at that time, as TEvent::FindChangedOccurrence finds it,
    // looked for only when the times (if given: they are the file's while the series is not saved) hold
    // one; null when there is none.
    static TEventItem* Find(const TChangedOccurrenceTimes* times, TEvent& series, TDateTime scheduled);

private:
    QHash<int, QList<TDateTime>> times_;
};
