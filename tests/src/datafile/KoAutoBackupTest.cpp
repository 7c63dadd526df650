/*
 * Checks the automatic backup: how the dated name of a copy is formed, when an existing copy is
 * replaced, and which older entries go. Each test builds its files in a temporary folder, calls
 * TKoAutoBackup::Run with a fixed date, and looks at the folder that TargetFileName points into.
 * Passing the date in keeps the names predictable. Several tests put links, pipes or files with
 * similar names beside the copies, to show that a backup touches nothing but its own entries.
 */
#include "KoAutoBackup.h"

#include "Exception.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using morvallin::test::readFileBytes;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

// A data file "data.mor" in a fresh folder, and the folder its backups of a day go to, made.
struct TBackedUpFile {
    // The backup subfolder is taken from TargetFileName, not assumed to be Folder itself, because
    // each source file gets a subfolder of its own. It is made here so that a test can put entries
    // into it before the first Run.
    explicit TBackedUpFile(const QDate& date)
        : File(Dir.file(QStringLiteral("data.mor")))
        , Folder(Dir.file(QStringLiteral("backups")))
        , Backups(QFileInfo(TKoAutoBackup::TargetFileName(File, Folder, date)).dir())
    {
        writeFileBytes(File, "data");
        QDir().mkpath(Backups.path());
    }

    // Has to stay the first member: members are initialized in the order of their declaration, and
    // the others build their paths from it.
    TempDir Dir;
    QString File;
    QString Folder;
    QDir Backups;
};

TEST(KoAutoBackupTest, TargetNamesCarryTheDateAndDropTheDateOfABackup)
{
    const QDate date(2024, 3, 15);
    // A dash and six digits at the end of the name count as the date of a backup and are replaced:
    // -240301 becomes -240315. In -24x301 one character is no digit, and in -123456 nothing would
    // be left of the name, so both are kept and the date is added after them. A name without an
    // extension gets the date at its end.
    const struct {
        QString file, expectedName;
    } cases[] = {
        {QStringLiteral("/home/a/My Information.mor"), QStringLiteral("My Information-240315.mor")},
        {QStringLiteral("/home/a/My Information-240301.mor"), QStringLiteral("My Information-240315.mor")},
        {QStringLiteral("/home/a/Notes-24x301.mor"), QStringLiteral("Notes-24x301-240315.mor")},
        {QStringLiteral("/home/a/-123456.mor"), QStringLiteral("-123456-240315.mor")},
        {QStringLiteral("/home/a/Plain"), QStringLiteral("Plain-240315")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo(TKoAutoBackup::TargetFileName(c.file, QStringLiteral("/b"), date)).fileName(),
            c.expectedName)
            << c.file.toStdString();
    // The whole paths are compared here, not the file names: x.mor from two folders has to lead to
    // two different targets.
    EXPECT_NE(TKoAutoBackup::TargetFileName(QStringLiteral("/home/a/x.mor"), QStringLiteral("/b"), date),
        TKoAutoBackup::TargetFileName(QStringLiteral("/home/b/x.mor"), QStringLiteral("/b"), date));
}

TEST(KoAutoBackupTest, SameNamesFromTwoFoldersKeepTheirOwnBackups)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("one")));
    QDir().mkpath(dir.file(QStringLiteral("two")));
    const QString first = dir.file(QStringLiteral("one/data.mor"));
    const QString second = dir.file(QStringLiteral("two/data.mor"));
    writeFileBytes(first, "first");
    writeFileBytes(second, "second");
    const QString folder = dir.file(QStringLiteral("backups"));
    const QDate date(2024, 3, 15);
    // Nothing in this test makes the backup folder, so Run has to create it along with the
    // subfolder.
    TKoAutoBackup::Run(first, folder, date, false);
    TKoAutoBackup::Run(second, folder, date, false);
    // Read only after both runs, so a second copy that landed on the first would show up as the
    // wrong content.
    EXPECT_EQ(readFileBytes(TKoAutoBackup::TargetFileName(first, folder, date)), "first");
    EXPECT_EQ(readFileBytes(TKoAutoBackup::TargetFileName(second, folder, date)), "second");
}

// On a removable drive the day's first copy stays, and keeping it is no failure to report.
TEST(KoAutoBackupTest, ASecondCloseOnTheSameDayReplacesTheCopyExceptOnARemovableDrive)
{
    const struct {
        bool removable;
        QByteArray expected;
    } cases[] = {{false, "later"}, {true, "earlier"}};
    for (const auto& c : cases) {
        TempDir dir;
        const QString file = dir.file(QStringLiteral("data.mor"));
        const QString folder = dir.file(QStringLiteral("backups"));
        const QDate date(2024, 3, 15);
        writeFileBytes(file, "earlier");
        TKoAutoBackup::Run(file, folder, date, c.removable);
        // The source changes between the two runs, so the content of the copy tells which run
        // wrote it.
        writeFileBytes(file, "later");
        EXPECT_NO_THROW(TKoAutoBackup::Run(file, folder, date, c.removable)) << c.removable;
        EXPECT_EQ(readFileBytes(TKoAutoBackup::TargetFileName(file, folder, date)), c.expected)
            << c.removable;
    }
}

TEST(KoAutoBackupTest, OneOldestCopyGoesPerBackupOnceMoreThanFiveRemain)
{
    // The new copy counts towards the limit of five. Four existing copies and the new one make 5,
    // and nothing goes; five make 6, and 240310 goes; six make 7, and still only one goes, which
    // leaves 6. DATA-240309 shows that names match without regard to case. Names with another stem
    // or extension are neither counted nor deleted, however old their date is. The linkOut row has
    // four files, a link and the new copy, so the link goes as the oldest.
    const struct {
        const char* name;
        QStringList existing; // names in the file's backup subfolder before the backup of 240315
        QStringList deleted;
        // An entry of this name is a link to a read-only file of the user's outside the folder.
        QString linkOut = {};
    } cases[] = {
        {"FiveStay", {"data-240310.mor", "data-240311.mor", "data-240312.mor", "data-240313.mor"}, {}},
        {"OldestGoes",
            {"data-240310.mor", "data-240311.mor", "data-240312.mor", "data-240313.mor", "data-240314.mor"},
            {"data-240310.mor"}},
        {"OnlyOnePerBackup",
            {"DATA-240309.mor", "data-240310.mor", "data-240311.mor", "data-240312.mor", "data-240313.mor",
                "data-240314.mor"},
            {"DATA-240309.mor"}},
        {"OtherFilesStay",
            {"data-240310.mor", "data-240311.mor", "data-240312.mor", "data-240313.mor", "notes-240301.mor",
                "data-240301.txt"},
            {}},
        {"ALinkGoesItself", {"data-240311.mor", "data-240312.mor", "data-240313.mor", "data-240314.mor"},
            {"data-240310.mor"}, "data-240310.mor"},
    };
    for (const auto& c : cases) {
        const QDate date(2024, 3, 15);
        const TBackedUpFile backedUp(date);
        const TempDir& dir = backedUp.Dir;
        const QString& file = backedUp.File;
        const QString& folder = backedUp.Folder;
        const QDir& backups = backedUp.Backups;
        for (const QString& name : c.existing)
            writeFileBytes(backups.filePath(name), "old");
        QStringList entries = c.existing;
        const QString outside = dir.file(QStringLiteral("keep.txt"));
        if (!c.linkOut.isEmpty()) {
            writeFileBytes(outside, "the user's");
            // Without write permission on the target, a deletion that first made the file writable
            // through the link would be noticed by the permission check further down.
            ASSERT_TRUE(QFile::setPermissions(outside, QFile::ReadOwner));
            ASSERT_TRUE(QFile::link(outside, backups.filePath(c.linkOut)));
            entries.append(c.linkOut);
        }
        TKoAutoBackup::Run(file, folder, date, false);
        // QFileInfo follows links, and the linked file outside is there throughout, so a result of
        // false means that the link itself was removed.
        for (const QString& name : entries)
            EXPECT_EQ(QFileInfo(backups.filePath(name)).exists(), !c.deleted.contains(name))
                << c.name << " " << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(backups.filePath(QStringLiteral("data-240315.mor")))) << c.name;
        if (!c.linkOut.isEmpty()) {
            EXPECT_FALSE(QFile::permissions(outside).testFlag(QFile::WriteOwner)) << c.name;
            EXPECT_EQ(readFileBytes(outside), "the user's") << c.name;
        }
    }
}

// The copy is the program's own file in its own folder: an entry of its name that is no regular file is
// replaced by it, and nothing outside the folder changes.
TEST(KoAutoBackupTest, AnEntryNamedLikeTodaysCopyIsReplacedNeverFollowed)
{
    // Each row puts a different obstacle at the path of today's copy. Following new.txt, which
    // does not exist, would create it, and opening a pipe for writing can block until somebody
    // reads from it.
    const struct {
        const char* name;
        const char* linkTo; // a name in the folder beside the backup folder; none for a pipe of its own
    } cases[] = {
        {"LinkToAFile", "keep.txt"},
        {"LinkToAPipe", "pipe"},
        {"LinkToNothing", "new.txt"},
        {"Pipe", nullptr},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString file = dir.file(QStringLiteral("data.mor"));
        writeFileBytes(file, "data");
        // Differs on purpose from the mode of the user's file below, so permissions copied through
        // a link would show up there.
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        const QString outside = dir.file(QStringLiteral("outside"));
        QDir().mkpath(outside);
        const QString userFile = QDir(outside).filePath(QStringLiteral("keep.txt"));
        writeFileBytes(userFile, "the user's");
        ASSERT_TRUE(QFile::setPermissions(
            userFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        // The mode is read back from the file and not written out as a constant, because
        // permissions() can report more flags than were set.
        const QFile::Permissions userMode = QFile::permissions(userFile);
        ASSERT_EQ(
            ::mkfifo(QFile::encodeName(QDir(outside).filePath(QStringLiteral("pipe"))).constData(), 0644), 0);
        const QString folder = dir.file(QStringLiteral("backups"));
        const QDate date(2024, 3, 15);
        const QString target = TKoAutoBackup::TargetFileName(file, folder, date);
        // The target's folder has to exist before an entry can be placed in it, as Run has not
        // been called yet.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (c.linkTo)
            ASSERT_TRUE(QFile::link(QDir(outside).filePath(QString::fromLatin1(c.linkTo)), target)) << c.name;
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0) << c.name;

        TKoAutoBackup::Run(file, folder, date, false);

        const QFileInfo copy(target);
        // isFile() looks through a link at its target, so it alone would accept a link to a
        // regular file; the second condition rules that out.
        EXPECT_TRUE(copy.isFile() && !copy.isSymLink()) << c.name;
        EXPECT_EQ(readFileBytes(target), "data") << c.name;
        EXPECT_EQ(readFileBytes(userFile), "the user's") << c.name;
        EXPECT_EQ(QFile::permissions(userFile), userMode) << c.name;
        // QDir::System is needed because Qt lists pipes and broken links only with it. The exact
        // list also shows that new.txt was not created.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList({QStringLiteral("keep.txt"), QStringLiteral("pipe")}))
            << c.name;
        // The name alone would not tell whether the pipe had been replaced by a regular file.
        EXPECT_FALSE(QFileInfo(QDir(outside).filePath(QStringLiteral("pipe"))).isFile()) << c.name;
    }
}

// A copy killed on any day leaves its files beside that day's copy; the next backup clears them all,
// and nothing of another file's copies.
TEST(KoAutoBackupTest, LeftoversOfKilledCopiesOfEveryDayGo)
{
    const QDate date(2026, 12, 17);
    const TBackedUpFile backedUp(date);
    const QString& file = backedUp.File;
    const QString& folder = backedUp.Folder;
    const QDir& backups = backedUp.Backups;
    // The names cover an earlier month, the day before and the day of the backup itself, and one
    // has a -journal ending, so clearing may not depend on today's date or on the bare name.
    const QStringList leftovers = {QStringLiteral(".data-261216.mor.new-AbC123"),
        QStringLiteral(".data-261216.mor.new-AbC123-journal"), QStringLiteral(".data-261101.mor.new-XyZ789"),
        QStringLiteral(".data-261217.mor.new-Qw1234")};
    // Three near misses: a finished copy, a leftover of another file's copy, and a name with an
    // ending that no leftover has.
    const QStringList kept = {QStringLiteral("data-261216.mor"),
        QStringLiteral(".notes-261216.mor.new-AbC123"), QStringLiteral(".data-261216.mor.new-AbC123.txt")};
    for (const QString& name : leftovers + kept)
        writeFileBytes(backups.filePath(name), "old");

    TKoAutoBackup::Run(file, folder, date, false);

    // The names start with a dot, so QDir::Hidden is needed to see them. Only two finished copies
    // are there, well below five, so nothing is missing through the rule on old copies.
    EXPECT_EQ(backups.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
        QStringList({QStringLiteral(".data-261216.mor.new-AbC123.txt"),
            QStringLiteral(".notes-261216.mor.new-AbC123"), QStringLiteral("data-261216.mor"),
            QStringLiteral("data-261217.mor")}));
}

TEST(KoAutoBackupTest, AFailedCopyIsReportedOnEveryDrive)
{
    for (const bool removable : {false, true}) {
        TempDir dir;
        // The source does not exist. Keeping an earlier copy on a removable drive passes silently,
        // but here there is no copy of the day to keep, so the error has to come through on both
        // kinds of drive.
        EXPECT_THROW(TKoAutoBackup::Run(dir.file(QStringLiteral("missing.mor")),
                         dir.file(QStringLiteral("backups")), QDate(2024, 3, 15), removable),
            Exception)
            << removable;
    }
}

} // namespace
