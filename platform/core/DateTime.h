#pragma once

#include <cstdint>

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
public:
    static TDateTimeMSecs ToMSecs(TDateTime value);
    static TDateTime FromMSecs(TDateTimeMSecs msecs);
};
