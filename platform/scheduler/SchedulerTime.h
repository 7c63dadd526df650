#pragma once

#include "DateTime.h"

#include <QDate>
#include <QString>

#include <cstdint>

// Whole minutes since 1899-12-30 00:00: the views lay out in minutes so that times compare exactly.
using SchedulerMinutes = std::int64_t;

constexpr SchedulerMinutes MinutesPerDay = 1440;

// The rule that makes a week the first of its year.
enum class FirstWeekOfYear { Jan1 = 1, FirstFullWeek = 2, FirstFourDays = 3 };

// Conversions between TDateTime, minutes and dates; minutes are those of the date-time line, rounded to the
// nearest minute.
class SchedulerTime
{
public:
    static SchedulerMinutes ToMinutes(TDateTime value);
    // The same of a moment already placed on the date-time line (TDateTimeLine::ToMSecs).
    static SchedulerMinutes MinutesOfMSecs(TDateTimeMSecs msecs);
    static TDateTime FromMinutes(SchedulerMinutes minutes);

    static SchedulerMinutes DayStart(const QDate& date);
    static QDate DateOf(SchedulerMinutes minutes);
    static int MinuteOfDay(SchedulerMinutes minutes);

    static TDateTime FromDate(const QDate& date) { return FromMinutes(DayStart(date)); }
    static QDate DateOf(TDateTime value) { return DateOf(ToMinutes(value)); }
    // True when [start, finish) is one or more whole days.
    static bool IsWholeDays(SchedulerMinutes start, SchedulerMinutes finish);

    // The first day of the week that contains date, for a week starting on firstDayOfWeek (1 Monday .. 7
    // Sunday).
    static QDate WeekStart(const QDate& date, int firstDayOfWeek);
    // The week number of date under the given rule, counted in the year its first week belongs to.
    static int WeekOfYear(const QDate& date, int firstDayOfWeek, FirstWeekOfYear rule);
};
