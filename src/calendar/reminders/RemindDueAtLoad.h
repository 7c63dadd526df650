#pragma once

#include "events/EventTaskTypes.h"
#include "qrDB.h"
#include "reminders/ReminderWindowIntf.h"

#include <functional>
#include <vector>

// The moment an entry is sorted and worded by: the end for a reminder before the end (the last day of a
// whole-day event), else the start; a task without a start is due at its due date, and without one when
// it reminds.
TDateTime ReminderDueTime(
    TRemindKind kind, TRemindType remindType, TDateTime start, TDateTime end, TDateTime nextRemindTime);

// Reads the entries of the single records whose reminders were due when a remind set loaded, a part at a
// time in the order of their reminders: a file of past events may hold as many past reminders, and the
// program stays at hand while they are read.
class TDueAtLoadReader
{
public:
    // The records whose next reminder is from From and by Until, as stored numbers, in that order, the
    // first Count of them (all for 0), with the columns a reminder's entry shows.
    using TQuery = std::function<IDataSetSourcePtr(TDateTime from, TDateTime until, int count)>;

    // dueLine: the last moment whose reminders are read.
    TDueAtLoadReader(TRemindKind kind, TQuery query, TDateTime dueLine);

    bool AllRead() const { return allRead_; }
    // Appends the entries of about count more records: the records of one day's reminders come together,
    // however many.
    void ReadMore(int count, std::vector<TReminderItemData>& into);

private:
    // Appends the entries of the rows up to the first whose next reminder is at Before or later.
    void Append(IDataSetSource& rows, TDateTime before, std::vector<TReminderItemData>& into) const;

    TRemindKind kind_;
    TQuery query_;
    TDateTime dueLine_;
    // Every entry from here on is still to be read.
    TDateTime readFrom_;
    bool allRead_ = false;
};
