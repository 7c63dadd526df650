#include "editors/MRUItemsManager.h"

#include "AppInfo.h"
#include "ConfigHome.h"
#include "Exception.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace
{

using morvallin::test::readFileBytes;
using morvallin::test::writeFileBytes;

class MRUItemsManagerTest : public testing::Test
{
protected:
    static QString ListFile(const QString& name) { return TAppInfo::GetMRUItemsFolder() + name + ".txt"; }
    // The Locations list's file, holding the given bytes; no file for empty ones.
    static QString LocationsFileHolding(const QByteArray& bytes)
    {
        const QString file = ListFile(QStringLiteral("Locations"));
        QFile::remove(file);
        if (!bytes.isEmpty())
            writeFileBytes(file, bytes);
        return file;
    }

    morvallin::test::ConfigHome home_;
};

TEST_F(MRUItemsManagerTest, FirstSaveMakesTheListFileInTheWritableSettingsFolder)
{
    TMRUItemsManager::SaveCompanies({QStringLiteral("Zeta Ltd"), QStringLiteral("Acme")}, false);

    const QString file = ListFile(QStringLiteral("Companies"));
    EXPECT_TRUE(QFileInfo(file).absolutePath().startsWith(QDir(home_.path()).absolutePath()));
    EXPECT_EQ(QFileInfo(file).dir().dirName(), QStringLiteral("MRUItems"));
    EXPECT_EQ(readFileBytes(file), "Zeta Ltd\nAcme\n");
    EXPECT_EQ(TMRUItemsManager::LoadCompanies(), (QStringList {"Zeta Ltd", "Acme"}));
}

TEST_F(MRUItemsManagerTest, SaveKeepsTheFileOrderAndAddsOnlyNewEntries)
{
    const struct {
        const char* name;
        QByteArray file; // empty: no file
        QStringList items;
        bool replace;
        QByteArray written;
    } cases[] = {
        {"other case is known", "Paris\nLondon\n", {"LONDON", "Rome"}, false, "Paris\nLondon\nRome\n"},
        {"file order wins", "b\na\n", {"a", "c", "b", "d"}, false, "b\na\nc\nd\n"},
        {"nothing new", "b\na\n", {"A"}, false, "b\na\n"},
        {"repeated new entry", "x\n", {"y", "Y"}, false, "x\ny\n"},
        {"file without last break", "x\r\ny", {"z"}, false, "x\ny\nz\n"},
        {"replace", "b\na\n", {"c"}, true, "c\n"},
        {"no file yet", "", {"y", "Y"}, false, "y\nY\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = LocationsFileHolding(c.file);
        TMRUItemsManager::SaveLocations(c.items, c.replace);
        EXPECT_EQ(readFileBytes(file), c.written);
    }
}

TEST_F(MRUItemsManagerTest, AnAddedItemComesFirstAndOnlyOnce)
{
    const struct {
        const char* name;
        QByteArray file; // empty: no file
        const char* item;
        QByteArray written;
    } cases[] = {
        {"no file yet", "", "Bergen", "Bergen\n"},
        {"new item", "Oslo\nParis\n", "Bergen", "Bergen\nOslo\nParis\n"},
        {"known item moves up", "Oslo\nBergen\nParis\n", "Bergen", "Bergen\nOslo\nParis\n"},
        {"other case takes the new spelling", "Oslo\nBERGEN\n", "Bergen", "Bergen\nOslo\n"},
        // The file is not written again: its own line breaks stay.
        {"already first", "Bergen\r\nOslo", "Bergen", "Bergen\r\nOslo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = LocationsFileHolding(c.file);
        const QStringList items
            = TMRUItemsManager::AddItem(TMRUItemsManager::LocationsList, QLatin1String(c.item));
        EXPECT_EQ(readFileBytes(file), c.written);
        EXPECT_EQ(items, TMRUItemsManager::LoadLocations());
    }
}

TEST_F(MRUItemsManagerTest, LoadReadsEachLineAndGivesNothingForWhatIsNoList)
{
    const struct {
        const char* name;
        QByteArray file; // empty: no file
        QStringList loaded;
    } cases[] = {
        {"no file", "", {}},
        {"line breaks of any system", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"marked UTF-8", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n", {"\u00E9t\u00E9"}},
        {"too large for a list", QByteArray(2 * 1024 * 1024, 'x'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = ListFile(QStringLiteral("FindTexts"));
        QFile::remove(file);
        if (!c.file.isEmpty())
            writeFileBytes(file, c.file);
        EXPECT_EQ(TMRUItemsManager::LoadFindTexts(), c.loaded);
    }
}

// A list read up to its size limit inside a character, or holding a line from a legacy code page (its last
// one too, without a break), keeps the text of its entries, and the next save writes them back as they
// were. The program writes its lists whole: a list is cut only where the read stops.
TEST_F(MRUItemsManagerTest, EntriesKeepTheirTextWhenOneLineIsCutOrFromACodePage)
{
    const QByteArray cafe("Caf\xC3\xA9");
    const qsizetype cap = TMRUItemsManager::MaxEntries;
    // A list of exactly size bytes: entries "Café" followed by tail.
    const auto listOfSize = [&](qsizetype size, const QByteArray& tail) {
        QByteArray bytes;
        while (bytes.size() + (cafe.size() + 1) * 2 <= size - tail.size())
            bytes += cafe + '\n';
        bytes += QByteArray(size - tail.size() - bytes.size() - 1, 'x') + '\n';
        return bytes + tail;
    };
    const QStringList cafes(cap, QString::fromUtf8(cafe));
    const struct {
        const char* name;
        QByteArray file;
        QStringList loaded;
    } cases[] = {
        {"the only letter of a code page at the end", "Bogot\xE1", {QStringLiteral("Bogot\u00E1")}},
        {"a last line ending in a code page's letter", cafe + "\nCr\xC3",
            {QString::fromUtf8(cafe), QStringLiteral("Cr\u00C3")}},
        {"one Latin-1 line among UTF-8 ones", cafe + "\nCr\xE8me\nNa\xC3\xAFve\n",
            {QString::fromUtf8(cafe), QStringLiteral("Cr\u00E8me"), QStringLiteral("Na\u00EFve")}},
        {"exactly 1 MiB, its last line from a code page", listOfSize(1024 * 1024, "Cr\xC3"), cafes},
        {"1 MiB and a byte, the limit inside a character", listOfSize(1024 * 1024 + 1, "Cr\xC3\xA8"), cafes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = LocationsFileHolding(c.file);

        EXPECT_EQ(TMRUItemsManager::LoadLocations(), c.loaded);

        TMRUItemsManager::AddItem(TMRUItemsManager::LocationsList, QStringLiteral("new"));
        const QStringList written = (QStringList {QStringLiteral("new")} + c.loaded).mid(0, cap);
        EXPECT_EQ(readFileBytes(file), (written.join(u'\n') + u'\n').toUtf8());
    }
}

// A pipe, a device or a folder at a list's name is no list: it reads as empty at once, and a save leaves
// it as it is and raises.
TEST_F(MRUItemsManagerTest, WhatIsNoRegularFileReadsAsEmptyAndIsNeverWrittenOver)
{
    const QString file = ListFile(QStringLiteral("Companies"));
    const QString pipe = home_.path() + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* name;
        QString linkTarget; // empty: the pipe itself at the name
    } cases[]
        = {{"pipe", QString()}, {"link to a pipe", pipe}, {"link to a device", QStringLiteral("/dev/zero")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        if (c.linkTarget.isEmpty()) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(QFile::link(c.linkTarget, file));
        }

        EXPECT_EQ(TMRUItemsManager::LoadCompanies(), QStringList());
        EXPECT_THROW(
            TMRUItemsManager::AddItem(TMRUItemsManager::CompaniesList, QStringLiteral("Acme")), Exception);
        EXPECT_THROW(TMRUItemsManager::SaveCompanies({QStringLiteral("Acme")}, false), Exception);

        const QFileInfo entry(file);
        EXPECT_EQ(entry.isSymLink(), !c.linkTarget.isEmpty());
        if (c.linkTarget.isEmpty()) {
            struct stat status {
            };
            ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &status), 0);
            EXPECT_TRUE(S_ISFIFO(status.st_mode));
        }
    }
}

// A list keeps its newest entries up to the cap: a file of any size is read from its first MiB, and a
// new value comes first, followed by the others up to the cap; under the cap nothing is lost.
TEST_F(MRUItemsManagerTest, AListKeepsItsNewestEntriesUpToTheCap)
{
    const auto numbered = [](int count, int width) {
        QStringList entries;
        for (int i = 0; i < count; ++i)
            entries.append(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
        return entries;
    };
    const auto bytesOf = [](const QStringList& entries) { return (entries.join(u'\n') + u'\n').toUtf8(); };
    const qsizetype cap = TMRUItemsManager::MaxEntries;
    const struct {
        const char* name;
        QStringList file;
    } cases[] = {
        {"under the cap", numbered(int(cap) - 1, 4)},
        {"over the cap", numbered(int(cap) + 50, 4)},
        // 2 MiB of long entries: the first MiB ends inside a line.
        {"over the read limit", numbered(300, 7000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = LocationsFileHolding(bytesOf(c.file));
        const QStringList kept
            = c.file.mid(0, std::min(cap, qsizetype(1024 * 1024 / (c.file.first().size() + 1))));

        EXPECT_EQ(TMRUItemsManager::LoadLocations(), kept);

        const QStringList added
            = TMRUItemsManager::AddItem(TMRUItemsManager::LocationsList, QStringLiteral("new"));
        const QStringList expected = (QStringList {QStringLiteral("new")} + kept).mid(0, cap);
        EXPECT_EQ(added, expected);
        EXPECT_EQ(readFileBytes(file), bytesOf(expected));
    }
}

// A value is one line of its list: one with a line break is never listed, so that no entry appears that
// was never typed.
TEST_F(MRUItemsManagerTest, AValueWithALineBreakIsNeverListed)
{
    const QString file = LocationsFileHolding("Oslo\n");
    for (const char* value : {"Bergen\nHarbour", "Bergen\r\nHarbour", "Bergen\r"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(TMRUItemsManager::AddItem(TMRUItemsManager::LocationsList, QLatin1String(value)),
            QStringList {QStringLiteral("Oslo")});
        TMRUItemsManager::SaveLocations({QLatin1String(value), QStringLiteral("Oslo")}, false);
        EXPECT_EQ(readFileBytes(file), "Oslo\n");
    }
    TMRUItemsManager::SaveLocations({QStringLiteral("Rome\nParis"), QStringLiteral("Rome")}, true);
    EXPECT_EQ(readFileBytes(file), "Rome\n");
}

// A list's file is the program's own: a link at its name is replaced by the list, and the file it points
// to, outside the settings folder, is never written.
TEST_F(MRUItemsManagerTest, ALinkAtAListsNameIsReplacedNeverWrittenThrough)
{
    morvallin::test::TempDir outside;
    const QString userFile = outside.file(QStringLiteral("notes.txt"));
    writeFileBytes(userFile, "Dear diary\n");
    const QString file = LocationsFileHolding({});
    ASSERT_TRUE(QFile::link(userFile, file));

    TMRUItemsManager::AddItem(TMRUItemsManager::LocationsList, QStringLiteral("Oslo"));

    EXPECT_EQ(readFileBytes(userFile), "Dear diary\n");
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_TRUE(readFileBytes(file).startsWith("Oslo\n"));
}

TEST_F(MRUItemsManagerTest, WriteFailureIsRaised)
{
    // A folder where the list file belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(ListFile(QStringLiteral("SoundFiles"))));
    EXPECT_THROW(TMRUItemsManager::SaveSoundFiles({QStringLiteral("bell.wav")}, true), Exception);
    EXPECT_THROW(
        TMRUItemsManager::AddItem(TMRUItemsManager::SoundFilesList, QStringLiteral("bell.wav")), Exception);
}

} // namespace
