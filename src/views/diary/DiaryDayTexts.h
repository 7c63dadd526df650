#pragma once

#include "DateTime.h"

#include <QString>

// The two lines of a day's heading, as the calendar pages show them too.
class TDiaryDayTexts
{
public:
    // The long date with its weekday, followed by the spare calendar's date when a spare calendar is
    // chosen and the day lies in its range.
    static QString GetDateTextWithSpareCalendar(TDateTime date);
    // "Week %0:d, day %1:d of the year" by the settings' first weekday and first-week rule.
    static QString GetWeekAndDayText(TDateTime date);
};
