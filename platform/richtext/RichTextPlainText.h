#pragma once

#include <QString>

class QTextDocument;

// Plain text of rich content: the text of every paragraph in reading order (table cells row by row),
// pictures, lines and other objects contributing nothing, paragraphs and line breaks as CR LF, with leading
// and trailing blanks and line breaks trimmed.
class TRichTextPlainText
{
public:
    static QString Of(const QTextDocument& document);
    // Blanks and line breaks (every character up to the space) trimmed from both ends.
    static QString Trimmed(const QString& text);
};
