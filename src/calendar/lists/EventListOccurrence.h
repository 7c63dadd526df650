#pragma once

#include "qrUtils.h"

class TEvent;

// Which occurrence of a recurring event a list row stands for, seen from the list's reference moment.
// Occurrences are the date-times the rule schedules them at; deleted ones never count.
class TEventListOccurrence
{
public:
    // The occurrence running at or starting after the moment; when the series has ended before it,
    // its last occurrence; the null date when the series has no occurrence at all. The event must
    // recur.
    static TDateTime Find(TEvent& event, TDateTime moment);
    // The last occurrence starting before the moment; the null date when none does.
    static TDateTime LastBefore(TEvent& event, TDateTime moment);
};
