/*
 * Answers from one process-wide value while it is set, otherwise from the system clock.
 */
#include "Clock.h"

#include "qrUtils.h"

#include <QDateTime>

#include <cmath>

std::optional<TDateTime> Clock::frozen_;

TDateTime Clock::Now()
{
    return frozen_ ? *frozen_ : TDateUtils::FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Clock::Today()
{
    // The fraction is the time of day: 45000.75 gives 45000. Going through Now() makes a frozen
    // time count here too.
    return std::trunc(Now());
}

void Clock::Freeze(TDateTime now)
{
    frozen_ = now;
}

void Clock::Unfreeze()
{
    frozen_.reset();
}
