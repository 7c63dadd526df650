#pragma once

#include "DateTime.h"

// Easter Sunday of the Gregorian years 1900..2099 by a closed formula valid for those years only; other
// years are assertion failures.
class TEasterCalc
{
public:
    // The day counted from 31 March: P >= 1 is the day in April, P <= 0 is March P + 31.
    static int GetEasterDay(int year);
    // 00:00 of Easter Sunday.
    static TDateTime GetEasterDate(int year);
};
