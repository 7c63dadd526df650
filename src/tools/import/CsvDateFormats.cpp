#include "import/CsvDateFormats.h"

#include <QLocale>

#include <functional>
#include <utility>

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

// Reads a number of minDigits to maxDigits digits (in any script) at the position, and moves past it.
bool ReadNumber(QStringView text, qsizetype& position, int minDigits, int maxDigits, int& number)
{
    int digits = 0;
    number = 0;
    while (digits < maxDigits && position < text.size() && text.at(position).isDigit()) {
        number = number * 10 + text.at(position).digitValue();
        ++position;
        ++digits;
    }
    return digits >= minDigits;
}

// Reads the longest of the names at the position, letter case ignored, and moves past it; answers its
// index, -1 when none is there.
qsizetype ReadName(QStringView text, qsizetype& position, const QStringList& names)
{
    qsizetype found = -1;
    qsizetype longest = 0;
    const QStringView rest = text.sliced(position);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (name.size() > longest && rest.startsWith(name, Qt::CaseInsensitive)) {
            found = i;
            longest = name.size();
        }
    }
    position += longest;
    return found;
}

// The locale's names of the months (twelve a kind, January first) or of the weekdays, in every form.
QStringList Names(const QLocale& locale, bool months)
{
    QStringList names;
    for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int i = 1; i <= (months ? 12 : 7); ++i)
            names.append(months ? locale.monthName(i, type) : locale.dayName(i, type));
        for (int i = 1; i <= (months ? 12 : 7); ++i)
            names.append(months ? locale.standaloneMonthName(i, type) : locale.standaloneDayName(i, type));
    }
    return names;
}

// Moves past the text at the position when it begins there, letter case ignored.
bool ReadLiteral(QStringView text, qsizetype& position, QStringView part)
{
    if (!text.sliced(position).startsWith(part, Qt::CaseInsensitive))
        return false;
    position += part.size();
    return true;
}

// The text that the quoted part of a format beginning at the quote stands for, and where the format
// goes on: two quotes stand for one, inside quoted text and outside.
std::pair<QString, qsizetype> QuotedText(const QString& format, qsizetype quote)
{
    QString quoted;
    qsizetype end = quote + 1;
    while (end < format.size()) {
        const bool isQuote = format.at(end) == u'\'';
        if (isQuote && (end + 1 == format.size() || format.at(end + 1) != u'\''))
            break;
        quoted += format.at(end);
        end += isQuote ? 2 : 1;
    }
    return {end == quote + 1 ? QStringLiteral("'") : quoted, end + 1};
}

// Day, month and year as the fields of a format read them.
struct TDateFields {
    int Day = 0;
    int Month = 0;
    int Year = -1;
    bool TwoDigitYear = false;
};

// Reads the run of a letter of a format at the position: a field of the date, a weekday's name, or
// the letters themselves.
bool ReadField(QStringView text, qsizetype& position, QChar letter, qsizetype run, const QLocale& locale,
    TDateFields& fields)
{
    switch (letter.unicode()) {
    case u'd':
        return run <= 2 ? ReadNumber(text, position, 1, 2, fields.Day)
                        : ReadName(text, position, Names(locale, false)) >= 0;
    case u'M': {
        if (run <= 2)
            return ReadNumber(text, position, 1, 2, fields.Month);
        const qsizetype name = ReadName(text, position, Names(locale, true));
        fields.Month = int(name % 12) + 1;
        return name >= 0;
    }
    case u'y':
        fields.TwoDigitYear = run == 2;
        return (run == 2 || run == 4) && ReadNumber(text, position, int(run), int(run), fields.Year);
    default:
        return ReadLiteral(text, position, QString(run, letter));
    }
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
    const bool dayFirst = LocaleOrder(locale) == TDayMonthOrder::DayFirst;
    for (const QChar separator : {u'/', u'-'}) {
        const QString dayMonth = QStringLiteral("d%1M%1yyyy").arg(separator);
        const QString monthDay = QStringLiteral("M%1d%1yyyy").arg(separator);
        formats << (dayFirst ? dayMonth : monthDay) << (dayFirst ? monthDay : dayMonth);
    }
    return formats;
}

TDayMonthOrder TCsvDateFormats::LocaleOrder(const QLocale& locale)
{
    return NamesDayFirst(locale.dateFormat(QLocale::ShortFormat)) ? TDayMonthOrder::DayFirst
                                                                  : TDayMonthOrder::MonthFirst;
}

QDate TCsvDateFormats::ReadDate(
    QStringView text, const QString& format, const QLocale& locale, QDate today, TTwoDigitYearWindow window)
{
    TDateFields fields;
    qsizetype at = 0;
    for (qsizetype i = 0; i < format.size();) {
        const QChar letter = format.at(i);
        if (letter == u'\'') {
            const auto [quoted, next] = QuotedText(format, i);
            if (!ReadLiteral(text, at, quoted))
                return {};
            i = next;
            continue;
        }
        qsizetype end = i + 1;
        while (end < format.size() && format.at(end) == letter)
            ++end;
        if (!ReadField(text, at, letter, end - i, locale, fields))
            return {};
        i = end;
    }
    if (at != text.size() || fields.Year < 0)
        return {};
    return fields.TwoDigitYear ? InTwoDigitYearWindow(fields.Year, fields.Month, fields.Day, today, window)
                               : QDate(fields.Year, fields.Month, fields.Day);
}

QDate TCsvDateFormats::InTwoDigitYearWindow(
    int twoDigitYear, int month, int day, QDate today, TTwoDigitYearWindow window)
{
    const auto inCentury
        = [twoDigitYear](int first) { return first + ((twoDigitYear - first) % 100 + 100) % 100; };
    int year = inCentury(today.year() - (window == TTwoDigitYearWindow::AroundToday ? 80 : 99));
    // In the hundred years ending today, a day of this year still to come lies a hundred years back.
    if (window == TTwoDigitYearWindow::EndingToday && year == today.year()
        && std::pair(month, day) > std::pair(today.month(), today.day()))
        year -= 100;
    return QDate(year, month, day);
}

std::optional<TCsvDateFormats::TNumericDayMonth> TCsvDateFormats::ReadNumericDayMonth(QStringView text)
{
    TNumericDayMonth date;
    qsizetype at = 0;
    if (!ReadNumber(text, at, 1, 2, date.First) || at >= text.size())
        return std::nullopt;
    const QChar separator = text.at(at);
    if (separator != u'/' && separator != u'-')
        return std::nullopt;
    ++at;
    if (!ReadNumber(text, at, 1, 2, date.Second) || at >= text.size() || text.at(at) != separator)
        return std::nullopt;
    const qsizetype yearStart = ++at;
    if (!ReadNumber(text, at, 2, 4, date.Year) || at - yearStart == 3)
        return std::nullopt;
    if (at < text.size() && !text.at(at).isSpace())
        return std::nullopt;
    date.TwoDigitYear = at - yearStart == 2;
    date.Length = at;
    return date;
}

TDayMonthOrder TCsvDateFormats::TNumericDayMonth::OnlyOrder(QDate today, TTwoDigitYearWindow window) const
{
    const bool dayFirst = Read(true, today, window).isValid();
    if (dayFirst == Read(false, today, window).isValid())
        return TDayMonthOrder::Locale;
    return dayFirst ? TDayMonthOrder::DayFirst : TDayMonthOrder::MonthFirst;
}

bool TCsvDateFormats::TNumericDayMonth::EitherOrder() const
{
    return First != Second && First >= 1 && First <= 12 && Second >= 1 && Second <= 12;
}

QDate TCsvDateFormats::TNumericDayMonth::Read(bool dayFirst, QDate today, TTwoDigitYearWindow window) const
{
    const int day = dayFirst ? First : Second;
    const int month = dayFirst ? Second : First;
    return TwoDigitYear ? InTwoDigitYearWindow(Year, month, day, today, window) : QDate(Year, month, day);
}
