#pragma once

#include "Exception.h"
#include "import/ImportDataProvider.h"
#include "qrCommaTextParser.h"

#include <QStringList>

// A file whose first line names more fields than an import can take (TCommaTextTable::MaxWidth).
class EImportFileTooWide : public Exception
{
public:
    using Exception::Exception;
};

// A comma-separated file read whole when it is made: the names of its first line and the records of
// the others, each read as wide as the header (TCommaTextTable).
class TCSVFileReader : public IImportDataProvider
{
public:
    // Files above this size are refused rather than read into memory.
    static constexpr qint64 MaxFileSize = 512LL * 1024 * 1024;

    // Raises Exception when the file is missing, cannot be read or is too large, EImportFileTooWide
    // when its header names too many fields.
    explicit TCSVFileReader(const QString& fileName);
    // The text of a file already decoded.
    static std::shared_ptr<TCSVFileReader> FromText(const QString& text);

    int GetFieldCount() const override;
    QString GetFieldName(int index) const override;
    // The lines after the header; 0 without a header.
    int GetRecordCount() const override;
    void First() override;
    bool Eof() const override;
    void Next() override;
    QVariant GetFieldValue(int index) const override;
    int GetRecordLine() const override;

    // A quoted value that the file never closed runs to its end.
    bool HasUnterminatedQuote() const { return unterminatedQuote_; }

private:
    TCSVFileReader() = default;
    void Load(const QString& text);

    QStringList header_;
    TCommaTextValues values_;
    qsizetype record_ = 0;
    bool unterminatedQuote_ = false;
};
