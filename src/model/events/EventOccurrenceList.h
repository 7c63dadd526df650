#pragma once

#include "DateTime.h"
#include "events/EventTaskTypes.h"

#include <QList>
#include <QString>

// One event or one occurrence of a series as the calendar shows it, with the values it is drawn with:
// those of a changed occurrence where the occurrence was changed on its own.
struct TCalendarOccurrence {
    int EventID;
    // The changed occurrence's key; the null integer when the occurrence is as the event says.
    int ItemID;
    // Where the rule places the occurrence; the null date for a single event.
    TDateTime ScheduledTime;
    TDateTime StartTime;
    TDateTime EndTime;
    bool WholeDay;
    QString Content;
    QString Place;
    int LabelID;
    int Color;
    int Priority;
    TRemindType RemindType;
};
Q_DECLARE_TYPEINFO(TCalendarOccurrence, Q_RELOCATABLE_TYPE);

// What the calendar pages show for a range of days.
class TEventOccurrenceList
{
public:
    // The events and occurrences of the open data file that the days From..To (whole dates, both
    // inclusive) show: those starting within them and those that started before and still run at From's
    // start. Series are expanded by their rules, deleted occurrences left out, changed occurrences shown
    // where they were moved to (also from outside the range). Ordered by start, then by event.
    static QList<TCalendarOccurrence> Find(TDateTime fromDay, TDateTime toDay);
};
