#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The values of comma-separated text, one after another: their characters kept in one string with the
// end of each, so that a large file's values take two blocks of memory rather than one each.
class TCommaTextValues
{
public:
    qsizetype size() const { return static_cast<qsizetype>(ends_.size()); }
    bool isEmpty() const { return ends_.empty(); }
    // A null string for an empty value.
    QString at(qsizetype index) const;
    QStringList ToList() const;

    void Reserve(qsizetype values, qsizetype characters);
    void Append(QStringView value);

private:
    QString characters_;
    std::vector<qsizetype> ends_;
};

// Comma-separated text as the import reads it: values separated by commas, records by CR (a LF right
// after it is skipped), values that hold commas, quotes or line breaks enclosed in double quotes with
// inner quotes doubled. After a closing quote the characters up to the next comma or line end belong
// to the value unquoted, so a stray blank there cannot swallow the records that follow.
class TCommaTextParser
{
public:
    // The values of every record of the text, one record after another. A width above 0 makes each
    // record exactly that wide: values beyond it are dropped, missing ones are empty; 0 or less keeps
    // records as they are. An empty last value that no line end follows is not stored. A quoted value
    // that the text never closes runs to its end; unterminatedQuote, when given, tells of it.
    static TCommaTextValues Parse(QStringView text, int width, bool* unterminatedQuote = nullptr);
};

// A whole comma-separated file: the names of its first line and the values of the others, each
// record exactly as wide as the header.
struct TCommaTextTable {
    QStringList Header;
    TCommaTextValues Values;
    bool UnterminatedQuote = false;

    // UTF-16 after its byte-order mark in either order, UTF-8 with or without its mark; other bytes
    // are read as Latin-1, so that no character is replaced.
    static QString DecodeText(const QByteArray& bytes);
    // Every line break, also inside a quoted value, ends a line; the first line alone is the header.
    static TCommaTextTable Read(const QString& text);
};
