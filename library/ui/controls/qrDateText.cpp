/*
 * Turns typed text into a date by trying a list of format strings in order and taking the first
 * that yields a valid date. Parse has the list built anew for each call, with the field's display
 * format ahead of the locale's own forms, so the order decides what an ambiguous text means.
 */
#include "controls/qrDateText.h"

#include <QStringList>

QString TqrDateText::WithFullYear(QString format)
{
    // Without this test "yyyy" would become "yyyyyyyy", because both of its "yy" pairs would be
    // replaced.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

namespace
{

QStringList Formats(const QLocale& locale, const QString& displayFormat)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    // For "M/d/yy" the "d" is at 2 and the "M" at 0, so the month comes first.
    const bool dayFirst = shortFormat.indexOf(QLatin1Char('d')) < shortFormat.indexOf(QLatin1Char('M'));
    QStringList formats {displayFormat, TqrDateText::WithFullYear(displayFormat), shortFormat, TqrDateText::WithFullYear(shortFormat),
        locale.dateFormat(QLocale::LongFormat), QStringLiteral("yyyy-M-d")};
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('.'), QLatin1Char('-')}) {
        // With "/" and the month first, this gives "M/d/yy" and then "M/d/yyyy".
        const QString dayMonth = dayFirst ? QStringLiteral("d%1M") : QStringLiteral("M%1d");
        formats.append(dayMonth.arg(separator) + separator + QStringLiteral("yy"));
        formats.append(dayMonth.arg(separator) + separator + QStringLiteral("yyyy"));
    }
    for (const QString& month : {QStringLiteral("MMMM"), QStringLiteral("MMM")}) {
        formats.append(QStringLiteral("d %1 yyyy").arg(month));
        formats.append(QStringLiteral("%1 d yyyy").arg(month));
        formats.append(QStringLiteral("%1 d, yyyy").arg(month));
    }
    return formats;
}

} // namespace

QDate TqrDateText::Parse(const QString& text, const QLocale& locale, const QString& displayFormat)
{
    const QString typed = text.simplified();
    if (typed.isEmpty())
        return {};
    for (const QString& format : Formats(locale, displayFormat)) {
        const QDate date = locale.toDate(typed, format);
        if (!date.isValid())
            continue;
        // A year typed in two digits falls in 1950 to 2049, not in the 1900s only.
        const bool twoDigitYear = !format.contains(QStringLiteral("yyyy"));
        // Qt reads a two-digit year as 19xx: 25 gives 1925 and becomes 2025, while 85 stays 1985.
        return twoDigitYear && date.year() < 1950 ? date.addYears(100) : date;
    }
    return {};
}
