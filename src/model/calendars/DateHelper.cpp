/*
 * Decodes a date once into year, month, day and month length, then answers questions about the
 * month from these values. The calendar arithmetic is needed only for that decoding, since
 * weekdays run on unchanged through every calendar and come from TCalendarUtils. The set queries
 * scan day by day, while the N-th weekday queries find one match and move in steps of 7.
 */
#include "calendars/DateHelper.h"

#include "Exception.h"

#include <algorithm>
#include <cmath>

namespace
{

bool HasWeekdayIn(TWeekDaySet set, TDateTime day)
{
    return TCalendarUtils::IsDayInWeekDays(set, day);
}

} // namespace

// The fraction is cut so that day comparisons work on whole numbers. ymd_ must stay declared
// before daysInMonth_, whose initialiser reads it.
TDateHelper::TDateHelper(const TCalendarArithmetic& arithmetic, TDateTime date)
    : date_(std::trunc(date))
    , ymd_(arithmetic.DecodeDate(date))
    , daysInMonth_(arithmetic.GetDaysInMonth(ymd_.Year, ymd_.MonthCode))
{
}

TDateTime TDateHelper::NthDayInSet(TWeekDaySet set, int n) const
{
    // Holds the latest match, so running out of days leaves the last one; an n below 1 never
    // equals count and ends there too.
    TDateTime found = NullDate;
    int count = 0;
    for (TDateTime day = FirstDayOfMonth(); day <= LastDayOfMonth(); day += 1) {
        if (HasWeekdayIn(set, day)) {
            found = day;
            if (++count == n)
                break;
        }
    }
    return found;
}

TDateTime TDateHelper::NthLastDayInSet(TWeekDaySet set, int n) const
{
    TDateTime found = NullDate;
    int count = 0;
    for (TDateTime day = LastDayOfMonth(); day >= FirstDayOfMonth(); day -= 1) {
        if (HasWeekdayIn(set, day)) {
            found = day;
            if (++count == n)
                break;
        }
    }
    return found;
}

int TDateHelper::OrdinalInSet(TWeekDaySet set) const
{
    int count = 0;
    for (TDateTime day = FirstDayOfMonth(); day <= date_; day += 1)
        count += HasWeekdayIn(set, day) ? 1 : 0;
    return count;
}

int TDateHelper::OrdinalFromEndInSet(TWeekDaySet set) const
{
    int count = 0;
    for (TDateTime day = date_; day <= LastDayOfMonth(); day += 1)
        count += HasWeekdayIn(set, day) ? 1 : 0;
    return count;
}

TDateTime TDateHelper::DayClamped(int day) const
{
    // Day 31 in a 30-day month becomes day 30; only the upper end is limited.
    return FirstDayOfMonth() + (std::min(day, daysInMonth_) - 1);
}

int TDateHelper::DayFromEnd() const
{
    return daysInMonth_ - ymd_.Day + 1;
}

TDateTime TDateHelper::DayFromEndClamped(int k) const
{
    // In a 30-day month k = 1 gives day 30, and k = 31 gives 0, which is raised to day 1.
    return FirstDayOfMonth() + (std::max(daysInMonth_ - k + 1, 1) - 1);
}

TDateTime TDateHelper::FirstWeekdayInMonth(int weekday) const
{
    for (TDateTime day = FirstDayOfMonth(); day <= LastDayOfMonth(); day += 1) {
        if (TCalendarUtils::DayOfTheWeek(day) == weekday)
            return day;
    }
    return NullDate;
}

TDateTime TDateHelper::LastWeekdayInMonth(int weekday) const
{
    for (TDateTime day = LastDayOfMonth(); day >= FirstDayOfMonth(); day -= 1) {
        if (TCalendarUtils::DayOfTheWeek(day) == weekday)
            return day;
    }
    return NullDate;
}

int TDateHelper::WeekdayOrdinal() const
{
    // Day 14 gives 1 + 13 / 7 = 2, day 15 gives 3.
    return 1 + (ymd_.Day - 1) / 7;
}

TDateTime TDateHelper::NthWeekdayOfMonth(int weekday, int n) const
{
    QR_ASSERT(n >= 1);
    const TDateTime first = FirstWeekdayInMonth(weekday);
    if (TDateUtils::IsNullDate(first))
        return NullDate;
    // No month holds more than a sixth week: a larger count is the last one all the same.
    TDateTime day = first + 7 * (std::min(n, 6) - 1);
    // With the first match on day 3 and n = 5 the jump lands on day 31; a 30-day month steps back
    // to day 24.
    while (!IsInMonth(day))
        day -= 7;
    return day;
}

TDateTime TDateHelper::NthLastWeekdayOfMonth(int weekday, int n) const
{
    QR_ASSERT(n >= 1);
    const TDateTime last = LastWeekdayInMonth(weekday);
    if (TDateUtils::IsNullDate(last))
        return NullDate;
    TDateTime day = last - 7 * (std::min(n, 6) - 1);
    // With the last match on day 27 and n = 5 the jump lands on day -1 and steps forward to day 6.
    while (!IsInMonth(day))
        day += 7;
    return day;
}

bool TDateHelper::IsLastWeekdayOfMonth(int weekday) const
{
    return TCalendarUtils::DayOfTheWeek(date_) == weekday && !IsInMonth(date_ + 7);
}

bool TDateHelper::IsLastWeekdayOfMonth(const TCalendarArithmetic& arithmetic, int weekday, TDateTime date)
{
    return TDateHelper(arithmetic, date).IsLastWeekdayOfMonth(weekday);
}
