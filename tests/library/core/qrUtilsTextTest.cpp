/*
 * Pins the results of the text, character and number helpers, mostly through tables of input and
 * expected output that one loop runs. The tests share no objects and can run in any order; the
 * loops name the failing row through SCOPED_TRACE where the values alone would not show it.
 * Positions in a text are counted from 1 with 0 for "not found", while list indexes count from 0
 * with -1 for "none". The text cut tests count code points, not QChar units, and treat the wanted
 * length as an upper bound.
 */
#include "Exception.h"
#include "qrTextCut.h"
#include "qrUtils.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <climits>

TEST(StrUtils, Positions)
{
    // Starts at a value no call should give, so a call that left index untouched would show.
    int index = 99;
    // Both "b" and "bc" start at position 2 of "abc". The one listed first wins, so index is 1
    // here and 0 once the list is turned round.
    EXPECT_EQ(TStrUtils::PosOfFirst({"c", "b", "bc"}, "abc", index), 2);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(TStrUtils::PosOfFirst({"bc", "b"}, "abc", index), 2);
    EXPECT_EQ(index, 0) << "a tie goes to the earlier substring";
    // An empty substring is no match at position 1; with nothing else found the result is 0 and
    // index is reset to -1.
    EXPECT_EQ(TStrUtils::PosOfFirst({"x", ""}, "abc", index), 0);
    EXPECT_EQ(index, -1);

    // Matches may overlap: "aa" starts at 1 and again at 2 in "aaa", and the later start counts.
    EXPECT_EQ(TStrUtils::LastPos("aa", "aaa"), 2);
    EXPECT_EQ(TStrUtils::LastPos("b", "abcb"), 4);
    EXPECT_EQ(TStrUtils::LastPos("x", "abc"), 0);
    EXPECT_EQ(TStrUtils::LastPos("", "abc"), 0);
    // The last "a" of "abcab" is at 4 and the last "c" at 3, so the answer is the greatest of the
    // last positions, whatever the order of the list.
    EXPECT_EQ(TStrUtils::LastPosOfAny({"a", "c", "x"}, "abcab"), 4);
    EXPECT_EQ(TStrUtils::LastPosOfAny({"x"}, "abc"), 0);
}

TEST(StrUtils, SplitKeepsEmptyPartsAndHonoursTheLimit)
{
    struct Case {
        QString text;
        int maxCount;
        QStringList expected;
    };
    // A maxCount of 0 means no limit. Otherwise it limits the number of parts and the last one
    // keeps the uncut rest: "a,,b" with 2 gives "a" and ",b". An empty text is one empty part, not
    // an empty list.
    const Case cases[] = {
        {"a,,b", 0, {"a", "", "b"}},
        {"a,,b", 2, {"a", ",b"}},
        {"a,,b", 1, {"a,,b"}},
        {"a,,b", 5, {"a", "", "b"}},
        {"", 0, {""}},
        {"a,", 0, {"a", ""}},
        {",", 0, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.maxCount));
        EXPECT_EQ(TStrUtils::Split(c.text, ",", c.maxCount), c.expected);
    }
    EXPECT_EQ(TStrUtils::Split("a<>b<>c", "<>"), (QStringList {"a", "b", "c"}));
}

TEST(StrUtils, SplitByAnyCutsAtTheEarliestDelimiter)
{
    struct Case {
        QString text;
        int maxCount;
        bool keepEmpty;
        QStringList expected;
    };
    // Dropped empty parts do not use up the limit: ";;a;b;c" with 2 skips the two leading ones and
    // gives "a" and "b;c". Unlike Split, an empty text without keepEmpty gives an empty list.
    const Case cases[] = {
        {"a;b,c", 0, true, {"a", "b", "c"}},
        {"a;;b,", 0, true, {"a", "", "b", ""}},
        {"a;;b,", 0, false, {"a", "b"}},
        {";;a;b;c", 2, false, {"a", "b;c"}},
        {"a;b,c", 2, true, {"a", "b,c"}},
        {"", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TStrUtils::SplitByAny(c.text, {",", ";"}, c.maxCount, c.keepEmpty), c.expected);
    }
}

TEST(StrUtils, HexEncodingPutsTheLowNibbleFirst)
{
    // 'A' is 0x41 and is written "14"; 'Z' is 0x5A and becomes "A5". The usual hex order would
    // give "415A", so these texts do not mix with QByteArray::toHex.
    EXPECT_EQ(TStrUtils::StrToHex(QString("AZ")), "14A5");
    EXPECT_EQ(TStrUtils::HexToStr("14A5"), "AZ");
    // An odd number of digits cannot form whole bytes and gives an empty result.
    EXPECT_EQ(TStrUtils::HexToStr("14A"), "");
    EXPECT_EQ(TStrUtils::StrToHex(QByteArray("\x00\xff\x10", 3)), "00FF01");
    EXPECT_EQ(TStrUtils::HexToBytes("00FF01"), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(TStrUtils::HexToStr(TStrUtils::StrToHex(QString("Grüße €"))), "Grüße €");
    // Digits are not checked: "G" counts as 16, so "G0" is 16 + 0 = 16 and "0G" is 16 x 16 mod 256 = 0.
    EXPECT_EQ(TStrUtils::HexToBytes("G00G"), QByteArray("\x10\x00", 2));

    quint8 buffer[2] = {0, 0};
    // size goes in as the room in the buffer and comes back as the bytes needed. Four digits need
    // 2 bytes, so a room of 1 fails but leaves 2 in size, which the next call passes on and
    // succeeds.
    qsizetype size = 1;
    EXPECT_FALSE(TStrUtils::HexToBuffer("14A5", buffer, size));
    EXPECT_EQ(size, 2);
    EXPECT_TRUE(TStrUtils::HexToBuffer("14A5", buffer, size));
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(buffer[1], 'Z');
    // The room is large enough here, so the failure comes from the odd digit count alone.
    size = 2;
    EXPECT_FALSE(TStrUtils::HexToBuffer("14A", buffer, size));
}

TEST(StrUtils, IntegerTexts)
{
    struct Case {
        QString text;
        bool ok;
        int value;
    };
    // Leading blanks are accepted, trailing ones are not. Hex digits fill the 32-bit pattern, so
    // "$FFFFFFFF" is -1, and a minus sign applies afterwards: "-$10" is -16. The lowest int equals
    // NullInteger and still counts as a valid number, so only the returned bool tells success.
    const Case cases[] = {
        {"42", true, 42},
        {"  -42", true, -42},
        {"+7", true, 7},
        {"$FF", true, 255},
        {"0x1f", true, 31},
        {"$FFFFFFFF", true, -1},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, NullInteger},
        {"2147483648", false, 0},
        {"", false, 0},
        {"12 ", false, 0},
        {"1.5", false, 0},
        {"$", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        int value = 0;
        EXPECT_EQ(TStrUtils::TryStrToInt(c.text, value), c.ok);
        // What a failed call leaves in value is not fixed by this test.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    // A part that is no number and an empty part both become the default, so the result keeps one
    // entry for each part.
    EXPECT_EQ(TStrUtils::SplitToIntegers("1,x,,3", ",", -1), (QList<int> {1, -1, -1, 3}));
    const struct {
        QList<int> values;
        QString delimiter;
        QString joined;
    } joins[] = {
        {{1, -2, 3}, ", ", "1, -2, 3"},
        {{}, ",", ""},
        {{0}, ",", "0"},
        {{INT_MIN, INT_MAX}, ",", "-2147483648,2147483647"},
        {{7, 8}, "", "78"},
        {{1, 2}, QStringLiteral(" \u2192 "), QStringLiteral("1 \u2192 2")},
    };
    for (const auto& join : joins)
        EXPECT_EQ(TStrUtils::JoinIntegers(join.values, join.delimiter), join.joined);
}

TEST(StrUtils, LinesAndCase)
{
    // The default locale belongs to the whole process; setting it keeps locale-dependent results
    // the same on each machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TStrUtils::FirstLine("one\r\ntwo"), "one");
    // Only the pair "\r\n" ends the first line; a lone "\n" stays part of it.
    EXPECT_EQ(TStrUtils::FirstLine("one\ntwo"), "one\ntwo");
    EXPECT_EQ(TStrUtils::JoinStrings({"a", "b"}, "|"), "a|b");
    // With false the name is removed up to the first "=", so "k=v=w" leaves "v=w"; an entry
    // without "=" is kept whole.
    EXPECT_EQ(TStrUtils::StringsToArray({"k=v=w", "plain"}, false), (QStringList {"v=w", "plain"}));
    EXPECT_EQ(TStrUtils::StringsToArray({"k=v"}, true), (QStringList {"k=v"}));
    EXPECT_TRUE(TStrUtils::HasNonPrintableChar("tab\there"));
    EXPECT_TRUE(TStrUtils::HasNonPrintableChar("é"));
    // The blank and "~" are the two ends of the printable ASCII range, 32 to 126, and both belong
    // to it.
    EXPECT_FALSE(TStrUtils::HasNonPrintableChar(" ~plain~ "));
    EXPECT_EQ(TStrUtils::ChangeCase("hELLO wORLD", TLetterCase::Lower), "hello world");
    EXPECT_EQ(TStrUtils::ChangeCase("hELLO wORLD", TLetterCase::Upper), "HELLO WORLD");
    EXPECT_EQ(TStrUtils::ChangeCase("hELLO wORLD", TLetterCase::FirstUpper), "Hello world");
    EXPECT_EQ(TStrUtils::ChangeCase("", TLetterCase::FirstUpper), "");
    EXPECT_THROW(TStrUtils::ChangeCase("x", static_cast<TLetterCase>(3)), EAssertionFailed);
}

// A cut keeps whole visible characters: what one shows is never split into a letter without its accent,
// an emoji without its skin tone, or a joined emoji ending in its joiner.
TEST(TextCut, KeepsVisibleCharactersWhole)
{
    const QString accented = QStringLiteral("e\u0301");
    // Lies outside the 16-bit range, so it takes two QChars but counts as one character.
    const QString clef = QStringLiteral("\U0001D11E");
    const QString thumbsUpToned = QStringLiteral("\U0001F44D\U0001F3FD");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // five code points
    const QString flag = QStringLiteral("\U0001F1F3\U0001F1F4"); // two regional indicators
    struct Case {
        const char* name;
        QString text;
        int characters;
        QString kept;
    };
    // When the limit falls inside a visible character, the whole of it is dropped. "a" and two
    // flags are five code points; a limit of 4 would halve the second flag, so "a" and one flag,
    // three code points, remain. "a\r\nb" cut to 2 would part the line break and gives "a".
    const Case cases[] = {
        {"shorter", QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {"as long", QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {"plain letters", QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {"nothing kept", QStringLiteral("abc"), 0, QString()},
        {"a pair counts as one", QStringLiteral("a") + clef + clef, 2, QStringLiteral("a") + clef},
        {"accent kept with its letter", QStringLiteral("ab") + accented + QStringLiteral("x"), 4,
            QStringLiteral("ab") + accented},
        {"accent not cut from its letter", QStringLiteral("ab") + accented + QStringLiteral("x"), 3,
            QStringLiteral("ab")},
        {"letter alone without room for its accent", accented, 1, QString()},
        {"skin tone kept", QStringLiteral("a") + thumbsUpToned, 3, QStringLiteral("a") + thumbsUpToned},
        {"skin tone not cut off", QStringLiteral("a") + thumbsUpToned, 2, QStringLiteral("a")},
        {"family kept whole", family + QStringLiteral("b"), 5, family},
        {"family not ending in a joiner", QStringLiteral("a") + family, 5, QStringLiteral("a")},
        {"family not ending in a person", QStringLiteral("a") + family, 4, QStringLiteral("a")},
        {"flag not halved", QStringLiteral("a") + flag + flag, 4, QStringLiteral("a") + flag},
        {"line break of two units", QStringLiteral("a\r\nb"), 2, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TTextCut::ToCharacters(c.text, c.characters), c.kept);
        // The kept text may be shorter than asked, so only the upper bound holds.
        EXPECT_LE(TTextCut::CharacterCount(c.kept), c.characters);
    }
    EXPECT_EQ(TTextCut::CharacterCount(family), 5);
    EXPECT_EQ(TTextCut::CharacterCount(QStringLiteral("a") + clef), 2);
}

TEST(CharUtils, Classes)
{
    // The classes are ASCII only: a digit or letter that Unicode knows as such is refused outside
    // that range.
    EXPECT_TRUE(TCharUtils::IsDigit('7'));
    EXPECT_FALSE(TCharUtils::IsDigit(QChar(0x0663))); // Arabic-Indic three
    EXPECT_TRUE(TCharUtils::IsLetter('q'));
    EXPECT_FALSE(TCharUtils::IsLetter(QChar(0x00E9)));
    EXPECT_TRUE(TCharUtils::IsPrintableAscii(' '));
    EXPECT_FALSE(TCharUtils::IsPrintableAscii(QChar(127)));
}

TEST(MathUtils, ComparisonsHonourTheTolerance)
{
    // The default tolerance is not one fixed amount: at NullDate a difference of 0.000001 is still
    // equal, while near zero even 1e-11 is a difference.
    EXPECT_TRUE(TMathUtils::SameValue(NullDate, NullDate + 0.000001));
    EXPECT_FALSE(TMathUtils::SameValue(NullDate, NullDate + 0.01));
    EXPECT_TRUE(TMathUtils::SameValue(0.0, 1e-13));
    EXPECT_FALSE(TMathUtils::SameValue(0.0, 1e-11));
    EXPECT_TRUE(TMathUtils::SameValue(1.0, 1.4, 0.5));
    // The ordered comparisons go through the tolerance too. 1.0 + 1e-13 counts as equal to 1.0, so
    // it is not greater, and for the same reason the smaller 1.0 still passes GreaterOrEqual.
    EXPECT_FALSE(TMathUtils::GreaterThan(1.0 + 1e-13, 1.0));
    EXPECT_TRUE(TMathUtils::GreaterThan(1.1, 1.0));
    EXPECT_TRUE(TMathUtils::GreaterOrEqual(1.0, 1.0 + 1e-13));
    EXPECT_FALSE(TMathUtils::GreaterOrEqual(1.0, 1.1));
    EXPECT_TRUE(TMathUtils::LessThan(1.0, 1.1));
    EXPECT_FALSE(TMathUtils::LessThan(1.0, 1.0 + 1e-13));
    EXPECT_TRUE(TMathUtils::LessOrEqual(1.0 + 1e-13, 1.0));
    // The difference of 0.5 lies within the given tolerance of 0.6, so the two are equal and
    // neither is less.
    EXPECT_FALSE(TMathUtils::LessThan(1.0, 1.5, 0.6));
    // The long double version is stricter: 1e-14 is a difference here, though the double version
    // above ignores 1e-13.
    EXPECT_TRUE(TMathUtils::LessThanExt(1.0L, 1.0L + 1e-14L));
    EXPECT_FALSE(TMathUtils::LessThanExt(1.0L, 1.0L + 1e-17L));
}
