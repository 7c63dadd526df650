/*
 * Small static helpers for text, characters, tolerant number comparison, null values, variants,
 * GUIDs and version texts. Many build on a few cores: the Split methods cut text at the positions
 * PosOfFirst finds, TryStrToInt reads the integers for SplitToIntegers and TextToBool, and the
 * number comparisons rest on SameValue or SameValueExt. Positions handed out are 1-based with 0
 * for not found, while Qt's own are 0-based. Translated texts come from the message store at each
 * call, and the application title is the only state callers can change.
 */
#include "qrUtils.h"

#include "qrFormat.h"
#include "qrMultiLang.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{

constexpr qsizetype kMaxStreamSize = qsizetype(1) << 31;

// The code of 'A' is 65, so it gives 10, and 'F' gives 15. A lower-case 'a' gives 42, so only
// upper-case letters stand for their digit.
int HexDigitValue(QChar c)
{
    return c.unicode() <= '9' ? c.unicode() - 48 : c.unicode() - 55;
}

quint8 HexPairToByte(QChar low, QChar high)
{
    // In "14" the '1' is the low digit and the '4' the high one: 1 + 16 * 4 = 65, the letter A.
    // The mask brings results from other characters into a byte.
    return static_cast<quint8>((HexDigitValue(low) + 16 * HexDigitValue(high)) & 0xFF);
}

// The value of an ASCII digit in the base; -1 for any other character.
int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    return value < base ? value : -1;
}

// Reads the digits from `pos` to the end; false when there are none, another character follows or the
// value exceeds `limit`.
bool ReadDigits(const QString& text, qsizetype pos, int base, quint64 limit, quint64& value)
{
    if (pos >= text.size())
        return false;
    value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text.at(pos), base);
        if (digit < 0)
            return false;
        value = value * base + static_cast<quint64>(digit);
        // Checking after each digit keeps value at or below the limit, at most 0xFFFFFFFF, so the
        // next multiplication by 16 cannot overflow 64 bits however long the text is.
        if (value > limit)
            return false;
    }
    return true;
}

} // namespace

// ---- TStrUtils

int TStrUtils::PosOfFirst(const QStringList& subStrs, const QString& text, int& index)
{
    index = -1;
    qsizetype best = -1;
    for (qsizetype i = 0; i < subStrs.size(); ++i) {
        if (subStrs.at(i).isEmpty())
            continue;
        const qsizetype pos = text.indexOf(subStrs.at(i));
        // The strict comparison lets the earlier entry win a tie: for "a<=b" and the entries "<"
        // and "<=" both match at 1 and index becomes 0. A longer delimiter therefore has to stand
        // before its own prefix.
        if (pos >= 0 && (best < 0 || pos < best)) {
            best = pos;
            index = static_cast<int>(i);
        }
    }
    return static_cast<int>(best + 1);
}

int TStrUtils::LastPos(const QString& subStr, const QString& text)
{
    // lastIndexOf would find an empty text at the end, so it is ruled out first and counts as not
    // found.
    if (subStr.isEmpty())
        return 0;
    return static_cast<int>(text.lastIndexOf(subStr) + 1);
}

int TStrUtils::LastPosOfAny(const QStringList& subStrs, const QString& text)
{
    int last = 0;
    for (const QString& subStr : subStrs)
        last = std::max(last, LastPos(subStr, text));
    return last;
}

bool TStrUtils::HasNonPrintableChar(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !TCharUtils::IsPrintableAscii(c); });
}

QString TStrUtils::JoinStrings(const QStringList& lines, const QString& delimiter)
{
    return lines.join(delimiter);
}

QString TStrUtils::FirstLine(const QString& text)
{
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    return cr < 0 ? text : text.left(cr);
}

QString TStrUtils::JoinIntegers(const QList<int>& values, const QString& delimiter)
{
    // Written in place into room for the longest numbers: the key lists of generated SQL run to
    // 100,000 numbers, and appending each one would check and convert it on its own.
    constexpr qsizetype kMostDigits = 11; // "-2147483648"
    if (values.isEmpty())
        return {};
    // Room for the worst case: two numbers and a one-character delimiter get 1 + 22 = 23 places,
    // of which 1 and -20 use five. The empty list has left already, as size() - 1 would be
    // negative.
    QString joined((values.size() - 1) * delimiter.size() + values.size() * kMostDigits, Qt::Uninitialized);
    QChar* out = joined.data();
    char digits[kMostDigits];
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out = std::copy(delimiter.cbegin(), delimiter.cend(), out);
        char* end = std::to_chars(std::begin(digits), std::end(digits), values[i]).ptr;
        out = std::transform(digits, end, out, [](char digit) { return QChar::fromLatin1(digit); });
    }
    // The places past out were never initialised, so they have to be cut off.
    joined.truncate(out - joined.constData());
    return joined;
}

QStringList TStrUtils::Split(const QString& text, const QString& delimiter, int maxCount)
{
    return SplitByAny(text, {delimiter}, maxCount, true);
}

QStringList TStrUtils::SplitByAny(
    const QString& text, const QStringList& delimiters, int maxCount, bool keepEmpty)
{
    QStringList parts;
    QString rest = text;
    // The loop stops one part short of maxCount so that the uncut rest can be the last: "a,b,c"
    // with 2 gives "a" and "b,c". PosOfFirst skips empty delimiters, so each round consumes at
    // least one character and the loop ends.
    while (maxCount <= 0 || parts.size() < maxCount - 1) {
        int index = -1;
        const int pos = PosOfFirst(delimiters, rest, index);
        if (pos == 0)
            break;
        const QString part = rest.left(pos - 1);
        if (keepEmpty || !part.isEmpty())
            parts << part;
        rest = rest.mid(pos - 1 + delimiters.at(index).size());
    }
    if (keepEmpty || !rest.isEmpty())
        parts << rest;
    return parts;
}

QString TStrUtils::ChangeCase(const QString& text, TLetterCase letterCase)
{
    const QLocale locale;
    switch (letterCase) {
    case TLetterCase::Lower:
        return locale.toLower(text);
    case TLetterCase::Upper:
        return locale.toUpper(text);
    case TLetterCase::FirstUpper:
        return locale.toUpper(text.left(1)) + locale.toLower(text.mid(1));
    default:
        throw EAssertionFailed("letter case 0, 1 or 2", __FILE__, __LINE__);
    }
}

QString TStrUtils::StrToHex(const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // char may be signed; without the cast a byte such as 0xE9 would shift to a negative
        // index. It comes out as "9E".
        const auto byte = static_cast<quint8>(c);
        hex += QLatin1Char(digits[byte & 0x0F]);
        hex += QLatin1Char(digits[byte >> 4]);
    }
    return hex;
}

QString TStrUtils::StrToHex(const QString& text)
{
    return StrToHex(text.toUtf8());
}

QByteArray TStrUtils::HexToBytes(const QString& hex)
{
    if (hex.size() % 2 != 0)
        return {};
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(HexPairToByte(hex.at(2 * i), hex.at(2 * i + 1)));
    return bytes;
}

QString TStrUtils::HexToStr(const QString& hex)
{
    return QString::fromUtf8(HexToBytes(hex));
}

bool TStrUtils::HexToBuffer(const QString& hex, quint8* buffer, qsizetype& size)
{
    if (hex.size() % 2 != 0)
        return false;
    const qsizetype needed = hex.size() / 2;
    // A call with size 0 can thus ask for the room needed: "14A5" returns false with size 2 and
    // leaves the buffer alone.
    if (size < needed) {
        size = needed;
        return false;
    }
    for (qsizetype i = 0; i < needed; ++i)
        buffer[i] = HexPairToByte(hex.at(2 * i), hex.at(2 * i + 1));
    size = needed;
    return true;
}

QList<int> TStrUtils::SplitToIntegers(const QString& text, const QString& delimiter, int defaultValue)
{
    QList<int> values;
    // Each part keeps its place: "1,,x" with default -1 gives 1, -1, -1. An empty text is one
    // empty part, so it gives one default value and not an empty list.
    for (const QString& part : Split(text, delimiter)) {
        int value = 0;
        values << (TryStrToInt(part, value) ? value : defaultValue);
    }
    return values;
}

QStringList TStrUtils::StringsToArray(const QStringList& lines, bool wholeLines)
{
    if (wholeLines)
        return lines;
    QStringList values;
    // Without a "=" indexOf gives -1, and mid(0) takes the whole line; "a=b=c" gives "b=c".
    for (const QString& line : lines)
        values << line.mid(line.indexOf(QLatin1Char('=')) + 1);
    return values;
}

bool TStrUtils::TryStrToInt(const QString& text, int& value)
{
    qsizetype pos = 0;
    while (pos < text.size() && (text.at(pos) == QLatin1Char(' ') || text.at(pos) == QLatin1Char('\t')))
        ++pos;
    const bool negative = pos < text.size() && text.at(pos) == QLatin1Char('-');
    if (pos < text.size() && (negative || text.at(pos) == QLatin1Char('+')))
        ++pos;
    int base = 10;
    if (QStringView(text).mid(pos).startsWith(QLatin1Char('$'))) {
        base = 16;
        pos += 1;
    } else if (QStringView(text).mid(pos).startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        pos += 2;
    }
    // Hexadecimal spans the 32 bits (FFFFFFFF is -1); decimal stays within the signed range.
    const quint64 limit = base == 16 ? 0xFFFFFFFFULL : (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
    quint64 magnitude = 0;
    if (!ReadDigits(text, pos, base, limit, magnitude))
        return false;
    // Negating in unsigned arithmetic avoids signed overflow: "-2147483648" has magnitude
    // 0x80000000, which negates to itself and is the smallest int, while "$FFFFFFFF" becomes -1.
    // value is written only here, so it is unchanged on failure.
    const auto bits = static_cast<quint32>(magnitude);
    value = static_cast<qint32>(negative ? 0U - bits : bits);
    return true;
}

QString TStrUtils::AppendFullStop(const QString& text)
{
    // The message table hands out a translation only when its placeholders fit the English text's.
    return Format(TqrRSStore::GetInstance()->GetEndsWithFullStopFmt(), {text});
}

QString TStrUtils::OrdinalNumberText(int n)
{
    QR_ASSERT(n > 0);
    using Getter = QString (TqrRSStore::*)() const;
    // The table holds getters, not texts, so the message is fetched from the store at each call.
    // The order matters, as n - 1 is the index.
    static const Getter ordinals[] = {
        &TqrRSStore::GetOrdinalNumber1,
        &TqrRSStore::GetOrdinalNumber2,
        &TqrRSStore::GetOrdinalNumber3,
        &TqrRSStore::GetOrdinalNumber4,
        &TqrRSStore::GetOrdinalNumber5,
        &TqrRSStore::GetOrdinalNumber6,
        &TqrRSStore::GetOrdinalNumber7,
        &TqrRSStore::GetOrdinalNumber8,
        &TqrRSStore::GetOrdinalNumber9,
    };
    const TqrRSStore* store = TqrRSStore::GetInstance();
    if (n <= 9)
        return (store->*ordinals[n - 1])();
    return Format(store->GetOrdinalNumberFmt(), {n});
}

// ---- TCharUtils

bool TCharUtils::IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool TCharUtils::IsLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool TCharUtils::IsPrintableAscii(QChar c)
{
    return c.unicode() >= 32 && c.unicode() <= 126;
}

// ---- TMathUtils

bool TMathUtils::SameValue(double a, double b, double tolerance)
{
    // The tolerance grows with the smaller magnitude but stays at 1e-12 or more: near 1000 it is
    // 1e-9, so 1000 and 1000.0000000005 are the same. Passing 0 therefore does not ask for exact
    // equality.
    if (tolerance == 0)
        tolerance
            = std::max(std::min(std::fabs(a), std::fabs(b)) * DefaultFloatResolution, DefaultFloatResolution);
    return std::fabs(a - b) <= tolerance;
}

bool TMathUtils::SameValueExt(long double a, long double b, long double tolerance)
{
    if (tolerance == 0)
        tolerance = std::max(
            std::min(std::fabs(a), std::fabs(b)) * DefaultExtendedResolution, DefaultExtendedResolution);
    return std::fabs(a - b) <= tolerance;
}

// The strict comparisons leave out values within the tolerance and the "or equal" ones include
// them, so two numbers that count as the same are neither greater nor less.
bool TMathUtils::GreaterThan(double a, double b, double tolerance)
{
    return a > b && !SameValue(a, b, tolerance);
}

bool TMathUtils::GreaterOrEqual(double a, double b, double tolerance)
{
    return a > b || SameValue(a, b, tolerance);
}

bool TMathUtils::LessThan(double a, double b, double tolerance)
{
    return a < b && !SameValue(a, b, tolerance);
}

bool TMathUtils::LessOrEqual(double a, double b, double tolerance)
{
    return a < b || SameValue(a, b, tolerance);
}

bool TMathUtils::LessThanExt(long double a, long double b, long double tolerance)
{
    return a < b && !SameValueExt(a, b, tolerance);
}

// ---- TDBUtils

bool TDBUtils::IsNullDate(TDateTime value)
{
    return TDateUtils::IsNullDate(value);
}

// NullTime and NullDateTime are the same number as NullDate, so one test serves all three.
bool TDBUtils::IsNullTime(TDateTime value)
{
    return TDateUtils::IsNullDate(value);
}

bool TDBUtils::IsNullDateTime(TDateTime value)
{
    return TDateUtils::IsNullDate(value);
}

bool TDBUtils::IsNullInteger(qint64 value)
{
    return value == NullInteger;
}

// ---- TqrUtils

namespace
{

QString& applicationTitle()
{
    static QString title;
    return title;
}

} // namespace

QString TqrApplication::Title()
{
    return applicationTitle().isEmpty() ? QCoreApplication::applicationName() : applicationTitle();
}

void TqrApplication::SetTitle(const QString& title)
{
    applicationTitle() = title;
}

QVariant TqrUtils::IfThen(bool condition, const QVariant& trueValue, const QVariant& falseValue)
{
    return condition ? trueValue : falseValue;
}

bool TqrUtils::IsInIntegerArray(int value, const QList<int>& values)
{
    return values.contains(value);
}

bool TqrUtils::AnyInIntegerArray(const QList<int>& values, const QList<int>& array)
{
    return std::any_of(values.begin(), values.end(), [&array](int value) { return array.contains(value); });
}

QList<int> TqrUtils::ReverseIntegerArray(const QList<int>& values)
{
    return QList<int>(values.rbegin(), values.rend());
}

bool TqrUtils::SameStreams(const QByteArray& a, const QByteArray& b)
{
    QR_ASSERT(a.size() < kMaxStreamSize && b.size() < kMaxStreamSize);
    return a == b;
}

bool TqrUtils::SameVariantValue(const QVariant& a, const QVariant& b)
{
    const auto isDate = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    };
    const auto isFloat
        = [](const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; };
    const auto toDateTime = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? TDateUtils::FromQDate(v.toDate())
                                              : TDateUtils::FromQDateTime(v.toDateTime());
    };
    // Both sides have to be of the same family; a double against an int falls through to
    // QVariant's own equality. The float branch makes 0.1 + 0.2 equal to 0.3, which exact
    // comparison would not.
    if (isDate(a) && isDate(b))
        return TDateUtils::SameDateTime(toDateTime(a), toDateTime(b));
    if (isFloat(a) && isFloat(b))
        return TMathUtils::SameValue(a.toDouble(), b.toDouble());
    return a == b;
}

bool TqrUtils::TryStringToGUID(const QString& text, QUuid& guid)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    // The pattern is stricter than QUuid::fromString, which also takes forms without braces and
    // answers unreadable text with a null GUID. guid stays as it was on failure.
    if (!pattern.match(text).hasMatch())
        return false;
    guid = QUuid::fromString(text);
    return true;
}

bool TqrUtils::IsStringInArray(const QString& text, const QStringList& values, bool ignoreCase)
{
    // Equality follows the collation rules of the user's locale, not character codes, so the
    // answer can depend on the locale.
    QCollator collator {QLocale()};
    collator.setCaseSensitivity(ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return std::any_of(values.begin(), values.end(),
        [&](const QString& value) { return collator.compare(text, value) == 0; });
}

QString TqrUtils::BoolToYesNoText(bool value)
{
    const TqrRSStore* store = TqrRSStore::GetInstance();
    return value ? store->GetYes() : store->GetNo();
}

bool TqrUtils::TextToBool(const QString& text)
{
    const TqrRSStore* store = TqrRSStore::GetInstance();
    const QStringList trueTexts = {store->GetYes(), store->GetTrue(), QStringLiteral("Yes"),
        QStringLiteral("True"), QStringLiteral("Y"), QStringLiteral("T")};
    if (trueTexts.contains(text, Qt::CaseInsensitive))
        return true;
    int value = 0;
    // Numbers in any form TryStrToInt reads count, so "-1" and "$10" are true, while "0" and
    // unreadable text are false.
    return TStrUtils::TryStrToInt(text, value) && value != 0;
}

QString TqrUtils::FormatVersion(int major, int minor, int release, int build)
{
    const auto twoDigits = [](int value) {
        return value == 0 ? QStringLiteral("0") : Format(QStringLiteral("%.2d"), {value});
    };
    // 3, 5, 0, 12 gives "3.05 (Build 12)" and 3, 0, 7, 12 gives "3.0.07 (Build 12)": a release of
    // 0 is left out, while a minor of 0 stays as one digit.
    if (release != 0)
        return Format(
            QStringLiteral("%d.%s.%s (Build %d)"), {major, twoDigits(minor), twoDigits(release), build});
    return Format(QStringLiteral("%d.%s (Build %d)"), {major, twoDigits(minor), build});
}

QString TqrUtils::NewGUIDString()
{
    // Braces and layout match the pattern of TryStringToGUID, so the result can be read back by
    // it.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
