#pragma once

#include <QByteArray>

class QTextCursor;

// Reads RTF as word processors write it and puts it into a document: text in any ANSI code page or as
// Unicode escapes, fonts, sizes, bold, italic, underline, strikeout, super- and subscript, text and
// background colours, paragraph alignment, indents and spacing, bullets and numbering (list tables and the
// older paragraph numbering), tables with merged cells, hyperlinks, line breaks and PNG and JPEG pictures.
// What Qt's text document cannot show (headers, footers, notes, style sheets, metafile pictures, fields other
// than hyperlinks) is left out; a field shows its last result.
class TRtfReader
{
public:
    // Inserts the RTF at the cursor, which ends after it. False when the bytes are not RTF or nest groups
    // deeper than any word processor does; what was read before is kept.
    static bool Insert(const QByteArray& rtf, QTextCursor& cursor);
    // True when the bytes begin like RTF ("{\rtf").
    static bool IsRtf(const QByteArray& bytes);
};
