#pragma once

#include "DateTime.h"
#include "DemoDescription.h"
#include "recurrence/RecurrenceIntf.h"

#include <QByteArray>
#include <QStringList>

// A date of the description: "2025-03-14" or "2025-03-14 09:30" in the Gregorian calendar, or after
// "lunar " a day of the Chinese lunar calendar ("lunar 1988-08-15", a leap month as "L4").
struct TDemoMoment {
    TDateTime Value = 0;
    bool Lunar = false;
};

// The readers of the description's values; each raises EDemoDescriptionError naming the field's line.
class TDemoValues
{
public:
    static TDemoMoment Moment(const TDemoField& field);
    // "Yes" or "No", in any letter case.
    static bool YesNo(const TDemoField& field);
    static int Integer(const TDemoField& field);
    // Weekday names or their first three letters, separated by commas: "Mon, Thursday".
    static TWeekDaySet Weekdays(const TDemoField& field);
    // The recurrence type of "daily", "weekly", "monthly" or "yearly".
    static quint8 RecurrenceType(const TDemoField& field);
    // Comma-separated names, trimmed, empty ones dropped.
    static QStringList Names(const TDemoField& field);
    // The stored rich text of a text in Qt's rich-text HTML (plain text is HTML too).
    static QByteArray RichText(const QString& html);
    // The weekday of a day as a bit of TWeekDaySet: 1 Monday to 7 Sunday.
    static int WeekdayBit(TDateTime day);
};
