"""Prints the lunar years 1901..2050 as python3-lunardate counts them, one line per year:
year, Gregorian date of the new year, leap month (0 for none), then the month lengths in year order."""

import lunardate


def month_length(year, month, is_leap):
    try:
        lunardate.LunarDate(year, month, 30, is_leap).toSolarDate()
        return 30
    except ValueError:
        return 29


def has_month(year, month, is_leap):
    try:
        lunardate.LunarDate(year, month, 1, is_leap).toSolarDate()
        return True
    except ValueError:
        return False


for year in range(1901, 2051):
    leap = 0
    lengths = []
    for month in range(1, 13):
        lengths.append(month_length(year, month, False))
        if has_month(year, month, True):
            leap = month
            lengths.append(month_length(year, month, True))
    new_year = lunardate.LunarDate(year, 1, 1).toSolarDate()
    print(year, new_year.isoformat(), leap, *lengths)
