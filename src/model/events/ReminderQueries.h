#pragma once

#include "DateTime.h"
#include "qrDB.h"

#include <QString>

// What the reminder queries of events and tasks share. The bounds compare the stored numbers of the next
// reminders; the same bound written twice reads the same number both times.
class TReminderQueries
{
public:
    // Next reminders after After and at or before Until.
    static QString DueAfter(TDateTime after, TDateTime until);
    // Next reminders at or after From and at or before Until.
    static QString DueFrom(TDateTime from, TDateTime until);
    // Read-only, in the order of the next reminders' stored numbers: the first Count (all for 0) rows of
    // the table that meet the condition, with the columns a reminder's entry shows (key, subject,
    // location, start, end, remind type, next reminder, sound file).
    static IDataSetSourcePtr OpenEntries(const QString& table, const QString& condition, int count);
};
