/*
 * Tests how Chinese and mixed text is turned into initials, how surnames are recognised with their
 * possible initials, and how the matching strategy objects are created from GUID text. The lowest
 * level, IMCodeToAbbr, works on GBK bytes and a set of flags and is covered by a table of
 * parameterised cases. The classes above it take QString and are checked with a few examples each.
 * The last test feeds the same texts to both factories, so that each is also seen to refuse the
 * other's GUID.
 */
#include "contacts/AbbrArithmeticFactory.h"
#include "contacts/ChineseAbbrArithmetic.h"
#include "contacts/ChineseSurnameManager.h"
#include "contacts/IMCode.h"
#include "contacts/SurnameManagerFactory.h"

#include <gtest/gtest.h>

namespace
{

const QString kAbbrGUID = QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}");
const QString kSurnameGUID = QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}");

// The literals here are UTF-8, but IMCodeToAbbr reads GBK, so the text goes through QString to be
// converted.
QByteArray Gbk(const char* utf8)
{
    return ToGbk(QString::fromUtf8(utf8));
}

struct TAbbrCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* Name;
    QByteArray Text;
    // A bit set. In the cases below, 1 gives whole syllables, 2 marks a character without a
    // reading with "?", and 4 keeps blanks, symbols and stray bytes; 6 is 2 and 4 together. A
    // negative value gives an empty result.
    int Flags;
    // Read as Latin-1, so a raw byte such as D5 stands for the single character U+00D5.
    const char* Expected;
};

class IMCodeToAbbrTest : public testing::TestWithParam<TAbbrCase>
{
};

TEST_P(IMCodeToAbbrTest, GivesTheInitials)
{
    EXPECT_EQ(IMCodeToAbbr(GetParam().Text, GetParam().Flags), QString::fromLatin1(GetParam().Expected));
}

// The user-defined area AA A1 has no reading.
const QByteArray kNoReading = QByteArray("\xaa\xa1", 2);

// The raw byte cases cover broken GBK. D5 opens a two-byte character, but 31 is too low for a
// second byte, so D5 is dropped and 31 is read by itself as "1". The numbered symbols expand to
// their full value: 1, 1, 1, 10 and 12 join to "1111012". ASCII letters are raised to upper case
// while full-width ones keep theirs, hence "12aB". Blanks at both ends go even when flag 4 keeps
// those inside.
INSTANTIATE_TEST_SUITE_P(Cases, IMCodeToAbbrTest,
    testing::Values(TAbbrCase {"Initials", Gbk("张三"), 0, "ZS"},
        TAbbrCase {"BlankDroppedWithoutKeepAll", Gbk("张 三"), 0, "ZS"},
        TAbbrCase {"BlankKeptWithKeepAll", Gbk("张 三"), 6, "Z S"},
        TAbbrCase {"AsciiUpperCase", Gbk("Li Na"), 6, "LI NA"},
        TAbbrCase {"AsciiLettersOnly", Gbk("Li-Na 2"), 0, "LINA2"},
        TAbbrCase {"WholeSyllables", Gbk("赵钱李张王"), 1, "ZHAOQIANLIZHANGWANG"},
        TAbbrCase {"SixLetterSyllable", Gbk("庄"), 1, "ZHUANG"},
        TAbbrCase {"OneReadingPerCharacter", Gbk("重单"), 1, "ZHONGDAN"},
        TAbbrCase {"UmlautAsV", Gbk("吕"), 1, "LV"},
        TAbbrCase {"NoReadingDropped", Gbk("张") + kNoReading, 0, "Z"},
        TAbbrCase {"NoReadingMarked", Gbk("张") + kNoReading, 2, "Z?"},
        TAbbrCase {"LoneLeadByteIsSingle", Gbk("张") + QByteArray("\xd5"), 4, "Z\xd5"},
        TAbbrCase {"LoneLeadByteDropped", Gbk("张") + QByteArray("\xd5"), 0, "Z"},
        TAbbrCase {"LeadBeforeLowByteIsSingle", QByteArray("\xd5\x31"), 0, "1"},
        TAbbrCase {"FullWidthDigitsAndLetters", Gbk("１２ａＢ"), 0, "12aB"},
        TAbbrCase {"FullWidthSymbolOnlyWithKeepAll", Gbk("＃"), 0, ""},
        TAbbrCase {"FullWidthSymbolKept", Gbk("＃"), 4, "#"},
        TAbbrCase {"NumberedSymbols", Gbk("⒈⑴①⑩Ⅻ"), 0, "1111012"},
        TAbbrCase {"SymbolRowOtherPosition", QByteArray("\xa2\xab"), 0, ""},
        TAbbrCase {"SymbolRowLowTrailMarked", QByteArray("\xa2\x50"), 2, "?"},
        TAbbrCase {"GreekLetters", Gbk("ΑβΓ"), 0, "ABG"},
        TAbbrCase {"GreekOtherPosition", QByteArray("\xa6\xb9"), 2, ""},
        TAbbrCase {"TrimmedAtBothEnds", Gbk(" \t张三  "), 4, "ZS"},
        TAbbrCase {"NegativeFlags", Gbk("张三"), -1, ""}, TAbbrCase {"Empty", QByteArray(), 6, ""}),
    [](const testing::TestParamInfo<TAbbrCase>& info) { return std::string(info.param.Name); });

TEST(ChineseAbbrArithmetic, MarksCharactersWithoutAReadingAndKeepsBlanks)
{
    const TChineseAbbrArithmetic abbr;
    // These results match what IMCodeToAbbr gives with flags 6 for the same texts.
    EXPECT_EQ(abbr.GetAbbr(QString::fromUtf8("张三")), QStringLiteral("ZS"));
    EXPECT_EQ(abbr.GetAbbr(QString::fromUtf8("张 三")), QStringLiteral("Z S"));
    EXPECT_EQ(abbr.GetAbbr(QStringLiteral("Li Na")), QStringLiteral("LI NA"));
    // A character outside GBK becomes "?" on conversion and stays so.
    EXPECT_EQ(abbr.GetAbbr(QString::fromUtf8("张\u0E01")), QStringLiteral("Z?"));
}

TEST(ChineseSurnameManager, KnowsTheSurnamesWithTheirReadings)
{
    const TChineseSurnameManager surnames;
    // A surname with several readings lists each initial, and the order counts because whole lists
    // are compared. A two-character surname gives one entry with two letters. An empty list stands
    // for text that is not a surname.
    const struct {
        const char* Surname;
        QStringList Abbrs;
    } cases[] = {
        {"赵", {"Z"}},
        {"钱", {"Q"}},
        {"孙", {"S"}},
        {"李", {"L"}},
        {"周", {"Z"}},
        {"吴", {"W"}},
        {"褚", {"C", "Z"}},
        {"单", {"D", "S"}},
        {"解", {"J", "X"}},
        {"翟", {"D", "Z"}},
        {"司徒", {"ST"}},
        {"司空", {"SK"}},
        {"欧阳", {"OY"}},
        {"张三", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const QString surname = QString::fromUtf8(c.Surname);
        EXPECT_EQ(surnames.GetSurnameAbbrs(surname), c.Abbrs) << c.Surname;
        // Derived from the same table row, so IsSurname and GetSurnameAbbrs cannot disagree
        // without a failure.
        EXPECT_EQ(surnames.IsSurname(surname), !c.Abbrs.isEmpty()) << c.Surname;
    }
    EXPECT_EQ(surnames.GetMaxSurnameLength(), 2);
}

TEST(ChineseSurnameManager, TwoCharacterSurnameIsNotItsFirstCharacter)
{
    const TChineseSurnameManager surnames;
    EXPECT_TRUE(surnames.IsSurname(QString::fromUtf8("司徒")));
    // The lookup takes the text as a whole: a character that occurs within a longer surname does
    // not count as one by itself.
    EXPECT_FALSE(surnames.IsSurname(QString::fromUtf8("徒")));
}

TEST(StrategyFactories, MakeAStrategyOnlyFromItsGUID)
{
    // Lower-case GUID text is accepted. Empty text, malformed text and an unknown GUID must give a
    // null result from both factories.
    const struct {
        QString Text;
        bool Abbr;
        bool Surname;
    } cases[] = {
        {kAbbrGUID, true, false},
        {kAbbrGUID.toLower(), true, false},
        {kSurnameGUID, false, true},
        {QString(), false, false},
        {QStringLiteral("not a guid"), false, false},
        {QStringLiteral("{00000000-0000-0000-0000-000000000001}"), false, false},
    };
    for (const auto& c : cases) {
        const auto abbr = TAbbrArithmeticFactory::CreateFromText(c.Text);
        const auto surname = TSurnameManagerFactory::CreateFromText(c.Text);
        EXPECT_EQ(abbr != nullptr, c.Abbr) << c.Text.toStdString();
        EXPECT_EQ(surname != nullptr, c.Surname) << c.Text.toStdString();
        // EXPECT_EQ does not end the test on failure, so the pointer is checked before it is used.
        if (abbr) {
            // Compared as QUuid values, so the row with lower-case text passes as well.
            EXPECT_EQ(abbr->GetGUID(), QUuid(kAbbrGUID));
        }
        if (surname) {
            EXPECT_EQ(surname->GetGUID(), QUuid(kSurnameGUID));
        }
    }
}

} // namespace
