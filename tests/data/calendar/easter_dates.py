"""Prints Easter Sunday of 1900..2099 by python3-dateutil's western (Gregorian) rule: year month day."""

from dateutil.easter import EASTER_WESTERN, easter

for year in range(1900, 2100):
    day = easter(year, EASTER_WESTERN)
    print(year, day.month, day.day)
