/*
 * Checks the folders, file names and product texts that TAppInfo gives. A table of getters is run
 * once as an installed and once as a portable program, with placeholders in the expected paths
 * filled in at run time. Further tests cover side effects, such as making the settings file
 * writable. The language tests use their own fixture, which resets the shared language folder
 * before and after each test, because names and tip files depend on the current language and on
 * its Local.ini.
 */
#include "AppInfo.h"

#include "AppLanguageFolder.h"
#include "Clock.h"
#include "KoUtils.h"
#include "ProgramEnvironment.h"
#include "qrMultiLang.h"
#include "qrUtils.h"
#include "qrVersionInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace
{

// In a row, "{data}" stands for the read-only data folder, "{built}" for the read-only data the build
// writes, "{written}" for the folder of written files (the configuration folder, or the program's folder
// in portable mode), "{program}" for the program's folder, "{userdata}" for the user's data folder and
// "{docs}" for the user's documents.
struct FolderCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    QString (*function)();
    QString expected;
    QString expectedPortable;
    // True demands that the folder exists after the getter was called. False leaves existence
    // unchecked; it does not demand that the folder is absent.
    bool made;
};

class AppInfoFolderTest : public ProgramEnvironment, public ::testing::WithParamInterface<FolderCase>
{
protected:
    // Replaces a placeholder together with its slash, because the folder strings bring their own
    // closing slash. For example, "{written}/Report/" becomes ConfigFolder() + "Report/" when
    // installed and ProgramFolder() + "Report/" when portable. The text is taken by value because
    // replace() changes it in place.
    QString Expand(QString text, bool portable) const
    {
        return text.replace(QStringLiteral("{data}/"), TAppFolders::GetDataFolder())
            .replace(QStringLiteral("{built}/"), TAppFolders::GetBuiltDataFolder())
            .replace(QStringLiteral("{userdata}/"), UserDataFolder())
            .replace(QStringLiteral("{written}/"), portable ? ProgramFolder() : ConfigFolder())
            .replace(QStringLiteral("{program}/"), ProgramFolder())
            .replace(QStringLiteral("{docs}/"), DocumentsFolder());
    }
};

TEST_P(AppInfoFolderTest, FollowsThePortableMarker)
{
    const FolderCase& row = GetParam();
    for (bool portable : {false, true}) {
        // Must come before Expand and the getter, so that both work out their folders in the same
        // mode.
        SetPortable(portable);
        const QString expected = Expand(portable ? row.expectedPortable : row.expected, portable);
        EXPECT_EQ(row.function(), expected) << (portable ? "portable" : "installed");
        if (row.made) {
            // Relies on the getter call just above, which is what makes the folder. Rows with this
            // flag expect different paths in the two modes, so the folder made in the installed
            // pass cannot satisfy the portable one.
            EXPECT_TRUE(QFileInfo(expected).isDir()) << (portable ? "portable" : "installed");
        }
    }
}

// Read-only data stays in place in both modes, while written files move to the program's folder
// when portable. The backup folders also move there from the user's documents and get a shorter
// name.
INSTANTIATE_TEST_SUITE_P(Folders, AppInfoFolderTest,
    ::testing::Values(FolderCase {"app", &TAppInfo::GetAppFolder, "{program}/", "{program}/", false},
        FolderCase {
            "logo", &TAppInfo::GetLogoFileName, "{data}/Image/Logo.jpg", "{data}/Image/Logo.jpg", false},
        FolderCase {"sound", &TAppInfo::GetSoundFolder, "{data}/Sound/", "{data}/Sound/", false},
        FolderCase {"demo", &TAppInfo::GetDemoFileName, "{built}/Demo.mor", "{built}/Demo.mor", false},
        FolderCase {"userData", &TAppInfo::GetUserDataFolder, "{userdata}/", "{program}/", false},
        FolderCase {"reportTemplate", &TAppInfo::GetReportTemplateFileName,
            "{data}/Report/ReportTemplate.htm", "{data}/Report/ReportTemplate.htm", false},
        FolderCase {"portableMarker", &TAppInfo::GetPortableEditionFileName, "{program}/PortableEdition.ini",
            "{program}/PortableEdition.ini", false},
        FolderCase {"customImportRule", &TAppInfo::GetCustomImportRuleFolder, "{written}/CustomImportRule/",
            "{written}/CustomImportRule/", true},
        FolderCase {
            "mruItems", &TAppInfo::GetMRUItemsFolder, "{written}/MRUItems/", "{written}/MRUItems/", true},
        FolderCase {"report", &TAppInfo::GetReportFolder, "{written}/Report/", "{written}/Report/", true},
        FolderCase {"reportFiles", &TAppInfo::GetReportFilesFolder, "{written}/Report/Files/",
            "{written}/Report/Files/", true},
        FolderCase {
            "documents", &TAppInfo::GetDocumentsFolder, "{written}/Documents/", "{written}/Documents/", true},
        FolderCase {
            "backup", &TAppInfo::GetDefaultBackupFolder, "{docs}/Quenlo Backup/", "{program}/Backup/", true},
        FolderCase {"autoBackup", &TAppInfo::GetDefaultAutoBackupFolder, "{docs}/Quenlo AutoBackup/",
            "{program}/AutoBackup/", false}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

class AppInfoTest : public ProgramEnvironment
{
};

TEST_F(AppInfoTest, SettingsFileIsNamedAfterTheProgramAndMadeWritable)
{
    // completeBaseName() cuts only the last extension, so a program "a.b.exe" would have the
    // settings file "a.b.ini".
    const QString expected = ConfigFolder()
        + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini");
    ASSERT_TRUE(QDir().mkpath(ConfigFolder()));
    morvallin::test::writeFileBytes(expected, "[General]\n");
    // Taken away only after the file is written, since the write needs this permission.
    QFile::setPermissions(expected, QFileDevice::ReadOwner);

    EXPECT_EQ(TAppInfo::GetOptionsFileName(), expected);
    // The getter called above has the side effect of giving the owner write permission back, so
    // this check must follow it.
    EXPECT_TRUE(QFile::permissions(expected).testFlag(QFileDevice::WriteOwner));
}

TEST_F(AppInfoTest, TheDemoFileTakesTheExtensionOfTheDataFileClass)
{
    TAppInfo::SetDataFileExtensionSource([] { return QStringLiteral(".xyz"); });
    EXPECT_EQ(QFileInfo(TAppInfo::GetDemoFileName()).fileName(), "Demo.xyz");
    // The source outlives the test, so it is cleared here. Without one the extension is ".mor"
    // again, which the "demo" row of the folder table expects.
    TAppInfo::SetDataFileExtensionSource({});
    EXPECT_EQ(QFileInfo(TAppInfo::GetDemoFileName()).fileName(), "Demo.mor");
}

TEST_F(AppInfoTest, AutomaticBackupFolderIsNotMade)
{
    // The getter runs before exists() looks, so a folder made by the getter itself would be
    // noticed.
    EXPECT_FALSE(QFileInfo::exists(TAppInfo::GetDefaultAutoBackupFolder()));
}

// The language's files and names, with the language manager on a test language folder.
class AppInfoLanguageTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetAppLanguageFolder(); }

    // Replaces the whole file, so keys from an earlier call are gone. Callers ask for the names
    // straight afterwards, with no reload step between.
    void WriteLocalIni(const QByteArray& text) const
    {
        QDir().mkpath(folder_ + QStringLiteral("/English"));
        morvallin::test::writeFileBytes(folder_ + QStringLiteral("/English/Local.ini"), text);
    }

    // Set up anew for each test, as GoogleTest builds a fresh fixture object every time. The path
    // has no closing slash.
    QString folder_ = ResetAppLanguageFolder();
};

TEST_F(AppInfoLanguageTest, LanguageFilesLieInTheLanguageManagersFolder)
{
    EXPECT_EQ(TAppInfo::GetLanguageFolder(), folder_ + QLatin1Char('/'));
    EXPECT_EQ(TAppInfo::GetLanguageIniFileName(), folder_ + QStringLiteral("/Language.ini"));
    EXPECT_EQ(TAppInfo::GetTipFileName(), folder_ + QStringLiteral("/English.tip"));

    // The reset left no tip files in the folder, so the name follows from the language alone:
    // "German.lng" gives "German.tip" whether or not that file exists.
    TqrMultiLang::GetInstance()->SetLanguage(QStringLiteral("German.lng"));
    EXPECT_EQ(TAppInfo::GetTipFileName(), folder_ + QStringLiteral("/German.tip"));
}

TEST_F(AppInfoLanguageTest, NamesComeFromTheLanguageElseFromTheVersionInformation)
{
    WriteLocalIni("[General]\nProductName=Local Product\nCompanyName=Local Company\nDefaultFileName=Mine\n");
    EXPECT_EQ(TAppInfo::GetProductName(), QStringLiteral("Local Product"));
    EXPECT_EQ(TAppInfo::GetCompanyName(), QStringLiteral("Local Company"));
    EXPECT_EQ(TAppInfo::GetDefaultFileName(), QStringLiteral("Mine"));

    // Covers both ways to fall back: ProductName is present but empty, while the other two keys
    // are missing.
    WriteLocalIni("[General]\nProductName=\n");
    const TqrVersionInfo version;
    // With an empty name in the version information, the next comparison could pass without
    // showing any fallback.
    ASSERT_FALSE(version.ProductName().isEmpty());
    EXPECT_EQ(TAppInfo::GetProductName(), version.ProductName());
    EXPECT_EQ(TAppInfo::GetCompanyName(), version.CompanyName());
    EXPECT_EQ(TAppInfo::GetDefaultFileName(), QStringLiteral("My Information"));
}

TEST_F(AppInfoLanguageTest, ApplicationTitleIsTheProductName)
{
    WriteLocalIni("[General]\nProductName=Local Product\n");
    SetApplicationTitle();
    EXPECT_EQ(TqrApplication::Title(), QStringLiteral("Local Product"));
    // The desktop appends a display name to every window title; the main window's caption names the
    // program already.
    EXPECT_NE(QGuiApplication::applicationDisplayName(), QStringLiteral("Local Product"));
}

TEST_F(AppInfoLanguageTest, CopyrightRunsFromTheFirstYearToThisOne)
{
    // When the given year is the first year itself, a single year is shown instead of a range.
    EXPECT_EQ(TAppInfo::GetCopyrightYears(2007), QStringLiteral("2007"));
    EXPECT_EQ(TAppInfo::GetCopyrightYears(2026), QStringLiteral("2007 - 2026"));

    WriteLocalIni("[General]\nCompanyName=Local Company\n");
    // Fixes the current year at 2031, so the expected text does not depend on the day the test
    // runs.
    const SettableClock clock(QDateTime(QDate(2031, 5, 1), QTime(9, 0)));
    EXPECT_EQ(TAppInfo::GetCopyrightText(), QStringLiteral("Copyright (C) 2007 - 2031 Local Company"));
}

} // namespace
