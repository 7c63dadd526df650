import csv
import json
import sys

name = sys.stdin.read().strip()
with open(name, newline='', encoding='utf-8') as f:
    for row in csv.reader(f):
        print(json.dumps(row))
