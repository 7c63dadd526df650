/*
 * Covers small helpers for lists, byte streams, bound methods, variants, GUIDs, version numbers
 * and message texts, mostly through pairs of inputs that lie just on either side of a rule. The
 * tests are independent of each other; the one that needs a certain default locale sets it and
 * puts the C locale back at its end.
 */
#include "Exception.h"
#include "qrUtils.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace
{

// Both methods do the same, so comparing bound methods has to rest on which object and which
// method were bound, not on their effect.
struct Listener {
    int calls = 0;
    void OnA(int) { ++calls; }
    void OnB(int) { ++calls; }
};

} // namespace

TEST(qrUtils, IntegerArrays)
{
    EXPECT_TRUE(TqrUtils::IsInIntegerArray(3, {1, 3}));
    EXPECT_FALSE(TqrUtils::IsInIntegerArray(2, {}));
    // One common element is enough; the lists need not match, and an empty list matches nothing.
    EXPECT_TRUE(TqrUtils::AnyInIntegerArray({9, 1}, {1, 2}));
    EXPECT_FALSE(TqrUtils::AnyInIntegerArray({9}, {1, 2}));
    EXPECT_FALSE(TqrUtils::AnyInIntegerArray({}, {1}));
    EXPECT_EQ(TqrUtils::ReverseIntegerArray({1, 2, 3}), (QList<int> {3, 2, 1}));
    EXPECT_EQ(TqrUtils::IfThen(false, 1, "x"), QVariant("x"));
}

TEST(qrUtils, StreamsAndMethods)
{
    EXPECT_TRUE(TqrUtils::SameStreams({}, {}));
    EXPECT_TRUE(TqrUtils::SameStreams("abc", "abc"));
    EXPECT_FALSE(TqrUtils::SameStreams("abc", "abd"));
    // A stream that is only the beginning of the other is not the same.
    EXPECT_FALSE(TqrUtils::SameStreams("abc", "ab"));

    Listener one, two;
    const TMethod<int> a(&one, &Listener::OnA);
    EXPECT_TRUE(TqrUtils::SameMethod(a, TMethod<int>(&one, &Listener::OnA)));
    EXPECT_FALSE(TqrUtils::SameMethod(a, TMethod<int>(&one, &Listener::OnB)));
    EXPECT_FALSE(TqrUtils::SameMethod(a, TMethod<int>(&two, &Listener::OnA)));
    // A bound method made without a target tests as false.
    EXPECT_FALSE(TMethod<int>());
    a(5);
    EXPECT_EQ(one.calls, 1);
}

TEST(qrUtils, VariantValues)
{
    const QDateTime noon(QDate(2024, 1, 1), QTime(12, 0));
    EXPECT_TRUE(TqrUtils::SameVariantValue(noon, noon.addMSecs(0)));
    EXPECT_FALSE(TqrUtils::SameVariantValue(noon, noon.addMSecs(2)));
    // A plain date equals the date-time at its midnight, although the variants hold different
    // types.
    EXPECT_TRUE(TqrUtils::SameVariantValue(QDate(2024, 1, 1), QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    // 0.1 + 0.2 is not exactly 0.3 in binary, so floating-point values are compared with a
    // tolerance that still tells 0.3 from 0.31.
    EXPECT_TRUE(TqrUtils::SameVariantValue(0.1 + 0.2, 0.3));
    EXPECT_FALSE(TqrUtils::SameVariantValue(0.3, 0.31));
    EXPECT_TRUE(TqrUtils::SameVariantValue("a", "a"));
    EXPECT_FALSE(TqrUtils::SameVariantValue("a", "A"));
    EXPECT_TRUE(TqrUtils::SameVariantValue(QVariant(), QVariant()));
}

TEST(qrUtils, Guids)
{
    QUuid guid;
    EXPECT_TRUE(TqrUtils::TryStringToGUID("{50BD95FD-E8A8-47F6-BFD3-E654C9E231AD}", guid));
    EXPECT_EQ(guid, QUuid("{50bd95fd-e8a8-47f6-bfd3-e654c9e231ad}"));
    // A GUID of zeros is well formed, so success shows in the return value and not in whether the
    // GUID is null.
    EXPECT_TRUE(TqrUtils::TryStringToGUID("{00000000-0000-0000-0000-000000000000}", guid));
    EXPECT_TRUE(guid.isNull());
    // Refused are a text without braces, one that is a digit short, one with a letter that is no
    // hex digit, and the empty text.
    for (const char* text : {"50BD95FD-E8A8-47F6-BFD3-E654C9E231AD", "{50BD95FD-E8A8-47F6-BFD3-E654C9E231A}",
             "{50BD95FD-E8A8-47F6-BFD3-E654C9E231AG}", ""})
        EXPECT_FALSE(TqrUtils::TryStringToGUID(text, guid)) << text;

    const QString made = TqrUtils::NewGUIDString();
    EXPECT_TRUE(TqrUtils::TryStringToGUID(made, guid));
    EXPECT_EQ(made, made.toUpper());
    EXPECT_NE(made, TqrUtils::NewGUIDString());
}

TEST(qrUtils, StringInArray)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(TqrUtils::IsStringInArray("Beta", {"alpha", "beta"}, true));
    EXPECT_FALSE(TqrUtils::IsStringInArray("Beta", {"alpha", "beta"}, false));
    // Ignoring case also covers letters beyond ASCII, but the accent still counts, so A and ä
    // differ in the next check.
    EXPECT_TRUE(TqrUtils::IsStringInArray("Ärger", {"ärger"}, true));
    EXPECT_FALSE(TqrUtils::IsStringInArray("Arger", {"ärger"}, true));
    EXPECT_FALSE(TqrUtils::IsStringInArray("x", {}, true));
    QLocale::setDefault(QLocale::c());
}

TEST(qrUtils, FormatVersion)
{
    // The second number is padded to two digits unless it is 0, and longer ones stay whole. The
    // third is padded alike and appears only when it is not 0.
    EXPECT_EQ(TqrUtils::FormatVersion(1, 7, 0, 12), "1.07 (Build 12)");
    EXPECT_EQ(TqrUtils::FormatVersion(2, 5, 1, 7), "2.05.01 (Build 7)");
    EXPECT_EQ(TqrUtils::FormatVersion(3, 0, 0, 1), "3.0 (Build 1)");
    EXPECT_EQ(TqrUtils::FormatVersion(6, 123, 10, 0), "6.123.10 (Build 0)");
}

TEST(qrUtils, YesNoTexts)
{
    EXPECT_EQ(TqrUtils::BoolToYesNoText(true), "Yes");
    EXPECT_EQ(TqrUtils::BoolToYesNoText(false), "No");
    // Besides the words, a whole number other than 0 counts as true, also with a leading blank or
    // a $ prefix.
    for (const char* text : {"t", "T", "-1", "yes", "TRUE", "y", "$10", " 5"})
        EXPECT_TRUE(TqrUtils::TextToBool(text)) << text;
    // Text that is neither a known word nor a whole number is false instead of an error, which
    // includes 1.5.
    for (const char* text : {"0", "", "no", "false", "f", "maybe", "1.5"})
        EXPECT_FALSE(TqrUtils::TextToBool(text)) << text;
}

TEST(qrUtils, MessageTexts)
{
    EXPECT_EQ(TStrUtils::AppendFullStop("Done"), "Done.");
    EXPECT_EQ(TStrUtils::AppendFullStop("100%"), "100%.");
    const QStringList expected
        = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "21th"};
    QStringList texts;
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21})
        texts << TStrUtils::OrdinalNumberText(n);
    EXPECT_EQ(texts, expected);
    // Ordinals start at 1, so zero and negative numbers trip the assertion.
    EXPECT_THROW(TStrUtils::OrdinalNumberText(0), EAssertionFailed);
    EXPECT_THROW(TStrUtils::OrdinalNumberText(-3), EAssertionFailed);
}
