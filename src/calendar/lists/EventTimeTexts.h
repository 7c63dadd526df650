#pragma once

#include "qrUtils.h"

#include <QString>

// The texts an event list and its details pane show for an event's times. An event from midnight to
// midnight lasts whole days, and its end is the midnight after its last day. A null date gives an
// empty text.
class TEventTimeTexts
{
public:
    // The date alone, in the user's short format.
    static QString DateText(TDateTime value);
    // "All day" for one whole day, "Multi-day" for several, else "start - end" in the short time format.
    static QString TimeText(TDateTime start, TDateTime end);
    // The last day of a whole-day event, else the end's date.
    static QString EndDateText(TDateTime start, TDateTime end);
    // "All day" for a whole-day event, else the end in the short time format.
    static QString EndTimeText(TDateTime start, TDateTime end);
    // Whole days from the reference to the start: "Overdue", "Today", "Tomorrow" or their count.
    static QString DaysLeftText(TDateTime reference, TDateTime start);
};
