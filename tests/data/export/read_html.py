import json
import subprocess
import sys
import xml.etree.ElementTree as ET

name = sys.stdin.read().strip()
xml = subprocess.run(['xmllint', '--html', '--xmlout', '--nowarning', '--noent', name],
                     check=True, capture_output=True).stdout
# xmllint writes the entities out as characters; ElementTree knows no HTML entities.
root = ET.fromstring(xml)


def text(element):
    result = element.text or ''
    for child in element:
        result += '\r\n' if child.tag == 'br' else text(child)
        result += child.tail or ''
    return result


title = root.find('.//title')
print(json.dumps([text(title) if title is not None else None]))
for row in root.iter('tr'):
    print(json.dumps([text(cell) for cell in row if cell.tag in ('td', 'th')]))
