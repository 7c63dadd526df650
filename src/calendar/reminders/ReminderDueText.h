#pragma once

#include "DateTime.h"

#include <QString>

// The "Due in" text of a reminder entry: how far the due moment lies from now, in years, months and days
// beyond an average month, else in days (rounded up), hours and minutes; "Today" and "Tomorrow" for a
// whole-day entry of those dates (whatever its time), "Immediately" under a minute, and past due moments as
// "Overdue ...".
class TReminderDueText
{
public:
    static QString Get(TDateTime dueTime, TDateTime now, bool wholeDay);
};
