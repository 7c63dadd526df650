#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a document as RTF 1.x that word processors read: fonts, sizes, bold, italic, underline,
// strikeout, super- and subscript, text and background colours, paragraph alignment, indents and spacing,
// bullets and numbering, tables (with merged cells), hyperlinks, line breaks and pictures (JPEG kept as
// JPEG, any other picture as PNG). Text outside ASCII is written as Unicode escapes.
class TRtfWriter
{
public:
    static QByteArray Write(const QTextDocument& document);
};
