#pragma once

#include "qrUtils.h"

#include <cmath>

// Tells the date-times that are the same as one date-time (TDateUtils::SameDateTime) from the others. The
// steps through a series ask it of every occurrence they pass against a few others: one a day or more away
// is told apart at once, unless the date-time is none, which only another none is.
class TSameDateTime
{
public:
    explicit TSameDateTime(TDateTime time)
        : time_(time)
        , none_(TDateUtils::IsNullDate(time))
    {
    }

    bool operator()(TDateTime other) const
    {
        return (none_ || std::fabs(other - time_) < 1) && TDateUtils::SameDateTime(other, time_);
    }

private:
    TDateTime time_;
    bool none_;
};
