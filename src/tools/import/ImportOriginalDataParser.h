#pragma once

#include "import/CsvDateFormats.h"

#include <QDate>
#include <QString>
#include <QStringView>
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
    // A date whose day and month both orders read is read in the order given.
    virtual bool ParseDateTime(
        const QString& columnName, const QVariant& value, QVariant& result, TDayMonthOrder order) const = 0;
    virtual bool ParseBoolean(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    virtual bool ParseInteger(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    virtual bool ParseInt64(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    virtual bool ParseFloat(const QString& columnName, const QVariant& value, QVariant& result) const = 0;
    // Where ParseDateTime places the years of two digits of the column.
    virtual TTwoDigitYearWindow TwoDigitYearWindow(const QString& columnName) const = 0;
};
using IImportOriginalDataParserPtr = std::shared_ptr<IImportOriginalDataParser>;

// The converter of one record table. Numbers and dates are read tolerantly: the locale-independent
// forms ("." as decimal point, ISO dates) first, then those of the program's locale (QLocale()), dates
// also with their months and days as numbers and with two or four year digits, and last the numeric
// dates that read alike in every language (TCsvDateFormats::LocaleFreeFormats). A year of two digits
// in a column that can only hold days gone by (a birthday, an anniversary, a task's completion) falls
// into the hundred years ending today; in others, around today. An integer column that reads
// no number takes the code of its text where the table has one (importance, gender, task state, diary
// icon, outgoing authentication).
class TImportOriginalDataParser : public IImportOriginalDataParser
{
public:
    explicit TImportOriginalDataParser(QString tableName);

    bool ParseString(const QString& columnName, const QVariant& value, QVariant& result) const override;
    // A date alone gives midnight of that day; a time alone gives that time of day 0.
    bool ParseDateTime(const QString& columnName, const QVariant& value, QVariant& result,
        TDayMonthOrder order) const override;
    bool ParseBoolean(const QString& columnName, const QVariant& value, QVariant& result) const override;
    bool ParseInteger(const QString& columnName, const QVariant& value, QVariant& result) const override;
    bool ParseInt64(const QString& columnName, const QVariant& value, QVariant& result) const override;
    bool ParseFloat(const QString& columnName, const QVariant& value, QVariant& result) const override;
    TTwoDigitYearWindow TwoDigitYearWindow(const QString& columnName) const override;

    // The day number of a text as ParseDateTime reads it; false when it reads none. A year of two
    // digits falls into the window around the clock's today (TCsvDateFormats::InTwoDigitYearWindow).
    // Day and month between slashes or dashes that both orders read are read in the order given; in the
    // locale's order the one order that reads them wins, else the locale's. The work is bounded
    // whatever the text's length: no date and time is written in many characters.
    static bool TextToDateTime(const QString& text, double& value,
        TTwoDigitYearWindow window = TTwoDigitYearWindow::AroundToday,
        TDayMonthOrder order = TDayMonthOrder::Locale);

private:
    // Null when the text is no date, or no time of day.
    static QDate ReadDate(QStringView text, TTwoDigitYearWindow window, TDayMonthOrder order);
    // Tries the forms of the time of day that hold that many runs of blanks or more.
    static QTime ReadTime(QStringView text, int fewestBlankRuns);

    QString tableName_;
};
