# Reads a JSON list of comma-separated texts on standard input and prints, for each, one JSON line with
# the rows that Python's csv module reads from it (default dialect, newline="" so that line breaks
# inside quoted values stay as they are) and the line on which each row begins (1 for the first).
import csv
import io
import json
import sys

for text in json.load(sys.stdin):
    reader = csv.reader(io.StringIO(text, newline=""))
    rows = []
    lines = []
    first_line = 1
    for row in reader:
        rows.append(row)
        lines.append(first_line)
        first_line = reader.line_num + 1
    print(json.dumps({"rows": rows, "lines": lines}))
