#pragma once

#include <QByteArray>
#include <QString>

// The ANSI code pages of RTF text (\ansicpg, \fcharset, \cpg).
class TRtfCodePages
{
public:
    // Code page of a font character set number; 0 when the set names none (use the document's).
    static int FromCharset(int charset);
    // Text of bytes in a code page; a page this system cannot decode is read as Windows-1252.
    static QString Decode(const QByteArray& bytes, int codePage);
};
