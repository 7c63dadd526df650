/*
 * Checks the formatting of text with % directives, its errors, and the test that decides whether a
 * translated format text may stand in for the English one. Tables pair a format text and its
 * arguments with the exact result, and one helper runs them. Arguments that do not suit a
 * directive raise an error instead of being converted, and the translation check applies the same
 * idea without having any arguments at hand.
 */
#include "qrFormat.h"

#include <gtest/gtest.h>

namespace
{

// Both texts are UTF-8. The error cases share this type and leave the expected text empty, since
// they do not compare it.
struct FormatCase {
    const char* fmt;
    QVariantList args;
    const char* expected;
};

void ExpectFormats(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(Format(QString::fromUtf8(c.fmt), c.args), QString::fromUtf8(c.expected));
    }
}

} // namespace

TEST(Format, Integers)
{
    // Precision is a least number of digits, without the sign: -42 with %.4d gives -0042. For %u
    // and %x the width of the argument's type decides how -1 reads: 4294967295 from an int,
    // 18446744073709551615 from a qint64.
    ExpectFormats({
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%.4d", {-42}, "-0042"},
        {"%.2d", {12345}, "12345"},
        {"%d", {qint64(-9000000000)}, "-9000000000"},
        {"%d", {quint64(18000000000000000000ULL)}, "18000000000000000000"},
        {"%d", {std::numeric_limits<int>::min()}, "-2147483648"},
        {"%u", {-1}, "4294967295"},
        {"%u", {qint64(-1)}, "18446744073709551615"},
        {"%u", {7u}, "7"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%X", {qint64(-2)}, "FFFFFFFFFFFFFFFE"},
    });
}

TEST(Format, FixedAndGroupedFloats)
{
    // Halves round away from zero, as 2.5 to 3 and -2.5 to -3, but by the value the double really
    // holds: 2.675 is stored slightly too low and gives 2.67. A result that rounds to zero loses
    // its sign, so -0.04 gives 0.0. Without a precision two decimals are shown.
    ExpectFormats({
        {"%f", {1234.5}, "1234.50"},
        {"%f", {3}, "3.00"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-3"},
        {"%.1f", {0.25}, "0.3"},
        {"%.2f", {2.675}, "2.67"},
        {"%.1f", {-0.04}, "0.0"},
        {"%.3f", {0.0005}, "0.001"},
        {"%.2f", {99.995}, "100.00"},
        {"%.0f", {0.4}, "0"},
        {"%8.3f|", {3.14159}, "   3.142|"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {999.5}, "1,000"},
        {"%n", {-1234.5}, "-1,234.50"},
        {"%n", {0.5}, "0.50"},
        {"%.1n", {123.45}, "123.5"},
        {"%m", {1234.5}, "$1,234.50"},
        {"%m", {-5}, "($5.00)"},
        {"%.0m", {1000000}, "$1,000,000"},
        {"%f", {std::numeric_limits<double>::infinity()}, "INF"},
        {"%f", {-std::numeric_limits<double>::infinity()}, "-INF"},
        {"%g", {std::numeric_limits<double>::quiet_NaN()}, "NAN"},
    });
}

TEST(Format, ScientificAndGeneralFloats)
{
    // Precision counts significant digits here, 15 by default. With %e a carry raises the
    // exponent, so 9.999 at two digits gives 1.0E+001. %g turns to an exponent once the whole part
    // needs more digits than the precision, as 1234.5 does at three, or when the value is too
    // small: 0.0001 stays plain and 0.00001 becomes 1E-5.
    ExpectFormats({
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        {"%.3e", {-0.000123456}, "-1.23E-004"},
        {"%.2e", {9.999}, "1.0E+001"},
        {"%.1e", {9.96}, "1E+001"},
        {"%.4e", {1e300}, "1.000E+300"},
        {"%g", {1234.5}, "1234.5"},
        {"%g", {0.1}, "0.1"},
        {"%g", {-2.5}, "-2.5"},
        {"%g", {0.0}, "0"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.00001}, "1E-5"},
        {"%g", {1e15}, "1E15"},
        {"%g", {123456789012345.0}, "123456789012345"},
        {"%g", {1.0 / 3.0}, "0.333333333333333"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%.3g", {12.345}, "12.3"},
        {"%g", {100}, "100"},
    });
}

TEST(Format, TextPointerAndLayout)
{
    int target = 0;
    const auto address = QString::number(reinterpret_cast<quintptr>(&target), 16).toUpper();
    EXPECT_EQ(Format(QStringLiteral("%p"), {QVariant::fromValue(static_cast<void*>(&target))}),
        address.rightJustified(sizeof(void*) * 2, QLatin1Char('0')));
    // Indices count from 0, and a directive without one goes on after the last argument used: in
    // "%1:s %0:s %s" the last takes argument 1. A * takes a width, precision or index from the
    // arguments, so "%*:s" reads 1 and then shows argument 1, which is "x".
    ExpectFormats({
        {"%s", {QStringLiteral("abc")}, "abc"},
        {"%5s|", {QStringLiteral("abc")}, "  abc|"},
        {"%-5s|", {QStringLiteral("abc")}, "abc  |"},
        {"%.2s", {QStringLiteral("abc")}, "ab"},
        {"%2s", {QStringLiteral("abcd")}, "abcd"},
        {"%s", {QChar(0x00E9)}, "é"},
        {"%s", {QByteArray("Grüße")}, "Grüße"},
        {"'%0:s' is not a valid %1:s file.", {QStringLiteral("a.mor"), QStringLiteral("PIM")},
            "'a.mor' is not a valid PIM file."},
        {"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b a b"},
        {"%s-%s", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("unused")}, "a-b"},
        {"%*d", {5, 42}, "   42"},
        {"%-*.*f|", {8, 1, 3.14159}, "3.1     |"},
        {"%*:s", {1, QStringLiteral("x"), QStringLiteral("y")}, "x"},
        {"100%%", {}, "100%"},
        {"%d%%", {5}, "5%"},
        {"no directives", {}, "no directives"},
        {"", {}, ""},
    });
}

TEST(Format, MismatchRaisesConvertError)
{
    // Arguments are not converted between kinds: a text of digits does not suit %d, nor a number
    // %s. Integers do suit the float directives, though, as the tables above show.
    const std::vector<FormatCase> cases = {
        {"%d", {QStringLiteral("12")}, ""},
        {"%d", {1.5}, ""},
        {"%d", {true}, ""},
        {"%x", {2.0}, ""},
        {"%s", {42}, ""},
        {"%s", {QVariant()}, ""},
        {"%f", {QStringLiteral("1.0")}, ""},
        {"%p", {42}, ""},
        {"%d", {}, ""},
        {"%s %s", {QStringLiteral("one")}, ""},
        {"%2:s", {QStringLiteral("a"), QStringLiteral("b")}, ""},
        {"%z", {1}, ""},
        {"50%", {}, ""},
        {"%5", {1}, ""},
        {"%*d", {1.0, 2}, ""},
        {"%99999999999d", {1}, ""},
        // Widths and precisions that once made one message of gigabytes.
        {"%0999999900d", {1}, ""},
        {"%.1001d", {1}, ""},
        {"%1001s", {QStringLiteral("a")}, ""},
        {"%*d", {1001, 1}, ""},
        {"%.*f", {1999999999, 1.0}, ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_THROW(Format(QString::fromUtf8(c.fmt), c.args), EConvertError);
    }
}

TEST(Format, WidthAndPrecisionUpToTheBoundAreApplied)
{
    EXPECT_EQ(Format(QStringLiteral("%1000d"), {7}).size(), 1000);
    EXPECT_EQ(Format(QStringLiteral("%.1000d"), {7}), QString(999, u'0') + u'7');
    EXPECT_EQ(Format(QStringLiteral("%-*s|"), {1000, QStringLiteral("a")}).size(), 1001);
}

TEST(Format, ConvertErrorNamesTheFormat)
{
    try {
        Format(QStringLiteral("Count: %d"), {QStringLiteral("x")});
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Format 'Count: %d' invalid or incompatible with argument"));
    }
}

TEST(Format, TranslationFitsWhenItAsksOnlyForWhatTheEnglishTextTakes)
{
    // Each directive of the translation must ask for an argument that the English text also takes,
    // and of a kind that fits. An integer may be shown as a float, because Format accepts that,
    // but a float may not go to %d. An English text that has no directives or is not a valid
    // format sets no conditions.
    const struct {
        const char* translated;
        const char* english;
        bool fits;
    } cases[] = {
        {"In %d Tagen", "Due in %d days", true},
        {"%1:s in %0:s", "%s in %s", true}, // reordered
        {"Fertig", "%s done", true}, // an argument left out
        {"%.2f Tage", "%d days", true}, // an integer shown as a float
        {"%*d", "%d %d", true}, // a width from the first argument
        {"%x", "%u", true},
        {"%s Tage", "%d days", false},
        {"%d Tage", "%.1f days", false},
        {"%d von %d", "%d done", false},
        {"%2:s", "%s %s", false},
        {"%0:d %0:s", "%d", false}, // one argument as two kinds
        {"%*:s", "%s", false}, // an index taken from an argument cannot be checked
        {"100%", "%d%%", false},
        {"%q", "%s", false},
        {"%0:1999999999s", "%s", false}, // a width beyond the bound
        {"%0:1000s", "%s", true},
        {"%s", "Progress", true}, // the English text is no format text
        {"%s", "100%", true},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            TranslationFitsFormat(QString::fromUtf8(c.translated), QString::fromUtf8(c.english)), c.fits)
            << c.translated << " for " << c.english;
}
