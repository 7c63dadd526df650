#pragma once

#include "qrUtils.h"

#include <QString>

// The texts of the Today page's event list.
class TTodayEventTexts
{
public:
    // "Today (Tuesday)", "Tomorrow (Wednesday)", else the short date and the long day name.
    static QString GroupText(TDateTime day, TDateTime today);
    // A whole-day event: "All day event" for one day (it ends at the midnight after it), else
    // "Multi-day event"; a timed one "start - end" in the short time format.
    static QString TimeText(TDateTime start, TDateTime end, bool wholeDay);
    // The subject, with the location in brackets when there is one.
    static QString SubjectText(const QString& subject, const QString& location);
};
