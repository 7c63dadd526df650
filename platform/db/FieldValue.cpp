/*
 * Converts loose variants into the one kind each column type holds, and turns day numbers into
 * dates, times and text and back. TryConvert settles Null first, then values already held rightly,
 * then blank text, and only then converts by type; Convert wraps it and turns a refusal into an
 * error naming the field. Numbers, Booleans and dates meet in ToNumber, which the integer, float,
 * Boolean and date-time conversions fall back on. Date-times are doubles, with whole days before
 * the point and the time of day after it.
 */
#include "FieldValue.h"

#include "DatabaseError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <limits>
#include <utility>

namespace
{

// The date whose day number is 0, so 31 December 1899 is 1 and 29 December 1899 is -1.
const qint64 kDayZeroJulian = QDate(1899, 12, 30).toJulianDay();
constexpr qint64 kMsecsPerDay = 86400000;

bool IsNumberVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The value as a number when it is one, a Boolean (-1/0), a date or a numeric text.
bool ToNumber(const QVariant& value, double& number)
{
    if (value.typeId() == QMetaType::Bool) {
        number = value.toBool() ? -1.0 : 0.0;
        return true;
    }
    if (IsNumberVariant(value)) {
        number = value.toDouble();
        return std::isfinite(number);
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        number = TFieldValue::FromDateTime(dateTime.date(), dateTime.time());
        return true;
    }
    if (value.typeId() == QMetaType::QDate) {
        number = TFieldValue::FromDateTime(value.toDate());
        return true;
    }
    bool ok = false;
    // The C locale reads a decimal point whatever the user's settings are. Texts such as "inf" or
    // "nan" may parse, so the finite test below refuses them. The output may have been overwritten
    // even when the result is false.
    number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    return ok && std::isfinite(number);
}

// The numbers an integer column holds. A byte column is unsigned, as Jet's TINYINT is.
std::pair<int, int> IntegerRange(TFieldType type)
{
    switch (type) {
    case ftByte:
        return {0, 255};
    case ftSmallint:
        return {-32768, 32767};
    default:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }
}

bool ToInteger(const QVariant& value, TFieldType type, QVariant& result)
{
    double number = 0;
    if (!ToNumber(value, number))
        return false;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    // The range is tested after rounding and before the cast, so for a byte column 255.4 is stored
    // as 255, while 255.5 becomes 256 and is refused; a cast of a double outside int would be
    // undefined.
    const double rounded = std::nearbyint(number);
    const auto [low, high] = IntegerRange(type);
    if (rounded < low || rounded > high)
        return false;
    result = static_cast<int>(rounded);
    return true;
}

// The words are tried first, in any letter case; other text must be a number, so "0" is False, "2"
// is True and "yes" is refused.
bool ToBoolean(const QVariant& value, QVariant& result)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            result = true;
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            result = false;
            return true;
        }
    }
    double number = 0;
    if (!ToNumber(value, number))
        return false;
    result = number != 0.0;
    return true;
}

bool ToDateTimeNumber(const QVariant& value, QVariant& result)
{
    TDateTime dateTime = 0;
    // Date text is tried before plain numbers, so "1900-01-01" gives 2, and a text such as "2.5"
    // is still taken as a day number.
    if (value.typeId() == QMetaType::QString && TFieldValue::TextToDateTime(value.toString(), dateTime)) {
        result = dateTime;
        return true;
    }
    double number = 0;
    if (!ToNumber(value, number))
        return false;
    result = number;
    return true;
}

// A value already held as the column stores it (a finite number for the real columns) converts
// to itself; asking the meta-type system about it again costs every assignment of a field.
bool HeldAsStored(const QVariant& value, TFieldType type)
{
    switch (type) {
    case ftInteger:
    case ftSmallint:
    case ftByte: {
        if (TFieldValue::TypeId(value) != QMetaType::Int)
            return false;
        const auto [low, high] = IntegerRange(type);
        return value.value<int>() >= low && value.value<int>() <= high;
    }
    case ftFloat:
    case ftDateTime:
        return TFieldValue::TypeId(value) == QMetaType::Double && std::isfinite(value.value<double>());
    case ftBoolean:
        return TFieldValue::TypeId(value) == QMetaType::Bool;
    case ftString:
    case ftMemo:
        return TFieldValue::TypeId(value) == QMetaType::QString;
    // Blobs and untyped columns are not recognised here, so their values go the longer way through
    // TryConvert, and IsCanonical is false for them even when they hold bytes.
    default:
        return false;
    }
}

QString NumberText(double number)
{
    // The shortest digits that read back as the same double, so 0.1 is written "0.1" without
    // trailing noise.
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

} // namespace

bool TFieldValue::IsCanonical(const QVariant& value, TFieldType type)
{
    return !IsNull(value) && HeldAsStored(value, type);
}

// Returns false when the value does not fit the type. Null converts to Null for every type, so
// whether a column requires a value has to be checked elsewhere; the declared length of a string
// is not checked either.
bool TFieldValue::TryConvert(const QVariant& value, TFieldType type, QVariant& result)
{
    if (TFieldValue::IsNull(value)) {
        result = QVariant();
        return true;
    }
    if (HeldAsStored(value, type)) {
        result = value;
        return true;
    }
    // Blank text means Null for number, date and Boolean columns, where it would otherwise be
    // refused. Text columns keep it as it is: a QString has already returned above.
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    switch (type) {
    case ftInteger:
    case ftSmallint:
    case ftByte:
    case ftFloat:
    case ftDateTime:
    case ftBoolean:
        if (emptyText) {
            result = QVariant();
            return true;
        }
        break;
    default:
        break;
    }
    switch (type) {
    case ftInteger:
    case ftSmallint:
    case ftByte:
        return ToInteger(value, type, result);
    case ftFloat: {
        double number = 0;
        if (!ToNumber(value, number))
            return false;
        result = number;
        return true;
    }
    case ftDateTime:
        return ToDateTimeNumber(value, result);
    case ftBoolean:
        return ToBoolean(value, result);
    case ftString:
    case ftMemo:
        // Booleans and floats are spelt here as ToText spells them, so a value reads the same
        // whether it is stored in a text column or shown from its own. Bytes are read as UTF-8,
        // matching the blob case, which writes text as UTF-8.
        if (value.typeId() == QMetaType::Bool)
            result = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            result = NumberText(value.toDouble());
        else if (value.typeId() == QMetaType::QByteArray)
            result = QString::fromUtf8(value.toByteArray());
        else
            result = value.toString();
        return true;
    case ftBlob:
        result = value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
        return true;
    case ftUnknown:
        break;
    }
    // Reached for an untyped column, which takes the value unchanged.
    result = value;
    return true;
}

QVariant TFieldValue::Convert(const QVariant& value, TFieldType type, const QString& fieldName)
{
    QVariant result;
    if (!TryConvert(value, type, result))
        throw EDatabaseError(TDBErrorText::InvalidValue(fieldName, value.toString()));
    return result;
}

QString TFieldValue::ToText(const QVariant& value, TFieldType type)
{
    if (TFieldValue::IsNull(value))
        return {};
    switch (type) {
    case ftFloat:
        return NumberText(value.toDouble());
    case ftDateTime:
        return DateTimeToText(value.toDouble());
    case ftBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftBlob:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

// The time of day is added away from zero, so before day 0 it is subtracted: 06:00 on 29 December
// 1899 is -1 - 0.25 = -1.25. SplitDayNumber relies on this when it takes the absolute value of the
// fraction.
TDateTime TFieldValue::FromDateTime(const QDate& date, const QTime& time)
{
    const double days = static_cast<double>(date.toJulianDay() - kDayZeroJulian);
    const double fraction = static_cast<double>(time.msecsSinceStartOfDay()) / kMsecsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

namespace
{

// Whole days and milliseconds of the time of day, the time rounded to the millisecond.
void SplitDayNumber(TDateTime value, qint64& days, qint64& msecs)
{
    // Truncating rather than flooring keeps the day of a negative number: -1.25 splits into day -1
    // and 0.25 of a day, 21600000 ms or 06:00. Numbers between -1 and 0 fall on day 0, so -0.25
    // and 0.25 are the same moment.
    const double datePart = std::trunc(value);
    days = static_cast<qint64>(datePart);
    msecs = std::llround(std::fabs(value - datePart) * kMsecsPerDay);
    // Rounding can fill up the day: 1.999999999999 gives day 1 and 86400000 ms, which is not a
    // time of day, so it becomes day 2 at midnight. Before day 0 the carry goes one day down, in
    // the direction the number was cut.
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        days += value >= 0 ? 1 : -1;
    }
}

} // namespace

QDate TFieldValue::ToDate(TDateTime value)
{
    // Tested before the split, which casts to an integer; a number that is not held gives an
    // invalid date.
    if (!TDateTimeLine::Holds(value))
        return {};
    qint64 days = 0;
    qint64 msecs = 0;
    // ToTime uses the same split, so a time rounded up to midnight comes with the next date in
    // both.
    SplitDayNumber(value, days, msecs);
    return QDate::fromJulianDay(kDayZeroJulian + days);
}

QTime TFieldValue::ToTime(TDateTime value)
{
    if (!TDateTimeLine::Holds(value))
        return {};
    qint64 days = 0;
    qint64 msecs = 0;
    SplitDayNumber(value, days, msecs);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}

QString TFieldValue::DateTimeToText(TDateTime value)
{
    if (!TDateTimeLine::Holds(value))
        return {};
    const QDate date = ToDate(value);
    const QTime time = ToTime(value);
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    // Midnight is left out, so 2.0 reads "1900-01-01" and 2.25 reads "1900-01-01 06:00:00".
    // Milliseconds are not written, so text does not bring them back.
    if (time == QTime(0, 0))
        return dateText;
    return dateText + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

// Takes a date alone, meaning midnight, or a date and a time parted by spaces, with or without
// seconds. The output is written only on success, so a caller's value survives a refusal.
bool TFieldValue::TextToDateTime(const QString& text, TDateTime& value)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    QTime time(0, 0);
    if (parts.size() == 2) {
        time = QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(parts[1], QStringLiteral("HH:mm"));
    }
    if (!date.isValid() || !time.isValid())
        return false;
    value = FromDateTime(date, time);
    return true;
}
