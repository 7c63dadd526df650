#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// A rich column's value in any form it is found in: the stored form of TRichTextStore, RTF (imports and
// older rows) or plain UTF-8 text. The editor shows values and the plain-text companions are made from
// them by these two, so what a search finds is what the editor shows.
class TRichTextContent
{
public:
    // Replaces the document's content by the value's. False when the value is stored rich text or RTF that
    // cannot be read: the document is then empty, or holds the RTF read before the fault.
    static bool Load(const QByteArray& value, QTextDocument& document);
    // Plain text of the value (TRichTextPlainText); "" for an empty value and when Load fails.
    static QString PlainText(const QByteArray& value);
};
