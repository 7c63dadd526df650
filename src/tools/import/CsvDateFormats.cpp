#include "import/CsvDateFormats.h"

#include <QLocale>

#include <functional>

namespace
{

// The format with each run of the letter outside quoted text replaced by the run that newLength gives
// for its length.
QString RewriteRuns(const QString& format, QChar letter, const std::function<int(int)>& newLength)
{
    QString result;
    result.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != letter) {
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format.at(end) == letter)
            ++end;
        result += QString(newLength(int(end - i)), letter);
        i = end;
    }
    return result;
}

QString FourDigitYear(const QString& format)
{
    return RewriteRuns(format, u'y', [](int length) { return length == 2 ? 4 : length; });
}

// Month names become month numbers; "M" and "d" read one digit or two, with or without a leading 0.
QString NumericMonthsAndDays(const QString& format)
{
    const QString months = RewriteRuns(format, u'M', [](int) { return 1; });
    // Three or more d's name the weekday.
    return RewriteRuns(months, u'd', [](int length) { return length <= 2 ? 1 : length; });
}

bool HasTwoDigitYear(const QString& format)
{
    return FourDigitYear(format) != format;
}

// Whether the format names the day before the month, outside quoted text.
bool NamesDayFirst(const QString& format)
{
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'd' || c == u'M'))
            return c == u'd';
    }
    return false;
}

} // namespace

QString TCsvDateFormats::ExportFormat(const QString& shortFormat)
{
    return FourDigitYear(RewriteRuns(shortFormat, u'M', [](int length) { return length >= 3 ? 2 : length; }));
}

QList<TCsvDateFormats::TImportFormat> TCsvDateFormats::ImportFormats(const QLocale& locale)
{
    QList<TImportFormat> formats;
    const auto add = [&formats](const QString& format) {
        for (const TImportFormat& known : formats) {
            if (known.Format == format)
                return;
        }
        formats.append({format, HasTwoDigitYear(format)});
    };
    for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QString format = locale.dateFormat(type);
        for (const QString& form : {format, NumericMonthsAndDays(format)}) {
            add(form);
            add(FourDigitYear(form));
        }
    }
    return formats;
}

QStringList TCsvDateFormats::LocaleFreeFormats(const QLocale& locale)
{
    QStringList formats {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy.M.d"),
        QStringLiteral("yyyyMMdd"), QStringLiteral("d.M.yyyy")};
    const bool dayFirst = NamesDayFirst(locale.dateFormat(QLocale::ShortFormat));
    for (const QChar separator : {u'/', u'-'}) {
        const QString dayMonth = QStringLiteral("d%1M%1yyyy").arg(separator);
        const QString monthDay = QStringLiteral("M%1d%1yyyy").arg(separator);
        formats << (dayFirst ? dayMonth : monthDay) << (dayFirst ? monthDay : dayMonth);
    }
    return formats;
}

QDate TCsvDateFormats::InTwoDigitYearWindow(QDate read, QDate today, TTwoDigitYearWindow window)
{
    const auto inCentury = [&read](int first) {
        const int year = first + ((read.year() - first) % 100 + 100) % 100;
        return QDate(year, read.month(), read.day());
    };
    if (window == TTwoDigitYearWindow::AroundToday)
        return inCentury(today.year() - 80);
    // The day of this year still to come lies a hundred years back.
    const QDate date = inCentury(today.year() - 99);
    return date > today ? inCentury(today.year() - 100) : date;
}
