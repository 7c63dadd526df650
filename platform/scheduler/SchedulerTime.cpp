/*
 * Converts between moments, whole minutes since 1899-12-30 and dates, and works out week starts
 * and week numbers. Minutes and days are found by rounding down, not toward zero, so that times
 * before that date still fall on the right day.
 */
#include "SchedulerTime.h"

namespace
{

constexpr SchedulerMinutes kMSecsPerMinute = 60000;

const QDate& Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

SchedulerMinutes FloorDiv(SchedulerMinutes value, SchedulerMinutes divisor)
{
    // C++ division drops the fraction toward zero: -1 / 1440 gives 0, and the correction makes it
    // -1. The divisor must be positive.
    SchedulerMinutes quotient = value / divisor;
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

// The first day of week 1 of year under the rule.
QDate FirstWeekStart(int year, int firstDayOfWeek, FirstWeekOfYear rule)
{
    const QDate jan1(year, 1, 1);
    const QDate start = SchedulerTime::WeekStart(jan1, firstDayOfWeek);
    // How many days of the week holding 1 January lie in the new year. With weeks from Monday and
    // 1 January a Thursday, start is 3 days earlier and the result is 4: enough for FirstFourDays,
    // while FirstFullWeek moves on 7 days.
    const int daysInYear = 7 - static_cast<int>(start.daysTo(jan1));
    switch (rule) {
    case FirstWeekOfYear::Jan1:
        return start;
    case FirstWeekOfYear::FirstFullWeek:
        return daysInYear == 7 ? start : start.addDays(7);
    case FirstWeekOfYear::FirstFourDays:
        return daysInYear >= 4 ? start : start.addDays(7);
    }
    return start;
}

} // namespace

SchedulerMinutes SchedulerTime::ToMinutes(TDateTime value)
{
    return MinutesOfMSecs(TDateTimeLine::ToMSecs(value));
}

SchedulerMinutes SchedulerTime::MinutesOfMSecs(TDateTimeMSecs msecs)
{
    // Adding half a minute turns rounding down into rounding to the nearest: 29999 ms gives 0,
    // 30000 ms gives 1.
    return FloorDiv(msecs + kMSecsPerMinute / 2, kMSecsPerMinute);
}

TDateTime SchedulerTime::FromMinutes(SchedulerMinutes minutes)
{
    return TDateTimeLine::FromMSecs(minutes * kMSecsPerMinute);
}

SchedulerMinutes SchedulerTime::DayStart(const QDate& date)
{
    return Epoch().daysTo(date) * MinutesPerDay;
}

QDate SchedulerTime::DateOf(SchedulerMinutes minutes)
{
    return Epoch().addDays(FloorDiv(minutes, MinutesPerDay));
}

int SchedulerTime::MinuteOfDay(SchedulerMinutes minutes)
{
    return static_cast<int>(minutes - FloorDiv(minutes, MinutesPerDay) * MinutesPerDay);
}

bool SchedulerTime::IsWholeDays(SchedulerMinutes start, SchedulerMinutes finish)
{
    return finish > start && MinuteOfDay(start) == 0 && (finish - start) % MinutesPerDay == 0;
}

QDate SchedulerTime::WeekStart(const QDate& date, int firstDayOfWeek)
{
    // The 7 added keeps the remainder from being negative: for a Wednesday (3) and weeks from
    // Sunday (7), (3 - 7 + 7) % 7 goes back 3 days.
    return date.addDays(-((date.dayOfWeek() - firstDayOfWeek + 7) % 7));
}

int SchedulerTime::WeekOfYear(const QDate& date, int firstDayOfWeek, FirstWeekOfYear rule)
{
    const QDate weekStart = WeekStart(date, firstDayOfWeek);
    // The next year is tried first because late December may already be in its week 1; early
    // January may still belong to the last week of the year before, hence the third try.
    QDate first = FirstWeekStart(date.year() + 1, firstDayOfWeek, rule);
    if (weekStart < first)
        first = FirstWeekStart(date.year(), firstDayOfWeek, rule);
    if (weekStart < first)
        first = FirstWeekStart(date.year() - 1, firstDayOfWeek, rule);
    return static_cast<int>(first.daysTo(weekStart) / 7) + 1;
}
