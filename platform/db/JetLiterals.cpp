#include "JetLiterals.h"

#include "Exception.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr qint64 kMSecsPerDay = 86400000;
// Julian day of 1899-12-30, day 0 of TDateTime.
constexpr qint64 kJulianDayOfZero = 2415019;

} // namespace

QString TJetLiterals::IntToSQL(qint64 value)
{
    return QString::number(value);
}

QString TJetLiterals::FloatToSQL(double value)
{
    QR_ASSERT(std::isfinite(value));
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QLatin1String(".0");
    return text;
}

QString TJetLiterals::BoolToSQL(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString TJetLiterals::StrToSQL(const QString& value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString TJetLiterals::DateTimeToSQL(TDateTime value)
{
    QR_ASSERT(std::isfinite(value));
    // A negative day number counts days back from day 0 while its fraction still runs forward
    // from midnight.
    const auto totalMSecs = static_cast<qint64>(std::llround(value * kMSecsPerDay));
    const qint64 day = totalMSecs / kMSecsPerDay;
    const qint64 msOfDay = std::llabs(totalMSecs) % kMSecsPerDay;
    const QDate date = QDate::fromJulianDay(kJulianDayOfZero + day);
    const qint64 seconds = msOfDay / 1000;
    return QStringLiteral("#%1 %2:%3:%4#")
        .arg(date.toString(Qt::ISODate))
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<TDateTime> TJetLiterals::ParseDateLiteral(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
        match.captured(3).toInt());
    const int hour = match.captured(4).toInt();
    const int minute = match.captured(5).toInt();
    const int second = match.captured(6).toInt();
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const auto day = static_cast<double>(date.toJulianDay() - kJulianDayOfZero);
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    return day >= 0 ? day + fraction : day - fraction;
}
