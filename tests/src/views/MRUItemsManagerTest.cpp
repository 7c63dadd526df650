#include "editors/MRUItemsManager.h"

#include "AppInfo.h"
#include "ConfigHome.h"
#include "Exception.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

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

TEST_F(MRUItemsManagerTest, WriteFailureIsRaised)
{
    // A folder where the list file belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(ListFile(QStringLiteral("SoundFiles"))));
    EXPECT_THROW(TMRUItemsManager::SaveSoundFiles({QStringLiteral("bell.wav")}, true), Exception);
    EXPECT_THROW(
        TMRUItemsManager::AddItem(TMRUItemsManager::SoundFilesList, QStringLiteral("bell.wav")), Exception);
}

} // namespace
