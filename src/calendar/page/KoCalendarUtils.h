#pragma once

#include "DateTime.h"
#include "FileOptionKinds.h"

#include <QString>

class QComboBox;
class TGeneralFileOptions;
class TCalendarArithmetic;

// The calendar's texts: names of the view kinds and first-week rules, the week-and-day text, the long
// date with the spare calendar, and the spare calendar's day texts in the scheduler's captions.
class TKoCalendarUtils
{
public:
    // The options of the open data file.
    static TGeneralFileOptions& FileOptions();
    // The kinds that show time slots: day, work week and time grid.
    static bool IsDayLike(TCalendarViewKind kind);

    // The six view kinds in their order, each item carrying its kind.
    static void FillViewKindNames(QComboBox& list);
    // Another value is an assertion failure.
    static QString GetViewKindName(TCalendarViewKind kind);
    static TCalendarViewKind GetViewKindOfItem(const QComboBox& list, int index);
    // -1 when the list lacks the kind.
    static int IndexOfViewKind(const QComboBox& list, TCalendarViewKind kind);
    // The rules 1 to 3, each item carrying its rule.
    static void FillFirstWeekOfYearNames(QComboBox& list);
    // Rule 0 to 3; another is an assertion failure.
    static QString GetFirstWeekOfYearName(int rule);

    // "Week 2, day 10 of the year" by the calendar settings' first day of the week and first-week rule.
    static QString GetWeekAndDayText(TDateTime date);
    // The long date with weekday, followed by the spare calendar's long date when it has the day.
    static QString GetDateTextWithSpareCalendar(TDateTime date);

    // The extra text of a scheduler caption from the spare calendar (nullptr: none); empty in the year
    // view and for a day outside the calendar's range. showLunarOption: 0 lunar text, 1 the cyclic day
    // name alone, 2 both. The work week leaves out the month name.
    static QString GetSpareCalendarDayText(const TCalendarArithmetic* spare, TCalendarViewKind kind,
        int showLunarOption, TDateTime date, bool addMonthName, bool addFestival, bool monthNameOnFirstDay);
    // The same from the settings and the per-file view kind.
    static QString GetSpareCalendarDayText(
        TDateTime date, bool addMonthName, bool addFestival, bool monthNameOnFirstDay);
    // The settings' spare calendar arithmetic; nullptr when none is set or loaded.
    static const TCalendarArithmetic* SpareArithmetic();
};
