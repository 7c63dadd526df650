/*
 * Converts between day numbers and a running count of milliseconds, treating the day and the time
 * of day separately because the fraction counts forward even below zero.
 */
#include "DateTime.h"

#include <cmath>

namespace
{

TDateTimeMSecs FloorDiv(TDateTimeMSecs value, TDateTimeMSecs divisor)
{
    const TDateTimeMSecs quotient = value / divisor;
    return value % divisor != 0 && value < 0 ? quotient - 1 : quotient;
}

} // namespace

bool TDateTimeLine::Holds(TDateTime value)
{
    return std::fabs(value) <= ReachDays; // false for NaN
}

TDateTimeMSecs TDateTimeLine::ToMSecs(TDateTime value)
{
    if (!Holds(value))
        value = NoDate;
    const double day = std::trunc(value);
    const auto msecOfDay = static_cast<TDateTimeMSecs>(std::llround(std::fabs(value - day) * MSecsPerDay));
    // For -1.25 this is -86400000 + 21600000 = -64800000.
    return static_cast<TDateTimeMSecs>(day) * MSecsPerDay + msecOfDay;
}

TDateTime TDateTimeLine::FromMSecs(TDateTimeMSecs msecs)
{
    // Rounding down keeps the time of day from going negative: -64800000 gives day -1 and
    // 21600000, hence -1.25 again.
    const TDateTimeMSecs day = FloorDiv(msecs, MSecsPerDay);
    const double fraction = static_cast<double>(msecs - day * MSecsPerDay) / MSecsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}
