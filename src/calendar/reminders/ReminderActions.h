#pragma once

#include "reminders/ReminderWindowIntf.h"

class TInfoClass;

// What the user does with a due entry, each saved through the record classes (one save per record,
// announced to the windows at once); errors of the save pass unchanged.
class TReminderActions
{
public:
    // The record class of the entries of the kind.
    static const TInfoClass& RecordClass(TRemindKind kind);
    // Stops the entry's reminder: a task's or single event's for good, a changed occurrence's for that
    // occurrence, a series' until its next occurrence after the one starting at startTime.
    static void Dismiss(TRemindKind kind, int id, int occurrenceKey, TDateTime startTime);
    // Reminds again the minutes (more than 0) from now, counted on the wall clock like every lead.
    static void Snooze(TRemindKind kind, int id, qint64 minutes);
};
