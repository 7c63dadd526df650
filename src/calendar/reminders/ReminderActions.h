#pragma once

#include "reminders/ReminderWindowIntf.h"

class TEventTaskBase;
class TInfoClass;

// What the user answers due entries with.
enum class TReminderAnswer { Dismiss, Snooze, Complete };

// A due entry as the user answers it: the record, the changed occurrence it shows (the null integer for
// none) and the start of the occurrence it reminds of.
struct TAnsweredEntry {
    TRemindKind Kind = TRemindKind::Event;
    int ID = NullInteger;
    int OccurrenceKey = NullInteger;
    TDateTime StartTime = NullDate;
};

// What the user does with a due entry, each saved through the record classes; errors of the save pass
// unchanged.
class TReminderActions
{
public:
    // The record class of the entries of the kind.
    static const TInfoClass& RecordClass(TRemindKind kind);
    // Stops the entry's reminder: a task's or single event's for good, a changed occurrence's for that
    // occurrence, a series' until its next occurrence after the one starting at startTime. One save,
    // announced at once.
    static void Dismiss(TRemindKind kind, int id, int occurrenceKey, TDateTime startTime);
    // Reminds again the minutes (more than 0) from now, counted on the wall clock like every lead. One
    // save, announced at once.
    static void Snooze(TRemindKind kind, int id, qint64 minutes);
    // The answer's change to the entry's record, loaded for editing; the caller saves it. A snooze reminds
    // again at snoozeUntil; completing leaves an event as it is.
    static void Apply(
        TEventTaskBase& record, const TAnsweredEntry& entry, TReminderAnswer answer, TDateTime snoozeUntil);
    // When a snooze of the minutes from now reminds again.
    static TDateTime SnoozeEnd(qint64 minutes);
};
