#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The records of comma-separated text, their values one after another: the characters kept in one
// string with the end of each value and the first value of each record, so that a large file's values
// take three blocks of memory rather than one each. A record keeps only the values it has: the values
// a narrow record lacks take no room.
class TCommaTextValues
{
public:
    explicit TCommaTextValues(int width = 0)
        : width_(width)
    {
    }

    qsizetype RecordCount() const { return static_cast<qsizetype>(records_.size()); }
    // A column the record lacks is a null string, as is an empty value.
    QString Value(qsizetype record, qsizetype column) const;
    // Every record's values one after another, each record made as wide as the width (when above 0).
    QStringList ToList() const;
    // The line of the text on which the record begins, 1 for the first record's; a line break inside a
    // quoted value moves the records after it down.
    qsizetype FirstLine(qsizetype record) const;

    void Append(QStringView value);
    // Ends the record, which took that many lines of the text.
    void EndRecord(qsizetype lines = 1);

private:
    QString ValueAt(qsizetype index) const;
    qsizetype RecordEnd(qsizetype record) const;

    int width_;
    QString characters_;
    std::vector<qsizetype> ends_;
    // The index in ends_ of each record's first value.
    std::vector<qsizetype> records_;
    // The records that begin more than one line below the record before them, each with its first line;
    // the lines of the others follow from them.
    std::vector<std::pair<qsizetype, qsizetype>> lineJumps_;
    // The line on which the next record begins.
    qsizetype nextLine_ = 1;
    bool recordOpen_ = false;
};

// Comma-separated text as the import reads it: values separated by commas, records by CR (a LF right
// after it is skipped), values that hold commas, quotes or line breaks enclosed in double quotes with
// inner quotes doubled. After a closing quote the characters up to the next comma or line end belong
// to the value unquoted, so a stray blank there cannot swallow the records that follow.
class TCommaTextParser
{
public:
    // The values of every record of the text, one record after another. A width above 0 drops the
    // values beyond it, and a record's missing values read as empty; 0 or less keeps records as they
    // are. An empty last value that no line end follows is not stored. A quoted value
    // that the text never closes runs to its end; unterminatedQuote, when given, tells of it.
    static TCommaTextValues Parse(QStringView text, int width, bool* unterminatedQuote = nullptr);
};

// A whole comma-separated file: the names of its first line and the values of the others, each
// record read as wide as the header.
struct TCommaTextTable {
    // More names than any record type has fields: the rest of such a file is not read.
    static constexpr qsizetype MaxWidth = 1000;

    QStringList Header;
    TCommaTextValues Values;
    bool UnterminatedQuote = false;

    // UTF-16 after its byte-order mark in either order, UTF-8 with or without its mark; other bytes
    // are read as Latin-1, so that no character is replaced.
    static QString DecodeText(const QByteArray& bytes);
    // Every line break, also inside a quoted value, ends a line; the first line alone is the header.
    // A header of more than MaxWidth names leaves the values empty.
    static TCommaTextTable Read(const QString& text);
};
