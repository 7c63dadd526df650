/*
 * Checks which folders TAppFolders gives for the program, its settings, the user's data and the
 * shipped data. SetUp points the XDG variables and the program folder into a temporary tree, and
 * TearDown puts them back. The tests ask again after a file or folder has appeared or gone, so the
 * answers must follow the disk and not be kept from an earlier call.
 */
#include "AppFolders.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

// The program's folder and the user's configuration folder point into a fresh temporary folder.
class AppFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An unset variable is saved as an empty array and later put back as an empty variable,
        // which the XDG rules treat the same as unset.
        previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", root_.file(QStringLiteral("config")).toLocal8Bit());
        previousDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", root_.file(QStringLiteral("data")).toLocal8Bit());
        QDir().mkpath(root_.file(QStringLiteral("prefix/bin")));
        TAppFolders::SetProgramFolder(root_.file(QStringLiteral("prefix/bin")));
    }
    void TearDown() override
    {
        // An empty name brings back the folder of the running program, so the temporary one does
        // not reach later tests.
        TAppFolders::SetProgramFolder({});
        qputenv("XDG_CONFIG_HOME", previousConfigHome_);
        qputenv("XDG_DATA_HOME", previousDataHome_);
    }

    morvallin::test::TempDir root_;
    QByteArray previousConfigHome_;
    QByteArray previousDataHome_;
};

TEST_F(AppFoldersTest, ProgramFolderEndsWithSlashAndCanBeRestored)
{
    EXPECT_EQ(TAppFolders::GetProgramFolder(), root_.file(QStringLiteral("prefix/bin/")));
    TAppFolders::SetProgramFolder({});
    EXPECT_EQ(TAppFolders::GetProgramFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

TEST_F(AppFoldersTest, WrittenFilesGoToTheUsersFoldersUnlessPortable)
{
    const QString configFolder
        = root_.file(QStringLiteral("config/")) + QCoreApplication::applicationName() + QLatin1Char('/');
    const QString userDataFolder
        = root_.file(QStringLiteral("data/")) + QCoreApplication::applicationName() + QLatin1Char('/');
    EXPECT_FALSE(TAppFolders::IsPortableEdition());
    EXPECT_EQ(TAppFolders::GetConfigFolder(), configFolder);
    EXPECT_TRUE(QFileInfo(configFolder).isDir());
    EXPECT_EQ(TAppFolders::GetUserDataFolder(), userDataFolder);

    // The presence of this file is what counts; it is written without content. From then on
    // settings and user data both go to the program's folder.
    morvallin::test::writeFileBytes(TAppFolders::GetPortableEditionFileName(), {});
    EXPECT_TRUE(TAppFolders::IsPortableEdition());
    EXPECT_EQ(TAppFolders::GetConfigFolder(), TAppFolders::GetProgramFolder());
    EXPECT_EQ(TAppFolders::GetUserDataFolder(), TAppFolders::GetProgramFolder());

    QFile::remove(TAppFolders::GetPortableEditionFileName());
    EXPECT_EQ(TAppFolders::GetConfigFolder(), configFolder);
    EXPECT_EQ(TAppFolders::GetUserDataFolder(), userDataFolder);
}

TEST_F(AppFoldersTest, DataComeFromTheInstallElseFromTheBuildTree)
{
    // Nothing lies in prefix/share yet, so the folders compiled in through the two macros are
    // given.
    EXPECT_EQ(TAppFolders::GetDataFolder(), QStringLiteral(MORVALLIN_DATA_DIR "/"));
    EXPECT_EQ(TAppFolders::GetBuiltDataFolder(), QStringLiteral(MORVALLIN_BUILT_DATA_DIR "/"));

    // The installed data are looked for in share, next to bin, under the application's name in
    // lower case; the user's folders above keep the name as it is.
    const QString installed = root_.file(QStringLiteral("prefix/share/"))
        + QCoreApplication::applicationName().toLower() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_EQ(TAppFolders::GetDataFolder(), installed);
    EXPECT_EQ(TAppFolders::GetBuiltDataFolder(), installed);
}

} // namespace
