/*
 * Computes Easter Sunday with integer arithmetic alone; GetEasterDate turns the signed day into a
 * date.
 */
#include "calendars/EasterCalc.h"

#include "Exception.h"
#include "qrUtils.h"

int TEasterCalc::GetEasterDay(int year)
{
    QR_ASSERT(year >= 1900 && year <= 2099);
    const int n = year - 1900;
    const int a = n % 19;
    const int q = n / 4;
    const int b = (7 * a + 1) / 19;
    const int m = (11 * a + 4 - b) % 29;
    const int w = (n + q + 31 - m) % 7;
    // For 2024, m = 24 and w = 1 give 0, which is 31 March.
    return 25 - m - w;
}

TDateTime TEasterCalc::GetEasterDate(int year)
{
    const int day = GetEasterDay(year);
    return day > 0 ? TDateUtils::EncodeDate(year, 4, day) : TDateUtils::EncodeDate(year, 3, day + 31);
}
