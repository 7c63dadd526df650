#include "DateTime.h"

#include <cmath>

namespace
{

constexpr TDateTimeMSecs kMSecsPerDay = 86400000;

TDateTimeMSecs FloorDiv(TDateTimeMSecs value, TDateTimeMSecs divisor)
{
    const TDateTimeMSecs quotient = value / divisor;
    return value % divisor != 0 && value < 0 ? quotient - 1 : quotient;
}

} // namespace

TDateTimeMSecs TDateTimeLine::ToMSecs(TDateTime value)
{
    const double day = std::trunc(value);
    const auto msecOfDay = static_cast<TDateTimeMSecs>(std::llround(std::fabs(value - day) * kMSecsPerDay));
    return static_cast<TDateTimeMSecs>(day) * kMSecsPerDay + msecOfDay;
}

TDateTime TDateTimeLine::FromMSecs(TDateTimeMSecs msecs)
{
    const TDateTimeMSecs day = FloorDiv(msecs, kMSecsPerDay);
    const double fraction = static_cast<double>(msecs - day * kMSecsPerDay) / kMSecsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}
