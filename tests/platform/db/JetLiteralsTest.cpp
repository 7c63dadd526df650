/*
 * Checks how TJetLiterals turns values into SQL text and reads date literals back. Most tests walk
 * a table of inputs and expected literals; the float test without a table of texts parses the
 * output again and compares the numbers. Dates are day numbers whose whole part is the day and
 * whose fraction is the time, with day 0 at 1899-12-30.
 */
#include "JetLiterals.h"

#include "Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// 5 March 2024 as a day number.
constexpr double kMarch5th2024 = 45356.0;

// Returns the fraction of a day to add to a day number. 14:07:09 is 50829 seconds, and 50829 /
// 86400 is about 0.588299.
double timeOfDay(int hour, int minute, double seconds)
{
    return (hour * 3600 + minute * 60 + seconds) / 86400.0;
}

} // namespace

TEST(JetLiterals, BooleansAreMinusOneAndZero)
{
    EXPECT_EQ(TJetLiterals::BoolToSQL(true), QStringLiteral("-1"));
    EXPECT_EQ(TJetLiterals::BoolToSQL(false), QStringLiteral("0"));
}

// Each quote inside is doubled and one is added at either end, so a text of two quotes gives 2 * 2
// + 2 = 6.
TEST(JetLiterals, StringsDoubleTheirQuotes)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("O'Neil"), QStringLiteral("'O''Neil'")},
        {QString(), QStringLiteral("''")},
        {QStringLiteral("''"), QStringLiteral("''''''")},
        {QStringLiteral("Grüße \"x\""), QStringLiteral("'Grüße \"x\"'")},
    };
    for (const auto& [text, literal] : cases)
        EXPECT_EQ(TJetLiterals::StrToSQL(text), literal) << text.toStdString();
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
// would change its last digit.
TEST(JetLiterals, IntegersAreDecimal)
{
    EXPECT_EQ(TJetLiterals::IntToSQL(std::numeric_limits<qint32>::min()), QStringLiteral("-2147483648"));
    EXPECT_EQ(TJetLiterals::IntToSQL(9007199254740993LL), QStringLiteral("9007199254740993"));
}

TEST(JetLiterals, FloatsKeepEveryDigitAndAPoint)
{
    const std::pair<double, const char*> cases[] = {
        {2.0, "2.0"},
        {3.75, "3.75"},
        {-0.5, "-0.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {7.91624188791785E298, "7.91624188791785e+298"},
        {45356.58829861111, "45356.58829861111"},
        {-700000.0, "-700000.0"},
    };
    for (const auto& [value, literal] : cases)
        EXPECT_EQ(TJetLiterals::FloatToSQL(value), QLatin1String(literal)) << literal;
}

TEST(JetLiterals, FloatsReadBackUnchanged)
{
    const double values[]
        = {0.1 + 0.2, 1e-300, 123456789.123456789, 1e20, -2.5e-8, 5e-324, 1.7976931348623157e308};
    for (const double value : values) {
        const QString text = TJetLiterals::FloatToSQL(value);
        // Either mark makes SQL read the number as a float. A value such as 5e-324 can do without
        // a point because it has an exponent.
        EXPECT_TRUE(text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'))) << text.toStdString();
        EXPECT_EQ(text.toDouble(), value) << text.toStdString();
    }
}

TEST(JetLiterals, FloatsWithoutALiteralAreRefused)
{
    EXPECT_THROW(TJetLiterals::FloatToSQL(std::nan("")), EAssertionFailed);
    EXPECT_THROW(TJetLiterals::FloatToSQL(std::numeric_limits<double>::infinity()), EAssertionFailed);
}

// Fractions of a second are dropped, so 9.6 gives 09, yet 59.9996 carries over into the next day.
// Rounding to milliseconds before dropping the rest gives both results.
TEST(JetLiterals, DateTimesAreWrittenToTheSecond)
{
    const std::pair<double, const char*> cases[] = {
        {kMarch5th2024 + timeOfDay(14, 7, 9), "#2024-03-05 14:07:09#"},
        {kMarch5th2024, "#2024-03-05 00:00:00#"},
        {kMarch5th2024 + timeOfDay(14, 7, 9.6), "#2024-03-05 14:07:09#"},
        {kMarch5th2024 + timeOfDay(23, 59, 59.9996), "#2024-03-06 00:00:00#"},
        {0.0, "#1899-12-30 00:00:00#"},
        {-1.25, "#1899-12-29 06:00:00#"},
        {2958465.0, "#9999-12-31 00:00:00#"},
    };
    for (const auto& [value, literal] : cases)
        EXPECT_EQ(TJetLiterals::DateTimeToSQL(value), QLatin1String(literal)) << literal;
}

// Month and day need two digits, while outer blanks and a missing time or seconds are accepted.
// Impossible dates and hour 24 give no value.
TEST(JetLiterals, DateLiteralsReadAsDayNumbers)
{
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2024-03-05 14:07:09", kMarch5th2024 + timeOfDay(14, 7, 9)},
        {"2024-03-05", kMarch5th2024},
        {" 2024-03-05 14:07 ", kMarch5th2024 + timeOfDay(14, 7, 0)},
        {"2024-3-5", std::nullopt},
        {"1899-12-29 06:00:00", -1.25},
        {"2024-02-30", std::nullopt},
        {"2024-03-05 24:00:00", std::nullopt},
        {"03/05/2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = TJetLiterals::ParseDateLiteral(QString::fromLatin1(text));
        // Ends the test on a mismatch, so the dereference below only happens when both sides hold
        // a value.
        ASSERT_EQ(parsed.has_value(), value.has_value()) << text;
        if (value) {
            EXPECT_DOUBLE_EQ(*parsed, *value) << text;
        }
    }
}
