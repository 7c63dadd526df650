/*
 * Checks how window bounds, unsaved records, recent files and backup folders are kept in
 * settings.ini and read back. A test either writes raw text and reads it through TOptions, or
 * stores through TOptions and looks at the raw file, often with a new object each time, so that
 * values have to pass through the file. In portable mode, paths below the program folder are
 * stored relative to it and made absolute again on reading.
 */
#include "AppInfo.h"
#include "MRUFileList.h"
#include "Options.h"
#include "ProgramEnvironment.h"

#include <QFileInfo>

namespace
{

class OptionsPlacesTest : public ProgramEnvironment
{
protected:
    QString FileName() const { return root_.file(QStringLiteral("settings.ini")); }
    // Opens the file anew at each call, so a check made after a write sees its result.
    TIniFile StoredFile() const { return TIniFile(FileName()); }
};

TEST_F(OptionsPlacesTest, FormBoundsNeedExactlyFiveParts)
{
    struct Case {
        const char* stored;
        TFormBounds expected;
    };
    // The parts are state, left, top, width and height. A wrong number of parts discards the whole
    // value and gives 0 and four times -1. With five parts each is judged alone: "left" turns into
    // -1 while the 20, 300 and 200 beside it are kept. Spaces and negative positions are accepted.
    const Case cases[] = {
        {"2,10,20,300,200", {2, 10, 20, 300, 200}},
        {" 0, -5, 7, 640, 480", {0, -5, 7, 640, 480}},
        {"0,10,20,300", {0, -1, -1, -1, -1}},
        {"0,10,20,300,200,1", {0, -1, -1, -1, -1}},
        {"", {0, -1, -1, -1, -1}},
        {"0,left,20,300,200", {0, -1, 20, 300, 200}},
    };
    for (const Case& row : cases) {
        morvallin::test::writeFileBytes(
            FileName(), QByteArray("[FormBounds]\nTMainForm=") + row.stored + "\n");
        const TFormBounds read = TOptions(FileName(), TOptions::TStorage::Direct).ReadFormBounds("TMainForm");
        EXPECT_EQ(read.State, row.expected.State) << row.stored;
        EXPECT_EQ(read.Left, row.expected.Left) << row.stored;
        EXPECT_EQ(read.Top, row.expected.Top) << row.stored;
        EXPECT_EQ(read.Width, row.expected.Width) << row.stored;
        EXPECT_EQ(read.Height, row.expected.Height) << row.stored;
    }
    // A form without a key gets the same -1 sizes as an unreadable value.
    EXPECT_EQ(TOptions(FileName(), TOptions::TStorage::Direct).ReadFormBounds("TOtherForm").Width, -1);
}

TEST_F(OptionsPlacesTest, FormBoundsAreWrittenAsFiveNumbers)
{
    TOptions(FileName(), TOptions::TStorage::Direct).WriteFormBounds("TEventForm", {2, -8, 0, 1024, 768});
    EXPECT_EQ(StoredFile().ReadString("FormBounds", "TEventForm", {}), QStringLiteral("2,-8,0,1024,768"));
}

// Kept by one settings object, at an end, and read by the next, at a start: in order, whole, until they
// are forgotten once told. A record of a file with a password keeps no title, not even an empty one.
TEST_F(OptionsPlacesTest, RecordsNotSavedAreReadAsKeptUntilForgotten)
{
    const QList<TRecordNotSaved> first {{QStringLiteral("Event"), QStringLiteral("Dentist"),
        QStringLiteral("Start Time cannot be empty!"), QStringLiteral("/home/u/Home.mor")}};
    // Line breaks, quotes, an equals sign and a backslash could each upset an INI line, and have
    // to come back unchanged.
    const QList<TRecordNotSaved> second {
        {QStringLiteral("Note"), QStringLiteral("Two\r\nlines, \"quoted\"=\\"), QStringLiteral("One\nTwo"),
            QStringLiteral("/home/u/Home.mor")},
        {QStringLiteral("Contact"), QString(), QString(), QString()},
        {QStringLiteral("Password"), QString(), QStringLiteral("Title cannot be empty!"),
            QStringLiteral("/home/u/Secret.mor")}};
    TOptions(FileName(), TOptions::TStorage::Direct).AddRecordsNotSaved(first);
    TOptions(FileName(), TOptions::TStorage::Direct).AddRecordsNotSaved(second);
    // An empty list adds nothing and does not clear what is kept.
    TOptions(FileName(), TOptions::TStorage::Direct).AddRecordsNotSaved({});
    // Numbering goes on across calls: one record from the first and three from the second make the
    // password record number 4. The search is for the quoted name alone, so the message "Title
    // cannot be empty!" in the same record does not match.
    EXPECT_FALSE(StoredFile()
                     .ReadString(QStringLiteral("RecordsNotSaved"), QStringLiteral("Record4"), {})
                     .contains(QStringLiteral("\"Title\"")));

    TOptions options(FileName(), TOptions::TStorage::Direct);
    EXPECT_EQ(options.ReadRecordsNotSaved(), first + second);
    // Read twice, because reading does not use the records up; they stay until they are forgotten.
    EXPECT_EQ(options.ReadRecordsNotSaved(), first + second);
    options.ForgetRecordsNotSaved();
    EXPECT_TRUE(options.ReadRecordsNotSaved().isEmpty());
    EXPECT_FALSE(StoredFile().SectionExists(QStringLiteral("RecordsNotSaved")));
}

TEST_F(OptionsPlacesTest, RecentFilesOfThePortableEditionAreStoredRelative)
{
    SetPortable(true);
    const QString inside = ProgramFolder() + QStringLiteral("Data/a.mor");
    const QString elsewhere = root_.file(QStringLiteral("elsewhere/b.mor"));
    const QString otherCase = ProgramFolder().toUpper() + QStringLiteral("c.mor");
    TMRUFileList list(5, QStringLiteral("File"));
    // The list puts the newest first, so the names are added in reverse: inside comes last and
    // becomes File1.
    for (const QString& name : {otherCase, elsewhere, inside})
        list.Add(name);

    TOptions options(FileName(), TOptions::TStorage::Direct);
    options.SaveRecentFiles(list);
    EXPECT_EQ(StoredFile().ReadString("RecentFiles", "File1", {}), QStringLiteral("Data/a.mor"));
    EXPECT_EQ(StoredFile().ReadString("RecentFiles", "File2", {}), elsewhere);
    // Another folder on Linux, however alike the letters.
    EXPECT_EQ(StoredFile().ReadString("RecentFiles", "File3", {}), otherCase);

    TMRUFileList read(5, QStringLiteral("File"));
    options.LoadRecentFiles(read);
    // The relative File1 is completed with the program folder again, so the caller gets the full
    // paths it saved.
    EXPECT_EQ(read.GetItems(), QStringList({inside, elsewhere, otherCase}));
}

TEST_F(OptionsPlacesTest, RecentFilesOutsidePortableModeAreStoredAsTheyStand)
{
    morvallin::test::writeFileBytes(FileName(),
        "[RecentFiles]\nFile1=Data/a.mor\nFile2=\nFile3=/x/b.mor\nFile4=/x/c.mor\n"
        "File5=/x/d.mor\nFile6=/x/e.mor\n");
    TOptions options(FileName(), TOptions::TStorage::Direct);
    TMRUFileList list(5, QStringLiteral("File"));
    options.LoadRecentFiles(list);
    // File2 is empty and is skipped without ending the reading. File6 lies beyond the maximum of 5
    // and is not read, which leaves four names. The relative one stays relative, as there is no
    // program folder to complete it with.
    EXPECT_EQ(list.GetItems(), QStringList({"Data/a.mor", "/x/b.mor", "/x/c.mor", "/x/d.mor"}));

    list.Clear();
    list.Add(QStringLiteral("/y/2.mor"));
    list.Add(QStringLiteral("/y/1.mor"));
    options.SaveRecentFiles(list);
    // Saving two names removes the old File3 to File5, which would otherwise return at the next
    // start. File6 is outside the list's maximum and is left alone.
    EXPECT_EQ(StoredFile().ReadSection("RecentFiles"), QStringList({"File1", "File2", "File6"}));
    EXPECT_EQ(StoredFile().ReadString("RecentFiles", "File1", {}), QStringLiteral("/y/1.mor"));
}

TEST(MRUFileList, NewestFirstWithoutDuplicatesUpToItsMaximum)
{
    TMRUFileList list(3, QStringLiteral("File"));
    // Step by step: a; b a; c b a; then the second a moves to the front, giving a c b; d pushes
    // out b and leaves d a c.
    for (const char* name : {"a", "b", "c", "a", "d"})
        list.Add(QString::fromLatin1(name));
    EXPECT_EQ(list.GetItems(), QStringList({"d", "a", "c"}));
    list.Remove(QStringLiteral("a"));
    EXPECT_EQ(list.GetItems(), QStringList({"d", "c"}));
}

TEST_F(OptionsPlacesTest, BackupFoldersDefaultToTheUsersDocuments)
{
    const TOptions options(FileName(), TOptions::TStorage::Direct);
    EXPECT_EQ(options.GetBackupPath(), DocumentsFolder() + QStringLiteral("Quenlo Backup/"));
    EXPECT_EQ(options.GetAutoBackupPath(), DocumentsFolder() + QStringLiteral("Quenlo AutoBackup/"));
    // No setter was called, yet the folder is there once its path has been asked for.
    EXPECT_TRUE(QFileInfo(options.GetAutoBackupPath()).isDir());
}

TEST_F(OptionsPlacesTest, BackupFolderIsMadeOrFallsBackToTheDefault)
{
    TOptions options(FileName(), TOptions::TStorage::Direct);
    const QString wanted = root_.file(QStringLiteral("backups/daily"));
    options.SetBackupPath(wanted);
    // The path comes back with a trailing slash although it was given without one, so file names
    // can be appended directly.
    EXPECT_EQ(options.GetBackupPath(), wanted + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(wanted).isDir());

    // A folder below a file cannot be made.
    morvallin::test::writeFileBytes(root_.file(QStringLiteral("plain-file")), "x");
    options.SetAutoBackupPath(root_.file(QStringLiteral("plain-file/auto")));
    EXPECT_EQ(options.GetAutoBackupPath(), TAppInfo::GetDefaultAutoBackupFolder());
    // The default folder has to exist as well, or the fallback would name a place where no backup
    // can be written.
    EXPECT_TRUE(QFileInfo(TAppInfo::GetDefaultAutoBackupFolder()).isDir());

    // An empty value would name the root folder; it counts as missing.
    options.SetBackupPath(QString());
    EXPECT_EQ(options.GetBackupPath(), TAppInfo::GetDefaultBackupFolder());
}

TEST_F(OptionsPlacesTest, PortableBackupFoldersLiveBesideTheProgram)
{
    SetPortable(true);
    TOptions options(FileName(), TOptions::TStorage::Direct);
    EXPECT_EQ(options.GetBackupPath(), ProgramFolder() + QStringLiteral("Backup/"));

    options.SetAutoBackupPath(ProgramFolder() + QStringLiteral("Saved/Auto"));
    // Stored relative to the program folder, so the setting still fits when the whole folder is
    // moved or its drive gets another path.
    EXPECT_EQ(StoredFile().ReadString("General", "AutoBackupPath", {}), QStringLiteral("Saved/Auto"));
    EXPECT_EQ(options.GetAutoBackupPath(), ProgramFolder() + QStringLiteral("Saved/Auto/"));
    EXPECT_TRUE(QFileInfo(ProgramFolder() + QStringLiteral("Saved/Auto")).isDir());
}

} // namespace
