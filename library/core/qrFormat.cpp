/*
 * Formats messages with "%" directives and checks whether a translated message asks for arguments
 * compatible with the English one. Scanner splits a format text into literal runs and directives;
 * Formatter then walks these pieces, keeps the position of the next argument and converts each
 * value according to its type letter. Floats go through DecimalDigits, which rounds on decimal
 * digits rather than on the binary value. The translation check uses the same Scanner but needs no
 * arguments: ArgumentKinds replays how Formatter would consume them. Errors are raised as
 * EConvertError, which the translation check catches and treats as "not a format text".
 */
#include "qrFormat.h"

#include <QMetaType>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace
{

constexpr int kDefaultFixedDecimals = 2;
constexpr int kDefaultSignificantDigits = 15;
// Serves both as the number of digits DecimalDigits::Of produces and as the upper limit for a
// requested precision of the float types, so e and g cannot ask for more significant digits than
// were computed.
constexpr int kMaxDigits = 18;
constexpr int kMinExponentDigits = 3;
const QChar kDecimalPoint = QLatin1Char('.');
const QChar kGroupSeparator = QLatin1Char(',');
const QString kCurrencySymbol = QStringLiteral("$");

[[noreturn]] void RaiseInvalidFormat(const QString& fmt)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
}

[[noreturn]] void RaiseArgumentMissing(const QString& fmt)
{
    throw EConvertError(QStringLiteral("No argument for format '%1'").arg(fmt));
}

// An integer argument with what its type says about width and sign.
struct IntegerArg {
    quint64 bits = 0;
    bool isSigned = true;
    bool wide = false;

    bool IsNegative() const { return isSigned && static_cast<qint64>(bits) < 0; }
    // Unsigned subtraction wraps, so this also holds for the smallest 64-bit value, which has no
    // positive signed counterpart: its magnitude comes out as 2^63.
    quint64 Magnitude() const { return IsNegative() ? 0 - bits : bits; }
    // The value seen as unsigned of its own width (32 bits for the narrow signed types).
    quint64 AsUnsigned() const { return isSigned && !wide ? static_cast<quint32>(bits) : bits; }
};

std::optional<IntegerArg> ToIntegerArg(const QVariant& v)
{
    // The stored type decides, not whether QVariant could convert the value, so a string such as
    // "5" or a bool is not an integer here.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
        return IntegerArg {static_cast<quint64>(v.toLongLong()), true, false};
    case QMetaType::Long:
    case QMetaType::LongLong:
        return IntegerArg {static_cast<quint64>(v.toLongLong()), true, true};
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return IntegerArg {v.toULongLong(), false, true};
    default:
        return std::nullopt;
    }
}

std::optional<double> ToFloatArg(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    default:
        // The sign is applied after the conversion, because bits of a negative number read as
        // unsigned would be a huge positive value. Integers beyond 2^53 may lose their last digits
        // in a double.
        if (const auto i = ToIntegerArg(v))
            return i->IsNegative() ? -static_cast<double>(i->Magnitude()) : static_cast<double>(i->bits);
        return std::nullopt;
    }
}

std::optional<QString> ToTextArg(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QChar:
        return QString(v.toChar());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return std::nullopt;
    }
}

std::optional<quintptr> ToPointerArg(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::VoidStar:
        return reinterpret_cast<quintptr>(v.value<void*>());
    case QMetaType::QObjectStar:
        return reinterpret_cast<quintptr>(v.value<QObject*>());
    default:
        return std::nullopt;
    }
}

// A finite float as at most 18 significant decimal digits: value = 0.digits × 10^exponent.
struct DecimalDigits {
    bool negative = false;
    QByteArray digits; // no leading or trailing zeros; empty for zero
    // Position of the decimal point relative to the first digit: 1234.5 is "12345" with exponent
    // 4, and 0.0625 is "625" with exponent -1.
    int exponent = 0;

    bool IsZero() const { return digits.isEmpty(); }

    static DecimalDigits Of(double value)
    {
        DecimalDigits d;
        d.negative = std::signbit(value);
        const double magnitude = std::fabs(value);
        // A negative zero returns with negative set and no digits, so the sign may be used only
        // together with IsZero().
        if (magnitude == 0.0)
            return d;
        // "d.ddddddddddddddddde±x": the C library rounds the binary value correctly to 18 digits.
        const QByteArray text = QByteArray::number(magnitude, 'e', kMaxDigits - 1);
        const qsizetype e = text.indexOf('e');
        // For 1234.5 the text begins "1.2345" and ends "e+03". Skipping the point joins the
        // digits, and 3 + 1 gives the exponent 4, since the point here stands before the first
        // digit.
        d.digits = text.left(1) + text.mid(2, e - 2);
        d.exponent = text.mid(e + 1).toInt() + 1;
        d.StripTrailingZeros();
        return d;
    }

    // Keeps the first `count` significant digits, rounding half away from zero.
    void RoundToSignificant(int count)
    {
        if (count >= digits.size())
            return;
        // Comes from RoundToDecimals when the first digit lies beyond the place after the last
        // kept decimal. 0.001953125 to one decimal has exponent -2 and count -1; it is below half
        // a unit, so it becomes zero. Without this branch the index below would be negative.
        if (count < 0) {
            digits.clear();
            return;
        }
        // The first dropped digit alone decides. A count of 0 is valid: 0.0625 to one decimal
        // drops all digits, the 6 rounds up, and Increment leaves "1" with exponent 0, which is
        // 0.1.
        const bool roundUp = digits.at(count) >= '5';
        digits.truncate(count);
        if (roundUp)
            Increment();
        // Both steps above can expose zeros: "1005" cut to three digits is "100", and "1996"
        // rounds to "200". Stripping them restores the rule that digits has no trailing zeros.
        StripTrailingZeros();
    }

    // The exponent counts the digits before the point, so adding the decimals gives the number of
    // digits to keep: 1234.5 with no decimals keeps 4 and becomes 1235.
    void RoundToDecimals(int decimals) { RoundToSignificant(exponent + decimals); }

    // The integer part's digits ("0" when below one).
    QString IntegerPart() const
    {
        if (exponent <= 0 || IsZero())
            return QStringLiteral("0");
        QString text = QString::fromLatin1(digits.left(exponent));
        // Puts back the zeros that were stripped from whole numbers: 1200 is held as "12" with
        // exponent 4.
        return text.leftJustified(exponent, QLatin1Char('0'));
    }

    // `decimals` digits after the point.
    QString Fraction(int decimals) const
    {
        QString text;
        for (int i = 0; i < decimals; ++i) {
            // A negative index stands for a zero between the point and the first digit. For 0.0625
            // the indexes run -1, 0, 1, 2 and give "0625"; indexes past the last digit give zeros
            // too.
            const int index = exponent + i;
            text += index >= 0 && index < digits.size() ? QLatin1Char(digits.at(index)) : QLatin1Char('0');
        }
        return text;
    }

private:
    void Increment()
    {
        // Carries from the last digit to the left, turning nines into zeros until a digit can take
        // the one.
        for (qsizetype i = digits.size() - 1; i >= 0; --i) {
            if (digits.at(i) != '9') {
                digits[i] = static_cast<char>(digits.at(i) + 1);
                return;
            }
            digits[i] = '0';
        }
        // All nines (or no digit kept): the value rounds up to the next power of ten.
        digits = "1";
        // 9.96875 to one decimal keeps "99", which becomes "1" with the exponent raised from 1 to
        // 2, that is 10.0.
        ++exponent;
    }

    void StripTrailingZeros()
    {
        while (!digits.isEmpty() && digits.endsWith('0'))
            digits.chop(1);
    }
};

QString GroupThousands(const QString& integerPart)
{
    QString grouped;
    const qsizetype n = integerPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counts from the right end, so 1234567 gets separators before the 2 and the 5; the test
        // on i keeps 123 from starting with one.
        if (i > 0 && (n - i) % 3 == 0)
            grouped += kGroupSeparator;
        grouped += integerPart.at(i);
    }
    return grouped;
}

QString NonFiniteText(double value)
{
    // The float formatters come here before using DecimalDigits::Of, which needs a mantissa and an
    // exponent to read. Precision has no effect on these texts, and money adds neither symbol nor
    // parentheses.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Fixed point without the sign; `negative` tells whether a non-zero value remains after rounding.
QString FixedMagnitude(double value, int decimals, bool grouped, bool& negative)
{
    DecimalDigits d = DecimalDigits::Of(value);
    d.RoundToDecimals(decimals);
    // Must follow the rounding: -0.001 with two decimals has no digits left and is shown as
    // "0.00", not "-0.00".
    negative = d.negative && !d.IsZero();
    QString text = grouped ? GroupThousands(d.IntegerPart()) : d.IntegerPart();
    if (decimals > 0)
        text += kDecimalPoint + d.Fraction(decimals);
    return text;
}

QString FormatFixed(double value, int decimals, bool grouped)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    bool negative = false;
    const QString text = FixedMagnitude(value, decimals, grouped, negative);
    return negative ? QLatin1Char('-') + text : text;
}

QString FormatMoney(double value, int decimals)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    bool negative = false;
    const QString text = kCurrencySymbol + FixedMagnitude(value, decimals, true, negative);
    return negative ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString ExponentText(int exponent, bool alwaysSign, int minDigits)
{
    QString text = exponent < 0 ? QStringLiteral("-") : (alwaysSign ? QStringLiteral("+") : QString());
    return text + QString::number(std::abs(exponent)).rightJustified(minDigits, QLatin1Char('0'));
}

QString FormatScientific(double value, int significant)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    DecimalDigits d = DecimalDigits::Of(value);
    d.RoundToSignificant(significant);
    // The digits carry no trailing zeros, so they are padded to the requested count; for zero the
    // mantissa consists entirely of zeros.
    const QString mantissa = QString::fromLatin1(d.digits).leftJustified(significant, QLatin1Char('0'));
    QString text = d.negative && !d.IsZero() ? QStringLiteral("-") : QString();
    text += mantissa.left(1);
    if (significant > 1)
        text += kDecimalPoint + mantissa.mid(1);
    // The mantissa is written with one digit before the point, hence one less than the stored
    // exponent: 1234.5 has 4 and shows E+003. Zero is set apart because its stored exponent 0
    // would show as -1.
    const int exponent = d.IsZero() ? 0 : d.exponent - 1;
    return text + QLatin1Char('E') + ExponentText(exponent, true, kMinExponentDigits);
}

QString FormatGeneral(double value, int significant)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    DecimalDigits d = DecimalDigits::Of(value);
    d.RoundToSignificant(significant);
    if (d.IsZero())
        return QStringLiteral("0");
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits);
    // Fixed notation is kept while the integer part fits into the significant digits and at most
    // three zeros follow the point. 123456 with 4 digits gives 1.235E5; 0.0001 has exponent -3 and
    // stays fixed, while 0.00001 has -4 and becomes 1E-5.
    if (d.exponent > significant || d.exponent < -3) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += kDecimalPoint + digits.mid(1);
        return sign + mantissa + QLatin1Char('E') + ExponentText(d.exponent - 1, false, 1);
    }
    // Just the digits that exist after the point: 1234.5 has 5 - 4 = 1, 0.0625 has 3 + 1 = 4, and
    // 1200 would have -2, which counts as none.
    const int decimals = qMax(0, static_cast<int>(digits.size()) - d.exponent);
    QString text = d.IntegerPart();
    if (decimals > 0)
        text += kDecimalPoint + d.Fraction(decimals);
    return sign + text;
}

QString WithMinimumDigits(const QString& digits, int precision)
{
    return precision > digits.size() ? digits.rightJustified(precision, QLatin1Char('0')) : digits;
}

// A number of a directive as written: digits, or "*" that takes it from the next argument.
// Bound of an index, width or precision: a larger one is malformed, since it would only make one
// message of a size no window can show.
constexpr int kMaxFormatNumber = 1000;

struct NumberSpec {
    bool fromArgument = false;
    // Meaningful only when fromArgument is false.
    int digits = 0;
};

// One "%..." directive as written.
struct Directive {
    std::optional<NumberSpec> index;
    bool leftJustify = false;
    std::optional<NumberSpec> width;
    // Absent and 0 differ: without a precision the type's default applies.
    std::optional<NumberSpec> precision;
    char16_t type = 0; // lower case, one of kConversionTypes
};

const QString kConversionTypes = QStringLiteral("duxfnmegps");

// What a conversion takes.
enum class ArgKind { Integer, Float, Text, Pointer };

ArgKind KindOf(char16_t type)
{
    switch (type) {
    case u'd':
    case u'u':
    case u'x':
        return ArgKind::Integer;
    case u's':
        return ArgKind::Text;
    case u'p':
        return ArgKind::Pointer;
    default:
        return ArgKind::Float;
    }
}

// A format text as runs of literal text ("%%" already made "%") and directives.
using Piece = std::variant<QString, Directive>;

// Splits a format text into its pieces; raises EConvertError when it is malformed.
class Scanner
{
public:
    explicit Scanner(const QString& fmt)
        : fmt_(fmt)
    {
    }

    std::vector<Piece> Run()
    {
        std::vector<Piece> pieces;
        QString text;
        while (pos_ < fmt_.size()) {
            const QChar c = fmt_.at(pos_++);
            if (c != QLatin1Char('%')) {
                text += c;
            } else if (Peek() == QLatin1Char('%')) {
                ++pos_;
                text += QLatin1Char('%');
            } else {
                // Emits the literal text gathered so far ahead of the directive, which keeps the
                // pieces in order, and leaves the buffer empty for the next run.
                if (!text.isEmpty())
                    pieces.emplace_back(std::exchange(text, QString()));
                pieces.emplace_back(ReadDirective());
            }
        }
        if (!text.isEmpty())
            pieces.emplace_back(text);
        return pieces;
    }

private:
    // Past the end this gives a null character, which is neither a digit nor one of the signs
    // tested for, so the reading methods need no end check of their own.
    QChar Peek() const { return pos_ < fmt_.size() ? fmt_.at(pos_) : QChar(); }

    // Digits or "*"; nullopt when neither stands here.
    std::optional<NumberSpec> ReadNumber()
    {
        if (Peek() == QLatin1Char('*')) {
            ++pos_;
            return NumberSpec {true, 0};
        }
        if (!Peek().isDigit())
            return std::nullopt;
        qint64 value = 0;
        while (Peek().isDigit()) {
            value = value * 10 + Peek().digitValue();
            // Tested after each digit, so value stays at 10009 or less and cannot overflow however
            // long the number is.
            if (value > kMaxFormatNumber)
                RaiseInvalidFormat(fmt_);
            ++pos_;
        }
        return NumberSpec {false, static_cast<int>(value)};
    }

    Directive ReadDirective()
    {
        Directive d;
        // The first number may be an index or a width; only a following ":" tells. In "%2:5d" the
        // 2 is the index and 5 is read later as the width, while in "%5d" the 5 is already the
        // width.
        std::optional<NumberSpec> number = ReadNumber();
        if (number && Peek() == QLatin1Char(':')) {
            ++pos_;
            d.index = number;
            number.reset();
        }
        // The "-" must come before the width. In "%5-d" it is left standing, is then taken as the
        // type letter and raises.
        if (!number && Peek() == QLatin1Char('-')) {
            ++pos_;
            d.leftJustify = true;
        }
        d.width = number ? number : ReadNumber();
        if (Peek() == QLatin1Char('.')) {
            ++pos_;
            // A point with no number after it means precision 0, not the default.
            d.precision = ReadNumber().value_or(NumberSpec {});
        }
        d.type = Peek().toLower().unicode();
        // Also catches a text that ends inside a directive, such as a lone "%" at the end.
        if (pos_ >= fmt_.size() || !kConversionTypes.contains(QChar(d.type)))
            RaiseInvalidFormat(fmt_);
        ++pos_;
        return d;
    }

    // Held by reference, so the format text must outlive the Scanner.
    const QString& fmt_;
    qsizetype pos_ = 0;
};

// Formats the pieces of a format text, taking the arguments in turn from the last one used.
class Formatter
{
public:
    Formatter(const QString& fmt, const QVariantList& args)
        : fmt_(fmt)
        , args_(args)
    {
    }

    QString Run()
    {
        QString result;
        // The whole text is scanned before the first argument is taken, so a malformed directive
        // at the end raises even if those before it are fine. The pieces own their text and do not
        // depend on the temporary Scanner.
        for (const Piece& piece : Scanner(fmt_).Run()) {
            if (const auto* text = std::get_if<QString>(&piece))
                result += *text;
            else
                result += Apply(std::get<Directive>(piece));
        }
        return result;
    }

private:
    const QVariant& NextArg()
    {
        if (nextArg_ >= args_.size())
            RaiseArgumentMissing(fmt_);
        return args_.at(nextArg_++);
    }

    int Number(const NumberSpec& number)
    {
        if (!number.fromArgument)
            return number.digits;
        const auto value = ToIntegerArg(NextArg());
        // A "*" accepts just int, short and signed char values; the other integer types are marked
        // wide and raise. The narrowing cast below is therefore lossless. Negative values are
        // passed on for Apply to handle.
        if (!value || value->wide)
            RaiseInvalidFormat(fmt_);
        const auto taken = static_cast<int>(static_cast<qint64>(value->bits));
        if (taken > kMaxFormatNumber)
            RaiseInvalidFormat(fmt_);
        return taken;
    }

    QString Apply(const Directive& d)
    {
        if (d.index) {
            const int index = Number(*d.index);
            if (index < 0)
                RaiseInvalidFormat(fmt_);
            // The move is lasting: after "%1:s" a plain "%s" takes argument 2.
            nextArg_ = index;
        }
        // Order matters, because each "*" consumes an argument: width first, then precision, then
        // the value in Convert. "%1:*d" takes its width from argument 1 and its value from
        // argument 2. A negative width counts as 0 and does not switch to left alignment.
        const int width = d.width ? qMax(0, Number(*d.width)) : 0;
        std::optional<int> precision;
        if (d.precision)
            precision = qMax(0, Number(*d.precision));
        const QString text = Convert(d.type, precision);
        // The width only pads; longer text is never cut.
        if (text.size() >= width)
            return text;
        return d.leftJustify ? text.leftJustified(width) : text.rightJustified(width);
    }

    QString Convert(char16_t type, std::optional<int> precision)
    {
        const QVariant& arg = NextArg();
        switch (type) {
        case u'd': {
            const IntegerArg i = Integer(arg);
            // Zeros are added to the magnitude before the sign is set, so -5 with precision 3
            // becomes "-005".
            const QString digits = WithMinimumDigits(QString::number(i.Magnitude()), precision.value_or(0));
            return i.IsNegative() ? QLatin1Char('-') + digits : digits;
        }
        case u'u':
            return WithMinimumDigits(QString::number(Integer(arg).AsUnsigned()), precision.value_or(0));
        case u'x':
            return WithMinimumDigits(
                QString::number(Integer(arg).AsUnsigned(), 16).toUpper(), precision.value_or(0));
        case u'f':
            return FormatFixed(Float(arg), Decimals(precision), false);
        case u'n':
            return FormatFixed(Float(arg), Decimals(precision), true);
        case u'm':
            return FormatMoney(Float(arg), Decimals(precision));
        case u'e':
            return FormatScientific(Float(arg), Significant(precision));
        case u'g':
            return FormatGeneral(Float(arg), Significant(precision));
        case u'p':
            return Pointer(arg);
        // Reached by "s" alone, since Scanner admits no letter without a case here.
        default: {
            const auto text = ToTextArg(arg);
            if (!text)
                RaiseInvalidFormat(fmt_);
            return precision ? text->left(*precision) : *text;
        }
        }
    }

    IntegerArg Integer(const QVariant& arg) const
    {
        const auto value = ToIntegerArg(arg);
        if (!value)
            RaiseInvalidFormat(fmt_);
        return *value;
    }

    double Float(const QVariant& arg) const
    {
        const auto value = ToFloatArg(arg);
        if (!value)
            RaiseInvalidFormat(fmt_);
        return *value;
    }

    QString Pointer(const QVariant& arg) const
    {
        const auto value = ToPointerArg(arg);
        if (!value)
            RaiseInvalidFormat(fmt_);
        // Two hexadecimal digits per byte, so a 64-bit pointer has 16 and a null pointer shows as
        // all zeros.
        return QString::number(*value, 16).toUpper().rightJustified(sizeof(void*) * 2, QLatin1Char('0'));
    }

    static int Decimals(std::optional<int> precision)
    {
        return qMin(precision.value_or(kDefaultFixedDecimals), kMaxDigits);
    }

    static int Significant(std::optional<int> precision)
    {
        // At least one digit is kept, so a precision of 0 acts as 1 and the scientific mantissa is
        // not left empty.
        return qBound(1, precision.value_or(kDefaultSignificantDigits), kMaxDigits);
    }

    const QString& fmt_;
    const QVariantList& args_;
    qsizetype nextArg_ = 0;
};

// The kind each argument of a format text must have, by index; nullopt when the text is malformed, takes
// an index from an argument, or asks for one argument as two kinds.
std::optional<std::map<qsizetype, ArgKind>> ArgumentKinds(const QString& fmt)
{
    std::vector<Piece> pieces;
    try {
        pieces = Scanner(fmt).Run();
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    std::map<qsizetype, ArgKind> kinds;
    qsizetype next = 0;
    bool consistent = true;
    // Records the kind at the running position. emplace keeps an existing entry, so a repeated
    // index is compared with its first use: "%0:d %0:s" clears consistent.
    const auto take = [&](ArgKind kind) {
        const auto [entry, added] = kinds.emplace(next++, kind);
        consistent = consistent && (added || entry->second == kind);
    };
    for (const Piece& piece : pieces) {
        const auto* d = std::get_if<Directive>(&piece);
        if (d == nullptr)
            continue;
        if (d->index) {
            if (d->index->fromArgument)
                return std::nullopt;
            next = d->index->digits;
        }
        for (const std::optional<NumberSpec>& number : {d->width, d->precision})
            if (number && number->fromArgument)
                take(ArgKind::Integer);
        take(KindOf(d->type));
    }
    if (!consistent)
        return std::nullopt;
    return kinds;
}

} // namespace

QString Format(const QString& fmt, const QVariantList& args)
{
    return Formatter(fmt, args).Run();
}

bool TranslationFitsFormat(const QString& translated, const QString& english)
{
    if (!english.contains(QLatin1Char('%')))
        return true;
    const auto englishKinds = ArgumentKinds(english);
    if (!englishKinds)
        return true; // not a format text: nothing to judge the translation by
    const auto translatedKinds = ArgumentKinds(translated);
    if (!translatedKinds)
        return false;
    // Checks the arguments the translation takes, not those it leaves out, so one without
    // directives fits. For "%d of %d", "%1:d / %0:d" fits because the order is free, but "%s" does
    // not.
    return std::all_of(translatedKinds->begin(), translatedKinds->end(), [&](const auto& wanted) {
        const auto given = englishKinds->find(wanted.first);
        // An integer argument also shows as a float.
        return given != englishKinds->end()
            && (given->second == wanted.second
                || (given->second == ArgKind::Integer && wanted.second == ArgKind::Float));
    });
}
