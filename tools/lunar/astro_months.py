"""Lunar months by the rules of the Chinese calendar from the Swiss Ephemeris, as a cross-check of ICU.

A month starts on the day of a new moon, counted at UTC+8 except in 1912-1928, whose calendars were
computed for Beijing local mean time (UTC+7:45:40); the month holding the winter solstice is the 11th; in a
span of 13 months from one 11th month to the next, the first month without a principal term is the leap
month and takes the number of the month before it.
"""

import datetime
import math

import astro
from icu_months import LunarMonth

_UTC8_DAYS = 8.0 / 24.0
_BEIJING_MEAN_TIME_DAYS = (7 * 60 + 45 + 40 / 60) / 1440.0
_BEIJING_MEAN_TIME_YEARS = range(1912, 1929)
_JD_OF_ORDINAL_ZERO = 1721424.5  # Julian day at 00:00 UT of date ordinal 0


def _day_at(jd_ut, offset_days):
    return datetime.date.fromordinal(math.floor(jd_ut + offset_days - _JD_OF_ORDINAL_ZERO))


def day_at_utc8(jd_ut):
    return _day_at(jd_ut, _UTC8_DAYS)


def minutes_after_midnight_utc8(jd_ut):
    x = jd_ut + _UTC8_DAYS - _JD_OF_ORDINAL_ZERO
    return (x - math.floor(x)) * 1440.0


def calendar_day(jd_ut):
    """The day to which the calendar of its era assigns a moment."""
    local_mean_day = _day_at(jd_ut, _BEIJING_MEAN_TIME_DAYS)
    if local_mean_day.year in _BEIJING_MEAN_TIME_YEARS:
        return local_mean_day
    return day_at_utc8(jd_ut)


def jd_of(day):
    return day.toordinal() + _JD_OF_ORDINAL_ZERO


def astro_months(first_gregorian_year, last_gregorian_year):
    """Months of the lunar years first_gregorian_year..last_gregorian_year, each with its first day."""
    start = jd_of(datetime.date(first_gregorian_year - 2, 11, 1))
    end = jd_of(datetime.date(last_gregorian_year + 1, 12, 31))
    moons = [calendar_day(jd) for jd in astro.new_moons_between(start, end)]
    principal = [(calendar_day(jd), lon) for jd, lon in astro.solar_crossings_between(start, end, 30)]
    solstices = [day for day, lon in principal if lon == 270]
    principal_days = [day for day, _ in principal]

    def month_of(day):
        return max(i for i, first in enumerate(moons) if first <= day)

    months = []
    year = None
    for before, after in zip(solstices, solstices[1:]):
        first, last = month_of(before), month_of(after)
        span = range(first, last)
        leap_index = None
        if len(span) == 13:
            leap_index = next(i for i in span
                              if not any(moons[i] <= d < moons[i + 1] for d in principal_days))
        number = 11
        for i in span:
            is_leap = i == leap_index
            if not is_leap and i != first:
                number = number % 12 + 1
            if number == 1 and not is_leap:
                year = moons[i].year
            if year is not None:
                months.append(LunarMonth(year, number, is_leap, moons[i]))
    return [m for m in months if first_gregorian_year <= m.year <= last_gregorian_year]
