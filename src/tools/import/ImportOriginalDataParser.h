#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <memory>

// Turns a value of an import source into the type of its target column. Each operation answers false
// when the value cannot be converted, leaving the result unset.
class IImportOriginalDataParser
{
public:
    virtual ~IImportOriginalDataParser() = default;
    virtual bool ParseString(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    virtual bool ParseDateTime(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    virtual bool ParseBoolean(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    virtual bool ParseInteger(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    virtual bool ParseInt64(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    virtual bool ParseFloat(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
};
using IImportOriginalDataParserPtr = std::shared_ptr<IImportOriginalDataParser>;

// The converter of one record table. Numbers and dates are read tolerantly: the locale-independent
// forms ("." as decimal point, ISO dates) first, then those of the program's locale (QLocale()), dates
// also with their months and days as numbers and with two or four year digits. An integer column that reads
// no number takes the code of its text where the table has one (importance, gender, task state, diary
// icon, outgoing authentication).
class TImportOriginalDataParser : public IImportOriginalDataParser
{
public:
    explicit TImportOriginalDataParser(QString tableName);

    bool ParseString(const QString& columnName, const QVariant& value, QVariant& result) const override;
    // A date alone gives midnight of that day; a time alone gives that time of day 0.
    bool ParseDateTime(const QString& columnName, const QVariant& value, QVariant& result) const override;
    bool ParseBoolean(const QString& columnName, const QVariant& value, QVariant& result) const override;
    bool ParseInteger(const QString& columnName, const QVariant& value, QVariant& result) const override;
    bool ParseInt64(const QString& columnName, const QVariant& value, QVariant& result) const override;
    bool ParseFloat(const QString& columnName, const QVariant& value, QVariant& result) const override;

    // The day number of a text as ParseDateTime reads it; false when it reads none. A year of two
    // digits falls into the window of TCsvDateFormats::InTwoDigitYearWindow around the clock's today.
    static bool TextToDateTime(const QString& text, double& value);

private:
    // Null when the text is no date, or no time of day.
    static QDate ReadDate(const QString& text);
    static QTime ReadTime(const QString& text);

    QString tableName_;
};
