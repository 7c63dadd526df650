/*
 * Checks which new entries in a watched folder make a test run fail and which only bring a
 * warning. Each row gets an empty temporary folder of its own, makes one entry in it under a watch
 * and then calls TearDown by hand to get the verdict.
 */
#include "UserFolderIsolation.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>

namespace
{

// A test run fails on what it made in the user's folders; what another program on the machine made there
// meanwhile is only told.
TEST(UserFolderIsolation, ARunFailsOnTheProgramsOwnNamesAndWarnsOfOthers)
{
    const struct {
        const char* Name;
        const char* Entry;
        bool Fails;
    } rows[] = {
        {"the settings or data folder", "MorvallinPIM", true},
        {"the program's name in another case", "morvallinpim", true},
        {"the settings folder of this test program's application", "test_platform_system", true},
        {"the settings folder of another test program's application", "test_calendar", true},
        {"the backup folder", "Quenlo Backup", true},
        {"the automatic backup folder", "Quenlo AutoBackup", true},
        {"the default data file", "My Information.mor", true},
        {"another tool's cache", "pip", false},
        {"a name that only begins as the program's", "MorvallinPIM-notes", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const morvallin::test::TempDir home;
        std::ostringstream warnings;
        // The watch has to exist before the entry is made, or the entry would not count as new.
        morvallin::test::UserFoldersUnchanged watch(
            {home.path()}, morvallin::test::ownEntryNames(), warnings);
        ASSERT_TRUE(QDir(home.path()).mkdir(QString::fromUtf8(row.Entry)));
        if (row.Fails) {
            // The expected failure is caught here, so it does not fail this test; it must name the
            // entry, and no warning may come with it.
            EXPECT_NONFATAL_FAILURE(watch.TearDown(), row.Entry);
            EXPECT_EQ(warnings.str(), "");
        } else {
            watch.TearDown();
            EXPECT_NE(warnings.str().find(row.Entry), std::string::npos) << warnings.str();
        }
    }
}

} // namespace
