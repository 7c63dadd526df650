"""Expands daily and weekly rules with python3-dateutil's rrule.

Reads one rule per line on standard input:
    FREQ INTERVAL WEEKDAYS WKST START UNTIL
FREQ is DAILY or WEEKLY; WEEKDAYS is a string of ISO weekday digits (1 Monday .. 7 Sunday), or "-"
for none (every INTERVAL days); WKST is the ISO weekday on which weeks start; START and UNTIL are day
numbers counted from 1899-12-30, both inclusive. Prints one line per rule: the day numbers of its
occurrences, separated by blanks ("-" when there are none).
"""

import sys
from datetime import date, datetime, timedelta

from dateutil.rrule import DAILY, WEEKLY, rrule

EPOCH = date(1899, 12, 30)


def to_datetime(day_number):
    return datetime.combine(EPOCH + timedelta(days=day_number), datetime.min.time())


def day_number(moment):
    return (moment.date() - EPOCH).days


for line in sys.stdin:
    freq, interval, weekdays, wkst, start, until = line.split()
    byweekday = None if weekdays == "-" else [int(digit) - 1 for digit in weekdays]
    rule = rrule(
        DAILY if freq == "DAILY" else WEEKLY,
        dtstart=to_datetime(int(start)),
        interval=int(interval),
        wkst=int(wkst) - 1,
        byweekday=byweekday,
        until=to_datetime(int(until)),
    )
    days = [str(day_number(moment)) for moment in rule]
    print(" ".join(days) if days else "-")
