#pragma once

#include "import/ImportDataProvider.h"
#include "qrCommaTextParser.h"

#include <QStringList>

// A comma-separated file read whole when it is made: the names of its first line and the records of
// the others, each exactly as wide as the header (TCommaTextTable).
class TCSVFileReader : public IImportDataProvider
{
public:
    // Files above this size are refused rather than read into memory.
    static constexpr qint64 MaxFileSize = 512LL * 1024 * 1024;

    // Raises Exception when the file is missing, cannot be read or is too large.
    explicit TCSVFileReader(const QString& fileName);
    // The text of a file already decoded.
    static std::shared_ptr<TCSVFileReader> FromText(const QString& text);

    int GetFieldCount() const override;
    QString GetFieldName(int index) const override;
    // The number of values divided by the header's width; 0 when either is 0 or they do not divide.
    int GetRecordCount() const override;
    void First() override;
    bool Eof() const override;
    void Next() override;
    QVariant GetFieldValue(int index) const override;

    // A quoted value that the file never closed runs to its end.
    bool HasUnterminatedQuote() const { return unterminatedQuote_; }

private:
    TCSVFileReader() = default;
    void Load(const QString& text);

    QStringList header_;
    TCommaTextValues values_;
    qsizetype recordOffset_ = 0;
    bool unterminatedQuote_ = false;
};
