#pragma once

#include "events/EventIntf.h"
#include "qrUtils.h"

#include <QString>

// Small rules shared by the event and task screens and the recurrence of tasks.
class TEventTaskUtils
{
public:
    // Time units.
    static constexpr quint8 tuMinutes = 0;
    static constexpr quint8 tuHours = 1;
    static constexpr quint8 tuDays = 2;
    static constexpr quint8 tuWeeks = 3;
    static constexpr quint8 tuMonths = 4;
    static constexpr quint8 tuYears = 5;

    // Forms of a time unit's name: "Day", "Days", and any other form "Day(s)".
    static constexpr quint8 tufSingular = 0;
    static constexpr quint8 tufPlural = 1;
    static constexpr quint8 tufCount = 2;

    // Whole minutes from the start to the end, seconds and milliseconds dropped first; 0 when either is
    // not set or the end comes first.
    static qint64 GetDurationMinutes(const IEventTimes& eventInfo);
    // The moment the minutes later (earlier for a negative count), worked out in whole minutes of days.
    static TDateTime AddMinutes(TDateTime moment, qint64 minutes);
    // The unit of an on-completion rule of a recurrence type: days for daily (and any type without a
    // unit), weeks for weekly, months for monthly, years for annual rules.
    static quint8 PatternToCompletionUnit(quint8 pattern);
    // The localized name of a time unit in a form and letter case; a unit above years is an assertion
    // failure.
    static QString GetTimeUnitName(quint8 unit, quint8 form, TLetterCase letterCase);
};
