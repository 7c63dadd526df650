# Reads one ISO date per line and prints its ISO week number (weeks from Monday, the first week the
# one with four days of the new year), from the standard library's datetime.isocalendar.
import datetime
import sys

for line in sys.stdin:
    line = line.strip()
    if line:
        print(datetime.date.fromisoformat(line).isocalendar()[1])
