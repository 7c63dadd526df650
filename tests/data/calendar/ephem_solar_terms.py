"""Prints the days of the 24 solar terms of the Gregorian years 1901..2050 by python3-ephem, one line per
year: year, then the day of the month of each term from 小寒 (apparent solar longitude 285 degrees) to 冬至,
counted at UTC+8. Term 2k-1 and term 2k fall in month k."""

import datetime

import ephem

FIRST_TERM_LONGITUDE = 285
UTC8 = 8 * ephem.hour


def apparent_longitude(moment):
    sun = ephem.Sun(moment)
    equatorial = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=moment)
    return float(ephem.Ecliptic(equatorial, epoch=moment).lon) * 180.0 / ephem.pi


def term_day(year, term):
    """Day of the month, at UTC+8, on which the Sun reaches the longitude of term 0..23 in the year."""
    longitude = (FIRST_TERM_LONGITUDE + 15 * term) % 360
    month = term // 2 + 1
    guess = ephem.Date(datetime.datetime(year, month, 6 if term % 2 == 0 else 21))

    def distance(moment):
        return (apparent_longitude(moment) - longitude + 180.0) % 360.0 - 180.0

    moment = ephem.newton(distance, guess, guess + 0.01)
    local = ephem.Date(moment + UTC8).datetime()
    if (local.year, local.month) != (year, month):
        raise SystemExit(f"term {term + 1} of {year} falls on {local}")
    return local.day


for year in range(1901, 2051):
    print(year, *(term_day(year, term) for term in range(24)))
