# Reads a JSON list of comma-separated texts on standard input and prints, for each, one JSON line with
# the rows that Python's csv module reads from it (default dialect, newline="" so that line breaks
# inside quoted values stay as they are).
import csv
import io
import json
import sys

for text in json.load(sys.stdin):
    print(json.dumps(list(csv.reader(io.StringIO(text, newline="")))))
