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
    if (file.size() > MaxFileSize)
        throw Exception(Format(TKoRSStore::GetInstance()->GetInvalidImportingFileFmt(),
            {fileName, TKoRSStore::GetInstance()->GetCSVFileTypeName()}));
    Load(TCommaTextTable::DecodeText(file.readAll()));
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
    recordOffset_ = 0;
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
    const qsizetype width = header_.size();
    if (width <= 0 || values_.isEmpty() || values_.size() % width != 0)
        return 0;
    return static_cast<int>(values_.size() / width);
}

void TCSVFileReader::First()
{
    recordOffset_ = 0;
}

bool TCSVFileReader::Eof() const
{
    return values_.isEmpty() || recordOffset_ > values_.size() - 1;
}

void TCSVFileReader::Next()
{
    recordOffset_ += header_.size();
}

QVariant TCSVFileReader::GetFieldValue(int index) const
{
    const qsizetype position = recordOffset_ + index;
    if (index < 0 || position >= values_.size())
        return QString();
    return values_.at(position);
}
