/*
 * Checks the LIKE pattern matcher and the text comparison against tables of expected results. One
 * table feeds a parameterised test that compiles the pattern once and runs it over the text as
 * UTF-16, then over the raw bytes when the text is pure ASCII, so both ways of matching must
 * agree. The comparison tests walk sorted arrays, where the index of an entry is its expected
 * rank. A new rule is added as a row or as an entry in its sorted place.
 */
#include "DatabaseError.h"
#include "LikePattern.h"
#include "TextCompare.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

struct LikeCase {
    const char* text;
    const char* pattern;
    bool matches;
};

// GoogleTest finds this operator and prints a failing row as text and pattern instead of as raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LikeCase& c)
{
    return out << '"' << c.text << "\" LIKE \"" << c.pattern << '"';
}

class Like : public testing::TestWithParam<LikeCase>
{
};

TEST_P(Like, MatchesByTheDataFileRules)
{
    const TLikePattern pattern(QString::fromUtf8(GetParam().pattern));
    EXPECT_EQ(pattern.Matches(QString::fromUtf8(GetParam().text)), GetParam().matches);
    const QByteArrayView text(GetParam().text);
    // The byte matcher is tried just on texts whose bytes are all below 0x80. The cast matters
    // where char is signed: the bytes of "É" would be negative there and pass the test. An empty
    // text passes too, so it takes both paths.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        EXPECT_EQ(pattern.MatchesAscii(text), GetParam().matches) << "on the ASCII bytes";
    }
}

// Some rows pin down what is easy to break. "abab" fails "%aba%bab%" because pieces may not share
// characters: "aba" uses up three letters and leaves "b". "😀" is two UTF-16 units but one
// character to "_", so "__" fails on it. The Kelvin sign in the last pattern equals a plain "k"
// when case is ignored, so a non-ASCII pattern must still match ASCII bytes.
INSTANTIATE_TEST_SUITE_P(Table, Like,
    testing::Values(LikeCase {"", "", true}, LikeCase {"", "%", true}, LikeCase {"a", "", false},
        LikeCase {"", "_", false}, LikeCase {"abc", "abc", true}, LikeCase {"ABC", "abc", true},
        LikeCase {"abcd", "abc", false}, LikeCase {"abc", "a%", true}, LikeCase {"abc", "a*", true},
        LikeCase {"abc", "%c", true}, LikeCase {"abc", "%b%", true}, LikeCase {"abc", "%%%", true},
        LikeCase {"abc", "a_c", true}, LikeCase {"ac", "a_c", false}, LikeCase {"abc", "___", true},
        LikeCase {"abc", "____", false}, LikeCase {"mississippi", "%iss%ipp%", true},
        LikeCase {"mississippi", "m%s_i%pi", true}, LikeCase {"mississippi", "%s%x%", false},
        LikeCase {"aXb", "a[xyz]b", true}, LikeCase {"aqb", "a[xyz]b", false},
        LikeCase {"aqb", "a[!xyz]b", true}, LikeCase {"a-b", "a[-x]b", true},
        LikeCase {"a-b", "a[x-]b", true}, LikeCase {"aMb", "a[k-n]b", true},
        LikeCase {"azb", "a[k-n]b", false}, LikeCase {"50%", "50[%]", true}, LikeCase {"500", "50[%]", false},
        LikeCase {"a_b", "a[_]b", true}, LikeCase {"axb", "a[_]b", false}, LikeCase {"a*b", "a[*]b", true},
        LikeCase {"axb", "a[*]b", false}, LikeCase {"[x]", "[[]x]", true}, LikeCase {"ab", "a[]b", true},
        LikeCase {"a?b", "a?b", true}, LikeCase {"axb", "a?b", false}, LikeCase {"ÉCOLE", "éc%", true},
        LikeCase {"école", "ec%", false}, LikeCase {"Straße", "STRASSE", false}, LikeCase {"😀x", "_x", true},
        LikeCase {"😀", "__", false}, LikeCase {"x😀y", "x[😀]y", true}, LikeCase {"a", "a%a", false},
        LikeCase {"aa", "a%a", true}, LikeCase {"abcab", "%ab", true}, LikeCase {"abcab", "ab%ab%", true},
        LikeCase {"abab", "%aba%bab%", false}, LikeCase {"Some words and a Needle", "%NEEDLE%", true},
        LikeCase {"needle", "%needles%", false}, LikeCase {"a nNeedle", "%needle%", true},
        LikeCase {"nneedle", "%needle%", true}, LikeCase {"aayz", "%[xy]z%", true},
        LikeCase {"axyb", "%_y%", true}, LikeCase {"abcd", "%[b-d]d%", true},
        LikeCase {"abc", "%[b-d]x%", false}, LikeCase {"the Kelvin", "%\u212Aelvin", true}));

} // namespace

TEST(LikePatternRules, UnclosedSetIsRefused)
{
    try {
        // The constructor itself has to throw; reaching FAIL means the pattern was accepted.
        TLikePattern pattern(u"ab[cd");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid pattern string 'ab[cd': a '[' is not closed"));
    }
}

TEST(TextCompareRules, EqualityIgnoresCaseOnlyAndOrderGroupsAccentedLetters)
{
    EXPECT_TRUE(TTextCompare::Equal(u"ÉMILE", u"émile"));
    EXPECT_FALSE(TTextCompare::Equal(u"Emile", u"Émile"));
    EXPECT_EQ(TTextCompare::Compare(u"ÉMILE", u"émile"), 0);
    EXPECT_NE(TTextCompare::Compare(u"Emile", u"Émile"), 0);

    // A strict order: Emil < Émile/émile < Emma < Zoe, and each pair consistent both ways.
    const QStringView ordered[] = {u"", u"a", u"Emil", u"Emile", u"Émile", u"emilf", u"Emma", u"Zoe", u"Ærø"};
    // Both loops run over the full range, so each pair is compared in both directions and each
    // entry also with itself.
    for (size_t i = 0; i < std::size(ordered); ++i) {
        for (size_t j = 0; j < std::size(ordered); ++j) {
            const int order = TTextCompare::Compare(ordered[i], ordered[j]);
            EXPECT_EQ(order < 0, i < j)
                << ordered[i].toString().toStdString() << " vs " << ordered[j].toString().toStdString();
            EXPECT_EQ(order == 0, i == j);
            // Swapping the arguments must give the exact negative, not just the opposite sign.
            EXPECT_EQ(order, -TTextCompare::Compare(ordered[j], ordered[i]));
        }
    }
    // Long shared beginnings, and characters beyond the basic plane that share their first half.
    const QStringView sharing[]
        = {u"Contact 000123", u"contact 000124", u"Contact 0001240", u"x😀", u"x😀B", u"x😁"};
    // Neighbours suffice here. "😀" and "😁" share their first UTF-16 unit and differ in the second,
    // so a comparison that stops at the shared unit would get "x😀B" against "x😁" wrong.
    for (size_t i = 0; i + 1 < std::size(sharing); ++i) {
        EXPECT_LT(TTextCompare::Compare(sharing[i], sharing[i + 1]), 0) << i;
        EXPECT_GT(TTextCompare::Compare(sharing[i + 1], sharing[i]), 0) << i;
    }
    EXPECT_EQ(TTextCompare::Compare(u"Contact 000123", u"CONTACT 000123"), 0);
    EXPECT_EQ(TTextCompare::Compare(u"x😀", u"x😀"), 0);
    EXPECT_TRUE(TTextCompare::StartsWith(u"Émile", u"éM"));
    EXPECT_FALSE(TTextCompare::StartsWith(u"Émile", u"em"));
}
