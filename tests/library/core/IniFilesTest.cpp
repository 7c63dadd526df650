/*
 * Checks three INI classes against the same text rules: TIniFile, which puts a change on disk at
 * once, TMemIniFile, which holds changes until UpdateFile, and TUTF8IniFile, which needs a byte
 * order mark. A parameterised fixture runs the reading tests over all three. The value tests use a
 * memory file without a name and exchange text through SetText and GetText. The remaining tests
 * mostly compare exact file bytes after updates, deletions, changes by other writers and failed
 * writes.
 */
#include "TestSupport.h"
#include "qrIniFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using morvallin::test::readFileBytes;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

// The odd lines feed one reading rule or another: text before the first section, spaces around
// names and values, an empty value, a key repeated in other case, a comment, a line without "=",
// and a repeated section. Two tests depend on it, so a change here needs both tables of
// expectations checked.
const QByteArray Sample = "; settings of the test\n"
                          "orphan=before any section\n"
                          "[General]\n"
                          "  Name  =  Alpha = Beta  \n"
                          "Empty=\n"
                          "Twice=first\n"
                          "twice=second\n"
                          "; Commented=out\n"
                          "no equals sign here\n"
                          "\n"
                          "[ Tips ]\n"
                          "Tip=one\n"
                          "Tip=two\n"
                          "Other=three\n"
                          "Tip=four\n"
                          "\n"
                          "[Repeated]\n"
                          "Old=1\n"
                          "[REPEATED]\n"
                          "New=2\n";

// Each back-end reads the same text the same way.
enum class Backend { Direct, Memory, Utf8 };

class IniReading : public ::testing::TestWithParam<Backend>
{
protected:
    // Writes the bytes to a temporary file and opens it with the class that the test parameter
    // selects. Only the Utf8 case puts the byte order mark in front, because TUTF8IniFile finds no
    // sections in a file without it.
    std::unique_ptr<TCustomIniFile> Open(const QByteArray& bytes)
    {
        const QString path = dir_.file(QStringLiteral("sample.ini"));
        switch (GetParam()) {
        case Backend::Direct:
            writeFileBytes(path, bytes);
            return std::make_unique<TIniFile>(path);
        case Backend::Memory:
            writeFileBytes(path, bytes);
            return std::make_unique<TMemIniFile>(path);
        case Backend::Utf8:
            writeFileBytes(path, "\xEF\xBB\xBF" + bytes);
            return std::make_unique<TUTF8IniFile>(path);
        }
        // Reached only for a value that is no enumerator, since the three cases above return.
        return nullptr;
    }

    TempDir dir_;
};

TEST_P(IniReading, FollowsTheReadingRules)
{
    const auto ini = Open(Sample);
    // This text does not occur in Sample, so getting it back means the key was not found. That is
    // what tells a missing key from one with an empty value.
    const QString missing = QStringLiteral("<default>");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"General", "Name", "Alpha = Beta"}, // split at the first "=", both sides trimmed
        {"general", "NAME", "Alpha = Beta"}, // names ignore letter case
        {"General", "Empty", ""}, // present but empty is not the default
        {"General", "Twice", "second"}, // the last duplicate wins
        {"General", "Commented", "<default>"},
        {"General", "no equals sign here", "<default>"},
        {"", "orphan", "<default>"}, // lines before the first section belong to none
        {"Tips", "Other", "three"}, // section names are trimmed
        {"Repeated", "New", "2"}, // only the last occurrence of a section is found
        {"Repeated", "Old", "<default>"},
        {"Missing", "Name", "<default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini->ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), missing),
            QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
}

TEST_P(IniReading, ListsSectionsWithDuplicateKeysInFileOrder)
{
    const auto ini = Open(Sample);
    // [REPEATED] adds no second entry and the first spelling is listed, although a lookup goes to
    // the last occurrence of the section.
    EXPECT_EQ(ini->ReadSections(), QStringList({"General", "Tips", "Repeated"}));
    // Listing keeps duplicates, while ReadString gives only the last one.
    EXPECT_EQ(ini->ReadSection(QStringLiteral("tips")), QStringList({"Tip", "Tip", "Other", "Tip"}));
    EXPECT_EQ(ini->ReadSectionValues(QStringLiteral("Tips")),
        QStringList({"Tip=one", "Tip=two", "Other=three", "Tip=four"}));
    EXPECT_TRUE(ini->SectionExists(QStringLiteral("TIPS")));
    EXPECT_FALSE(ini->SectionExists(QStringLiteral("Missing")));
    EXPECT_TRUE(ini->ValueExists(QStringLiteral("General"), QStringLiteral("empty")));
    EXPECT_FALSE(ini->ValueExists(QStringLiteral("General"), QStringLiteral("Commented")));
}

TEST_P(IniReading, ReadsNonAsciiText)
{
    // The bytes of this literal go into the file as they are, so this source must stay UTF-8. The
    // Direct and Memory cases show that UTF-8 is decoded without a mark as well.
    const auto ini = Open("[Strings]\nGreeting=Grüße, 你好\n");
    EXPECT_EQ(ini->ReadString(QStringLiteral("Strings"), QStringLiteral("Greeting"), QString()),
        QStringLiteral("Grüße, 你好"));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, IniReading, ::testing::Values(Backend::Direct, Backend::Memory, Backend::Utf8));

TEST(IniValues, ConvertsIntegersBooleansAndFloats)
{
    // An empty name ties the object to no file, so its content comes from SetText or from writes.
    // The braces around QString() keep this line from being parsed as a function declaration.
    TMemIniFile ini {QString()};
    struct Case {
        const char* text;
        int integer; // with the default 77
        bool boolean; // with the default true
    };
    // Hex is written with $ or 0x and may fill 32 bits: $FFFFFFFF is 4294967295, which wraps to
    // -1. A decimal outside the range does not wrap but gives the default 77, as do an empty text,
    // a fraction, a second sign and a space after "$".
    const Case cases[] = {
        {"12", 12, true},
        {" -7 ", -7, true},
        {"$1F", 31, true},
        {"0x1f", 31, true},
        {"-$10", -16, true},
        {"$FFFFFFFF", -1, true},
        {"0", 0, false},
        {"2", 2, true},
        {"", 77, true},
        {"abc", 77, true},
        {"1.5", 77, true},
        {"99999999999", 77, true},
        {"$", 77, true},
        {"--3", 77, true},
        {"$ 5", 77, true},
    };
    for (const Case& c : cases) {
        ini.SetText(QStringLiteral("[S]\nK=") + QString::fromUtf8(c.text));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 77), c.integer) << c.text;
        // A boolean is read as an integer that is not 0. As the default is true, only the row "0"
        // proves that the stored value was used; the others would pass with the default too.
        EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QStringLiteral("K"), true), c.boolean) << c.text;
    }
    ini.SetText(QStringLiteral("[S]\nK=0"));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("K"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Missing"), false));
}

TEST(IniValues, WritesBooleansAsDigitsAndNumbersWithoutLocale)
{
    // A default-constructed QLocale takes the default in force at that moment, so it must be made
    // before setDefault. Under the German locale, number formatting that followed the locale would
    // write 0.6 as "0,6".
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TMemIniFile ini {QString()};
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("On"), true);
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("Off"), false);
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("Int"), -42);
    ini.WriteFloat(QStringLiteral("S"), QStringLiteral("Float"), 0.6);
    // The value counts days, and only its fraction is written: 0.75 of 24 hours is 18:00:00. The
    // 39448 whole days are lost, so reading gives 0.75.
    ini.WriteTime(QStringLiteral("S"), QStringLiteral("Time"), 39448.75);
    // The default locale is global to the process; without this the tests that run later would
    // inherit German.
    QLocale::setDefault(previous);

    EXPECT_EQ(ini.GetText(), QStringLiteral("[S]\nOn=1\nOff=0\nInt=-42\nFloat=0.6\nTime=18:00:00\n"));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("Float"), 0), 0.6);
    EXPECT_DOUBLE_EQ(ini.ReadTime(QStringLiteral("S"), QStringLiteral("Time"), 0), 0.75);
}

TEST(IniValues, ReadsTimesInShortFormsAndFallsBackOnJunk)
{
    TMemIniFile ini {QString()};
    ini.SetText(QStringLiteral("[S]\nShort=8:00\nLong=17:30:00\nJunk=soon\nFloat=junk"));
    // Times are fractions of a day, and the seconds may be missing: 8:00 is 8/24, and 17:30:00 is
    // 17.5/24.
    EXPECT_DOUBLE_EQ(ini.ReadTime(QStringLiteral("S"), QStringLiteral("Short"), 0), 8.0 / 24);
    EXPECT_DOUBLE_EQ(ini.ReadTime(QStringLiteral("S"), QStringLiteral("Long"), 0), 17.5 / 24);
    EXPECT_DOUBLE_EQ(ini.ReadTime(QStringLiteral("S"), QStringLiteral("Junk"), 0.25), 0.25);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("Float"), 0.1), 0.1);
}

TEST(IniValues, RefusesLineBreaksThatWouldOpenNewLines)
{
    TMemIniFile ini {QString()};
    // Written as it stands, this value would end its line and open a section [Other] with a key b.
    // The write must throw and leave nothing of it behind.
    EXPECT_THROW(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\n[Other]\nb=c")),
        EIniFileException);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Other")));
    // A key with "=" could not be read back: the line a=b=x splits at the first "=" into key a and
    // value b=x. This raises an assertion rather than the file exception used for values.
    EXPECT_THROW(
        ini.WriteString(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("x")), EAssertionFailed);
}

class DirectIniFile : public ::testing::Test
{
protected:
    TempDir dir_;
    // Only the name is set here. A test that needs existing content writes it first, and the
    // others start without a file.
    QString path_ = dir_.file(QStringLiteral("Settings.ini"));
};

TEST_F(DirectIniFile, WritesAtOnceAndKeepsEverythingElse)
{
    writeFileBytes(path_, "; keep me\n[View]\nWidth=196\n\n[General]\r\nShowToolbar = 1\r\n");
    TIniFile ini(path_);
    // Names match without regard to case, and the line keeps its own spelling, so the result is
    // Width=200 and not a second key WIDTH.
    ini.WriteInteger(QStringLiteral("view"), QStringLiteral("WIDTH"), 200);
    ini.WriteString(QStringLiteral("View"), QStringLiteral("Added"), QStringLiteral("x"));
    ini.WriteBool(QStringLiteral("New"), QStringLiteral("Flag"), true);
    // A new key goes behind the last key of its section, before the blank line, and a new section
    // goes to the end after a blank line. Comments and the spaces in "ShowToolbar = 1" survive,
    // but CRLF line ends become LF.
    EXPECT_EQ(readFileBytes(path_),
        "; keep me\n[View]\nWidth=200\nAdded=x\n\n[General]\nShowToolbar = 1\n\n[New]\nFlag=1\n");
    // Nothing besides the file itself is left in the folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"Settings.ini"}));
}

TEST_F(DirectIniFile, WritesTheFileOnlyWhenAValueChanges)
{
    writeFileBytes(path_, "[View]\nWidth=196\nName=a b\n");
    const auto writtenAt = [this] { return QFileInfo(path_).lastModified(); };
    // A full day back, so that a rewrite shows as a different time without the test having to wait
    // for the clock.
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    // setFileTime needs an open file. The ASSERT macros return from the enclosing function, which
    // is why this lambda returns nothing; a failure in it leaves the lambda but not the test.
    const auto backDate = [this, &past] {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    };
    backDate();
    TIniFile ini(path_);
    // A start writes many settings; those that hold their value already leave a large file alone.
    ini.WriteInteger(QStringLiteral("View"), QStringLiteral("Width"), 196);
    // Trimming turns " a b " into the stored "a b". Compared untrimmed, it would look like a
    // change and cause a write.
    ini.WriteString(QStringLiteral("view"), QStringLiteral("NAME"), QStringLiteral(" a b "));
    EXPECT_EQ(writtenAt(), past);
    ini.WriteInteger(QStringLiteral("View"), QStringLiteral("Width"), 200);
    EXPECT_NE(writtenAt(), past);
    EXPECT_EQ(readFileBytes(path_), "[View]\nWidth=200\nName=a b\n");
}

TEST_F(DirectIniFile, ReadsWhatAnotherWriterChanged)
{
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Width"), 7), 7); // no file yet
    writeFileBytes(path_, "[View]\nWidth=5\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Width"), 7), 5);
    // What was read is kept only while the file is unchanged: the same size, written in place, is seen.
    writeFileBytes(path_, "[View]\nWidth=6\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Width"), 7), 6);
    QFile::remove(path_);
    // Once the file is gone, what was read from it no longer counts and the default comes back.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Width"), 7), 7);
}

TEST_F(DirectIniFile, HeldContentIgnoresOtherWritersButMergesAndReadsBackItsOwn)
{
    writeFileBytes(path_, "[View]\nWidth=5\n");
    TIniFile ini(path_);
    // The content is taken at this call at the latest: the file changes right after it, yet the
    // next read still gives 5.
    ini.SetContentHeld(true);
    writeFileBytes(path_, "[View]\nWidth=6\nHeight=9\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Width"), 7), 5);
    // A write goes into the file as it is now and is read back at once.
    ini.WriteInteger(QStringLiteral("View"), QStringLiteral("Top"), 1);
    EXPECT_EQ(readFileBytes(path_), "[View]\nWidth=6\nHeight=9\nTop=1\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Top"), 7), 1);
    // Height came from the other writer. It becomes visible only now, because the write was merged
    // into the current file and the result became the held content.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Height"), 7), 9);
    writeFileBytes(path_, "[View]\nWidth=8\n");
    // Not 5, since the write above brought in Width=6, and not 8, since later changes by others
    // stay hidden while the content is held.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Width"), 7), 6);
    ini.SetContentHeld(false);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("View"), QStringLiteral("Width"), 7), 8);
}

TEST_F(DirectIniFile, DeletesKeysAndSections)
{
    // Both the key K and the section B occur twice in different case, and a deletion must take out
    // all copies. If only the last K went, the earlier K=1 would come into view again.
    writeFileBytes(path_, "[A]\nK=1\nk=2\nL=3\n[B]\nM=4\n[b]\nN=5\n");
    TIniFile ini(path_);
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("K"));
    ini.EraseSection(QStringLiteral("B"));
    EXPECT_EQ(readFileBytes(path_), "[A]\nL=3\n");
}

TEST_F(DirectIniFile, ReportsAFileItCannotWriteAndKeepsTheEarlierOne)
{
    writeFileBytes(path_, "[General]\nLanguage=English\n");
    const struct {
        const char* what;
        QString fileName;
        qint64 room; // the disk's room for a file; unlimited when negative
    } cases[] = {
        {"no folder", dir_.file(QStringLiteral("missing/Language.ini")), -1},
        {"a full disk", path_, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TIniFile ini(c.fileName);
        try {
            // The limit is lifted when the try block is left, also by an exception, so it is gone
            // before the handler runs. The new text needs 26 bytes, so 8 are too few. The optional
            // stays empty for the row with negative room.
            std::optional<morvallin::test::FileSizeLimit> nearlyFull;
            if (c.room >= 0)
                nearlyFull.emplace(c.room);
            ini.WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("German"));
            ADD_FAILURE() << "no exception";
        } catch (const EIniFileException& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Unable to write to "))) << e.what();
        }
    }
    EXPECT_EQ(readFileBytes(path_), "[General]\nLanguage=English\n");
}

TEST(MemIniFile, WritesOnlyOnUpdateAndKeepsTheOldFileOnFailure)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("Settings.ini"));
    writeFileBytes(path, "[General]\nFirstTimeToUse=1\n");
    TMemIniFile ini(path);
    ini.WriteBool(QStringLiteral("General"), QStringLiteral("FirstTimeToUse"), false);
    // The changed value exists only in memory so far; the file follows with UpdateFile.
    EXPECT_EQ(readFileBytes(path), "[General]\nFirstTimeToUse=1\n");
    ini.UpdateFile();
    EXPECT_EQ(readFileBytes(path), "[General]\nFirstTimeToUse=0\n");

    TMemIniFile unnamed {QString()};
    // Without a file name there is nowhere to write to, and that is reported rather than passed
    // over.
    EXPECT_THROW(unnamed.UpdateFile(), EIniFileException);
}

TEST(Utf8IniFile, NeedsTheByteOrderMarkAndKeepsItWhenWriting)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("German.lng"));
    writeFileBytes(path, "[General]\nLanguageName=Deutsch\n");
    // A file without the mark is not read in some other encoding instead; it simply appears to
    // have no sections.
    EXPECT_FALSE(TUTF8IniFile(path).SectionExists(QStringLiteral("General")));

    writeFileBytes(path, "\xEF\xBB\xBF[General]\nLanguageName=Deutsch\n");
    TUTF8IniFile ini(path);
    EXPECT_EQ(ini.FileName(), path);
    ini.WriteString(QStringLiteral("General"), QStringLiteral("LanguageName"), QStringLiteral("Österreich"));
    ini.UpdateFile();
    EXPECT_EQ(readFileBytes(path), "\xEF\xBB\xBF[General]\nLanguageName=Österreich\n");
}

TEST(Utf8IniFile, EmptyOrMissingFileReadsEmpty)
{
    TempDir dir;
    EXPECT_TRUE(TUTF8IniFile(QString()).ReadSections().isEmpty());
    EXPECT_TRUE(TUTF8IniFile(dir.file(QStringLiteral("none.lng"))).ReadSections().isEmpty());
}

} // namespace
