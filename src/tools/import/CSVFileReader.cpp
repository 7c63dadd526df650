/*
 * Reads a whole CSV file into memory and offers its records through a cursor. The constructor
 * checks, decodes and parses the file, and Load stores the header and values and puts the cursor
 * on the first record. FromText enters at Load and so skips the limits on file size and header
 * width. A caller walks the records with First, Eof and Next, while GetFieldValue and
 * GetRecordLine answer for the record under the cursor.
 */
#include "import/CSVFileReader.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "qrCommaTextParser.h"
#include "qrFormat.h"

#include <QFile>
#include <QFileInfo>

TCSVFileReader::TCSVFileReader(const QString& fileName)
{
    QFile file(fileName);
    if (!QFileInfo::exists(fileName))
        throw Exception(Format(TKoRSStore::GetInstance()->GetFileNotExistsErrorFmt(), {fileName}));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(TKoRSStore::GetInstance()->GetFileNotReadable());
    // Checked before readAll, so that an oversized file is refused without being read into memory.
    if (file.size() > MaxFileSize)
        throw Exception(Format(TKoRSStore::GetInstance()->GetInvalidImportingFileFmt(),
            {fileName, TKoRSStore::GetInstance()->GetCSVFileTypeName()}));
    Load(TCommaTextTable::DecodeText(file.readAll()));
    if (header_.size() > TCommaTextTable::MaxWidth)
        throw EImportFileTooWide(Format(TKoRSStore::GetInstance()->GetImportTooManyFieldsFmt(),
            {fileName, int(header_.size()), int(TCommaTextTable::MaxWidth)}));
}

std::shared_ptr<TCSVFileReader> TCSVFileReader::FromText(const QString& text)
{
    std::shared_ptr<TCSVFileReader> reader(new TCSVFileReader());
    reader->Load(text);
    return reader;
}

void TCSVFileReader::Load(const QString& text)
{
    TCommaTextTable table = TCommaTextTable::Read(text);
    header_ = std::move(table.Header);
    values_ = std::move(table.Values);
    unterminatedQuote_ = table.UnterminatedQuote;
    record_ = 0;
}

int TCSVFileReader::GetFieldCount() const
{
    return static_cast<int>(header_.size());
}

QString TCSVFileReader::GetFieldName(int index) const
{
    return header_.value(index);
}

int TCSVFileReader::GetRecordCount() const
{
    // Without a header no record counts, so Eof is true from the start.
    return header_.isEmpty() ? 0 : static_cast<int>(values_.RecordCount());
}

void TCSVFileReader::First()
{
    record_ = 0;
}

bool TCSVFileReader::Eof() const
{
    return record_ >= GetRecordCount();
}

void TCSVFileReader::Next()
{
    ++record_;
}

QVariant TCSVFileReader::GetFieldValue(int index) const
{
    if (index < 0 || index >= header_.size())
        return QString();
    return values_.Value(record_, index);
}

int TCSVFileReader::GetRecordLine() const
{
    // The header is the file's first line.
    return static_cast<int>(values_.FirstLine(record_)) + 1;
}
