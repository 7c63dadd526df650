#pragma once

#include "calendars/CalendarArithmetic.h"
#include "qrUtils.h"

// Answers questions about one day within its calendar month, in any calendar. Weekdays are ISO
// 1 (Monday) .. 7 (Sunday); weekday sets as in qrUtils. Days found are whole dates; 3000000.0 where
// an operation says none.
class TDateHelper
{
public:
    // The day must lie within the arithmetic's range.
    TDateHelper(const TCalendarArithmetic& arithmetic, TDateTime date);

    TDateTime GetDate() const { return date_; }
    int GetYear() const { return ymd_.Year; }
    int GetMonth() const { return ymd_.MonthCode; }
    int GetDay() const { return ymd_.Day; }

    int DaysInMonth() const { return daysInMonth_; }
    // Scanning from the month's first day, the N-th day whose weekday is in the set; the last of them
    // when the month has fewer; none at all gives 3000000.0.
    TDateTime NthDayInSet(TWeekDaySet set, int n) const;
    // The same scanning back from the month's last day.
    TDateTime NthLastDayInSet(TWeekDaySet set, int n) const;
    // Days from the month's first day up to and including this day whose weekday is in the set.
    int OrdinalInSet(TWeekDaySet set) const;
    // Days from this day up to and including the month's last day whose weekday is in the set.
    int OrdinalFromEndInSet(TWeekDaySet set) const;
    // Day D of the month, or its last day when the month is shorter.
    TDateTime DayClamped(int day) const;
    // 1 for the month's last day, 2 for the one before, ...
    int DayFromEnd() const;
    // The K-th last day of the month, or its first day when the month is shorter.
    TDateTime DayFromEndClamped(int k) const;
    TDateTime FirstWeekdayInMonth(int weekday) const;
    TDateTime LastWeekdayInMonth(int weekday) const;
    // Which of the month's days of its weekday this day is: 2 for the second Tuesday of a month.
    int WeekdayOrdinal() const;
    // The N-th (N >= 1) day of the weekday in the month; the last one when the month has fewer.
    TDateTime NthWeekdayOfMonth(int weekday, int n) const;
    // The N-th (N >= 1) last day of the weekday in the month; the first one when the month has fewer.
    TDateTime NthLastWeekdayOfMonth(int weekday, int n) const;
    // This day has the weekday and no later day of the month has.
    bool IsLastWeekdayOfMonth(int weekday) const;

    static bool IsLastWeekdayOfMonth(const TCalendarArithmetic& arithmetic, int weekday, TDateTime date);

private:
    TDateTime FirstDayOfMonth() const { return date_ - (ymd_.Day - 1); }
    TDateTime LastDayOfMonth() const { return FirstDayOfMonth() + (daysInMonth_ - 1); }
    bool IsInMonth(TDateTime day) const { return day >= FirstDayOfMonth() && day <= LastDayOfMonth(); }

    TDateTime date_;
    TCalendarYMD ymd_;
    int daysInMonth_;
};
