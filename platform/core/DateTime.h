#pragma once

#include <cstdint>
#include <limits>

// A point in time as days since 1899-12-30; the fraction is the time of day. Before that day the time of
// day still counts forward from midnight after the minus sign (-36522.375 is 1800-01-01 09:00), so raw
// numbers neither order nor add as time does: combine, compare and move them on the date-time line.
using TDateTime = double;

// Whole milliseconds since 1899-12-30 00:00, running forward on both sides of that day.
using TDateTimeMSecs = std::int64_t;

// The date-time line: the two conversions every combination, comparison and move of date-times goes
// through. A value is rounded to the nearest millisecond; the null date maps like any other day number.
class TDateTimeLine
{
    static constexpr TDateTimeMSecs MSecsPerDay = 86400000;

public:
    // The day number that stands for no date, far beyond the year 9999.
    static constexpr TDateTime NoDate = 3000000.0;
    // The days the line reaches on either side of day 0: half of what its milliseconds can count, so that
    // the difference of two points, or a point moved by one, still counts.
    static constexpr double ReachDays
        = static_cast<double>(std::numeric_limits<TDateTimeMSecs>::max() / MSecsPerDay / 2);

    // Whether the value is a point of the line: a number within ReachDays of day 0. NaN, an infinity or
    // a number beyond the reach is a damaged value, never one that was entered.
    static bool Holds(TDateTime value);
    // A damaged value (see Holds) reads as NoDate.
    static TDateTimeMSecs ToMSecs(TDateTime value);
    static TDateTime FromMSecs(TDateTimeMSecs msecs);
};
