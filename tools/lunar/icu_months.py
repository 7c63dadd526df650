"""Lunar months as ICU's Chinese calendar (Debian's python3-icu) counts them."""

import datetime

import icu

_IS_LEAP_MONTH = 22  # UCAL_IS_LEAP_MONTH, not exported by PyICU
_CHINESE_YEAR_OFFSET = 2637  # ICU's extended Chinese year minus the Gregorian year it mostly covers
_EPOCH = datetime.datetime(1970, 1, 1)


class LunarMonth:
    """One month: its number in the year, whether it is the leap twin, and its first day."""

    def __init__(self, year, number, is_leap, first_day):
        self.year = year
        self.number = number
        self.is_leap = is_leap
        self.first_day = first_day

    def key(self):
        return (self.year, self.number, self.is_leap, self.first_day)


def icu_months(first_day, last_day):
    """Every month that starts from first_day to last_day (datetime.date values), in order."""
    calendar = icu.Calendar.createInstance(icu.TimeZone.getGMT(), icu.Locale("zh_CN@calendar=chinese"))
    fields = icu.UCalendarDateFields
    months = []
    day = first_day
    while day <= last_day:
        noon = datetime.datetime(day.year, day.month, day.day, 12)
        calendar.setTime((noon - _EPOCH).total_seconds())
        if calendar.get(fields.DATE) == 1:
            months.append(LunarMonth(calendar.get(fields.EXTENDED_YEAR) - _CHINESE_YEAR_OFFSET,
                                     calendar.get(fields.MONTH) + 1,
                                     calendar.get(_IS_LEAP_MONTH) != 0, day))
        day += datetime.timedelta(days=1)
    return months
