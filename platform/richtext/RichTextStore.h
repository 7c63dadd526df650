#pragma once

#include <QByteArray>

class QTextDocument;

// The stored form of rich text (the rich columns of the data file):
//   bytes 0-3  "MRTX"
//   bytes 4-5  format version, big-endian (this program writes 1)
//   the rest   zlib stream (qCompress) of a QDataStream (Qt 6.0 encoding) holding
//                the content as Qt rich-text HTML in UTF-8 (formats, tables, lists, links, background),
//                its plain text (TRichTextPlainText) in UTF-8, so lists read it without laying out the
//                content, the number of pictures, then for each, sorted by name: its name and its encoded
//                bytes.
// Pictures keep the bytes they were inserted with, so nothing is lost or re-encoded, and saving a loaded
// document again gives the same bytes.
class TRichTextStore
{
public:
    static constexpr quint16 CurrentVersion = 1;

    static QByteArray Save(const QTextDocument& document);
    // Replaces the document's content by the stored one. False, with the document left empty, when the bytes
    // are not stored rich text of this or an earlier version.
    static bool Load(const QByteArray& stored, QTextDocument& document);
    // The plain text saved with the content; false, with the text empty, when the bytes are not stored rich
    // text of this or an earlier version.
    static bool PlainText(const QByteArray& stored, QString& text);
    // True when the bytes begin like stored rich text.
    static bool IsStoredRichText(const QByteArray& bytes);
};
