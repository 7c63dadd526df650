/*
 * Writes values as Jet SQL literals and reads a date literal back, leaving the calendar work to
 * TFieldValue.
 */
#include "JetLiterals.h"

#include "DatabaseError.h"
#include "FieldValue.h"

#include <QLocale>

#include <cmath>

QString TJetLiterals::IntToSQL(qint64 value)
{
    return QString::number(value);
}

QString TJetLiterals::FloatToSQL(double value)
{
    QR_ASSERT(std::isfinite(value));
    // Plain decimals for the magnitudes of day numbers, orders and amounts; an exponent beyond them.
    const double magnitude = std::fabs(value);
    // Zero lies below the plain range and is named on its own. A whole number such as 2 comes out
    // as "2" and gets its ".0" below.
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
    QString text = QString::number(value, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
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
    if (value.contains(QChar(u'\0')))
        throw EqrDBException(TDBErrorText::NulInText());
    // A lone quote would end the literal early: the text it's becomes 'it''s'.
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString TJetLiterals::DateTimeToSQL(TDateTime value)
{
    // A time of 10:00:59.9996 rounds up and is written as 10:01:00, while 10:00:59.999 stays
    // 10:00:59.
    QR_ASSERT(std::isfinite(value));
    // The time is rounded to the millisecond, then the milliseconds are dropped.
    return QLatin1Char('#') + TFieldValue::ToDate(value).toString(QStringLiteral("yyyy-MM-dd"))
        + QLatin1Char(' ') + TFieldValue::ToTime(value).toString(QStringLiteral("HH:mm:ss"))
        + QLatin1Char('#');
}

std::optional<TDateTime> TJetLiterals::ParseDateLiteral(QStringView text)
{
    // Failure is an empty optional rather than 0, since 0 is itself a day number.
    TDateTime value = 0;
    if (!TFieldValue::TextToDateTime(text.toString(), value))
        return std::nullopt;
    return value;
}
