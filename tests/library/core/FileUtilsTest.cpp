#include "Clock.h"
#include "Exception.h"
#include "FileBeside.h"
#include "TestSupport.h"
#include "qrFileUtils.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using morvallin::test::FileSizeLimit;
using morvallin::test::readFileBytes;
using morvallin::test::runKilledAtFileSize;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

bool writeProcFile(const char* path, const std::string& text)
{
    const int handle = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = handle >= 0 && ::write(handle, text.data(), text.size()) == ssize_t(text.size());
    if (handle >= 0)
        ::close(handle);
    return written;
}

// Runs work in a child process that sees an empty folder at /proc (a mount namespace of its own, made
// by an unprivileged user namespace) and is else the same user on the same files. Whether work ended
// without an exception; nothing when no such namespace can be made here.
std::optional<bool> runWithoutProc(const std::function<void()>& work)
{
    constexpr int NoNamespace = 77;
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start a child process";
        return false;
    }
    if (child == 0) {
        const std::string uid = std::to_string(::getuid());
        const std::string gid = std::to_string(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1")
            || !writeProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1")
            || ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            ::_exit(NoNamespace);
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == NoNamespace)
        return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(TextFiles, ReadByByteOrderMark)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("text.txt"));
    struct Case {
        QByteArray bytes;
        const char* expected;
    };
    const Case cases[] = {
        {QByteArray("\xFF\xFE", 2), ""}, // a mark alone
        {QByteArray("\xFF\xFE\x41", 3), ""}, // no complete unit after it
        {QByteArray("\xFF\xFE\x41\x00\x0D\x00\x0A\x00\x42\x00", 10), "A\r\nB"}, // breaks kept as they are
        {QByteArray("\xFE\xFF\x00\x41\x00\xE9\x00", 7), "A\xC3\xA9"}, // big-endian; odd byte ignored
        {QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F\x65\n"), "Gr\xC3\xBC\xC3\x9F\x65\n"},
        {QByteArray("a\nb"), "a\r\nb\r\n"}, // plain lines all end with CR LF
        {QByteArray("a\r\n\r\nb\rc\r\n"), "a\r\n\r\nb\r\nc\r\n"},
        {QByteArray(), ""},
        // Bytes that are no UTF-8 come from a legacy 8-bit code page.
        {QByteArray("caf\xE9 \x80"
                    "5"),
            "caf\xC3\xA9 \xE2\x82\xAC"
            "5\r\n"},
        // Line by line: one such line changes none of the others.
        {QByteArray("caf\xC3\xA9\ncr\xE8me\nna\xC3\xAFve"),
            "caf\xC3\xA9\r\ncr\xC3\xA8me\r\nna\xC3\xAFve\r\n"},
        // The last line reads as every other: bytes that would begin a UTF-8 character at its end are the
        // code page's letters.
        {QByteArray("caf\xC3\xA9\ncr\xC3"), "caf\xC3\xA9\r\ncr\xC3\x83\r\n"},
        {QByteArray("caf\xC3\xA9\nk\xF0\x9F\x98"), "caf\xC3\xA9\r\nk\xC3\xB0\xC5\xB8\xCB\x9C\r\n"},
        {QByteArray("Bogot\xE1"), "Bogot\xC3\xA1\r\n"},
        {QByteArray("caf\xC3\xA9\nBogot\xE1"), "caf\xC3\xA9\r\nBogot\xC3\xA1\r\n"},
        {QByteArray("cr\xE8me caf\xE9"), "cr\xC3\xA8me caf\xC3\xA9\r\n"},
        // A file with the UTF-8 mark cut inside its last character ends before it.
        {QByteArray("\xEF\xBB\xBF"
                    "caf\xC3\xA9\ncr\xC3"),
            "caf\xC3\xA9\ncr"},
    };
    for (const Case& c : cases) {
        writeFileBytes(path, c.bytes);
        EXPECT_EQ(TFileUtils::LoadTextFile(path), QString::fromUtf8(c.expected))
            << c.bytes.toHex().constData();
    }
    EXPECT_EQ(TFileUtils::LoadTextFile(dir.file(QStringLiteral("missing.txt"))), QString());
}

TEST(TextFiles, AFilesHeadGivesOnlyItsWholeLines)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("list.txt"));
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 maxBytes;
        const char* expected;
    } cases[] = {
        {"all of it", "a\nb", 100, "a\r\nb\r\n"},
        {"all of it, the last letter from a code page", "a\nBogot\xE1", 100, "a\r\nBogot\xC3\xA1\r\n"},
        {"the limit at the end", "a\nBogot\xE1", 8, "a\r\nBogot\xC3\xA1\r\n"},
        {"cut in a line", "ab\ncd\nef", 7, "ab\r\ncd\r\n"},
        {"cut after a break", "ab\ncd\nef", 6, "ab\r\ncd\r\n"},
        {"no whole line", "abcdef\n", 3, ""},
        // A cut character must not make the rest read as a legacy code page.
        {"cut in a UTF-8 character", "\xC3\xA9t\xC3\xA9\n\xC3\xA9t\xC3\xA9\n", 10, "\xC3\xA9t\xC3\xA9\r\n"},
        {"cut in UTF-16",
            QByteArray("\xFF\xFE"
                       "a\0\n\0b\0c\0",
                10),
            7, "a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(path, c.bytes);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(TFileUtils::ReadTextLines(file, c.maxBytes), QString::fromUtf8(c.expected));
    }
}

TEST(TextFiles, MarkTestsNeedTheWholeMark)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("text.txt"));
    writeFileBytes(path, QByteArray("\xEF\xBB", 2));
    EXPECT_FALSE(TFileUtils::IsUTF8TextFile(path));
    EXPECT_FALSE(TFileUtils::IsUnicodeTextFile(path));
    writeFileBytes(path, QByteArray("\xFE\xFF", 2));
    EXPECT_TRUE(TFileUtils::IsUnicodeTextFile(path));
    EXPECT_FALSE(TFileUtils::IsUTF8TextFile(dir.file(QStringLiteral("missing.txt"))));
}

TEST(TextFiles, SavesUtf16WithMarkAndReadsItBack)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("note.txt"));
    writeFileBytes(path, "old content that is longer");
    TFileUtils::SaveUnicodeTextFile(path, QStringLiteral("A\r\n\u00E9"));
    EXPECT_EQ(readFileBytes(path), QByteArray("\xFF\xFE\x41\x00\x0D\x00\x0A\x00\xE9\x00", 10));
    EXPECT_EQ(TFileUtils::LoadTextFile(path), QStringLiteral("A\r\n\u00E9"));
    EXPECT_THROW(
        TFileUtils::SaveUnicodeTextFile(dir.file(QStringLiteral("no/such/folder.txt")), QStringLiteral("x")),
        Exception);
}

TEST(FileNames, UniqueNamesRestartTheCounter)
{
    TempDir dir;
    writeFileBytes(dir.file(QStringLiteral("Report.txt")), "x");
    writeFileBytes(dir.file(QStringLiteral("Report[1].txt")), "x");
    EXPECT_EQ(TFileUtils::GetUniqueFileName(dir.file(QStringLiteral("Report[5].txt"))),
        dir.file(QStringLiteral("Report[2].txt")));
    EXPECT_EQ(TFileUtils::GetUniqueFileName(dir.file(QStringLiteral("Other[3].txt"))),
        dir.file(QStringLiteral("Other.txt")));
}

TEST(FileNames, RemovesOnlyAnIntegerCounter)
{
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"/d/Report[5].txt", "/d/Report.txt"},
        {"/d/Report[-2]", "/d/Report"},
        {"/d/[5].txt", "/d/[5].txt"},
        {"/d/Report[x].txt", "/d/Report[x].txt"},
        {"/d/a[1][2].txt", "/d/a[1][2].txt"},
        {"/d/Report[5]x.txt", "/d/Report[5]x.txt"},
        {"/d.x/Report.txt[3]", "/d.x/Report.txt[3]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFileUtils::RemoveNumberSuffix(QString::fromUtf8(c.given)), QString::fromUtf8(c.expected))
            << c.given;
}

TEST(FileNames, DateStampIsAddedOncePerDay)
{
    const SettableClock clock(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    EXPECT_EQ(TFileUtils::GetDateStamp(), QStringLiteral("20260309"));
    const QString once = TFileUtils::AddDateStampToFileName(QStringLiteral("/b/My Data.mor"));
    EXPECT_EQ(once, QStringLiteral("/b/My Data-20260309.mor"));
    EXPECT_EQ(TFileUtils::AddDateStampToFileName(once), once);
    EXPECT_EQ(TFileUtils::AddDateStampToFileName(QStringLiteral("/b.d/notes")),
        QStringLiteral("/b.d/notes-20260309"));
}

TEST(FileNames, NamePartsAndPaths)
{
    EXPECT_EQ(
        TFileUtils::ExtractFileNameWithoutExt(QStringLiteral("/a.b/c.tar.gz")), QStringLiteral("c.tar"));
    EXPECT_EQ(TFileUtils::ExtractFileNameWithoutExt(QStringLiteral("/a/.hidden")), QStringLiteral(".hidden"));
    EXPECT_TRUE(TFileUtils::IsRelativePath(QStringLiteral("Data/a.mor")));
    EXPECT_FALSE(TFileUtils::IsRelativePath(QStringLiteral("/home/u/a.mor")));
    EXPECT_EQ(TFileUtils::GetFullPath(QStringLiteral("/a/b/../c")), QStringLiteral("/a/c"));
}

TEST(Folders, ListingTakesEveryRegularFile)
{
    TempDir dir;
    writeFileBytes(dir.file(QStringLiteral("plain.lng")), "x");
    writeFileBytes(dir.file(QStringLiteral(".hidden.lng")), "x");
    writeFileBytes(dir.file(QStringLiteral("readonly.lng")), "x");
    TFileUtils::SetReadOnlyAttribute(dir.file(QStringLiteral("readonly.lng")), true);
    writeFileBytes(dir.file(QStringLiteral("other.txt")), "x");
    QDir(dir.path()).mkdir(QStringLiteral("folder.lng"));
    QFile::link(dir.file(QStringLiteral("gone")), dir.file(QStringLiteral("broken.lng")));

    QStringList found = TFileUtils::FindFiles(dir.path(), QStringLiteral("*.lng"));
    found.sort();
    EXPECT_EQ(found,
        QStringList({dir.file(QStringLiteral(".hidden.lng")), dir.file(QStringLiteral("plain.lng")),
            dir.file(QStringLiteral("readonly.lng"))}));
    EXPECT_TRUE(TFileUtils::FindFiles(dir.file(QStringLiteral("missing")), QStringLiteral("*")).isEmpty());
}

// The file a copy is written to before it takes the target's place: one without a name, or one named
// beside the target, as on a file system that makes no unnamed files.
class Copies : public testing::TestWithParam<TFileBesideKind>
{
};

INSTANTIATE_TEST_SUITE_P(Ways, Copies,
    testing::Values(TFileBesideKind::UnnamedWherePossible, TFileBesideKind::Named),
    [](const testing::TestParamInfo<TFileBesideKind>& info) {
        return info.param == TFileBesideKind::Named ? "NamedFile" : "UnnamedFile";
    });

// Every entry of the folder, hidden ones and links included.
QStringList entriesOf(const TempDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

TEST_P(Copies, FolderFilesKeepOrReplaceExistingOnes)
{
    TempDir source;
    TempDir dest;
    writeFileBytes(source.file(QStringLiteral("a.jpg")), "new a");
    writeFileBytes(source.file(QStringLiteral("b.doc")), "new b");
    writeFileBytes(dest.file(QStringLiteral("a.jpg")), "old a");

    TFileUtils::CopyFolderFiles(source.path(), dest.path(), false, GetParam());
    EXPECT_EQ(readFileBytes(dest.file(QStringLiteral("a.jpg"))), "old a");
    EXPECT_EQ(readFileBytes(dest.file(QStringLiteral("b.doc"))), "new b");

    TFileUtils::CopyFolderFiles(source.path(), dest.path(), true, GetParam());
    EXPECT_EQ(readFileBytes(dest.file(QStringLiteral("a.jpg"))), "new a");
    EXPECT_EQ(QDir(dest.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no partial copies left

    EXPECT_THROW(
        TFileUtils::CopyFolderFiles(source.path(), dest.file(QStringLiteral("missing")), true, GetParam()),
        Exception);
}

TEST(Folders, ALinkIsCopiedAsALinkNeverAsWhatItPointsTo)
{
    TempDir outside;
    TempDir source;
    TempDir dest;
    const QString secret = outside.file(QStringLiteral("secret.txt"));
    writeFileBytes(secret, "not for the copy");
    ASSERT_TRUE(QFile::link(secret, source.file(QStringLiteral("note.txt"))));

    TFileUtils::CopyFolderFiles(source.path(), dest.path(), true);
    const QFileInfo copied(dest.file(QStringLiteral("note.txt")));
    EXPECT_TRUE(copied.isSymLink());
    EXPECT_EQ(copied.symLinkTarget(), secret);
}

// A link at the target's name is the entry the copy replaces; the file it points to, wherever it is,
// is neither written nor has its permissions changed.
TEST_P(Copies, ACopyReplacesALinkAtTheTargetNeverWritesThroughIt)
{
    TempDir outside;
    TempDir dir;
    const QString userFile = outside.file(QStringLiteral("keep.txt"));
    writeFileBytes(userFile, "the user's");
    ASSERT_TRUE(QFile::setPermissions(userFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QFile::Permissions userMode = QFile::permissions(userFile);
    const QString source = dir.file(QStringLiteral("data.mor"));
    writeFileBytes(source, "copy");
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner));
    const QString target = dir.file(QStringLiteral("copy.mor"));
    ASSERT_TRUE(QFile::link(userFile, target));

    TFileUtils::CopyFile(source, target, GetParam());

    EXPECT_EQ(readFileBytes(userFile), "the user's");
    EXPECT_EQ(QFile::permissions(userFile), userMode);
    const QFileInfo copy(target);
    EXPECT_TRUE(copy.isFile() && !copy.isSymLink());
    EXPECT_EQ(readFileBytes(target), "copy");
    EXPECT_EQ(QFile::permissions(target), QFile::permissions(source));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        QStringList({QStringLiteral("copy.mor"), QStringLiteral("data.mor")})); // nothing left beside
}

// A copy stopped half-way, by a kill or a crash, leaves the target, whatever it was, as it was, and
// nothing beside it but, where the file system makes no unnamed files, its own file, which the next copy
// to the target removes.
TEST_P(Copies, ACopyKilledHalfWayLeavesTheTargetAsItWasAndTheNextCopyNothingBeside)
{
    const QByteArray contents(4 * 1024 * 1024, 'd');
    const struct {
        const char* name;
        QByteArray old; // empty: no file at the target
        bool link;
    } cases[] = {{"no target yet", {}, false}, {"a file to replace", "old copy", false},
        {"a link at the target", {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir outside;
        TempDir dir;
        const QString source = dir.file(QStringLiteral("data.mor"));
        writeFileBytes(source, contents);
        const QString target = dir.file(QStringLiteral("backup.mor"));
        const QString userFile = outside.file(QStringLiteral("keep.txt"));
        writeFileBytes(userFile, "the user's");
        if (!c.old.isEmpty())
            writeFileBytes(target, c.old);
        if (c.link) {
            ASSERT_TRUE(QFile::link(userFile, target));
        }
        const QStringList before = entriesOf(dir);

        EXPECT_TRUE(runKilledAtFileSize(
            contents.size() / 2, [&] { TFileUtils::CopyFile(source, target, GetParam()); }));

        QStringList left = entriesOf(dir);
        left.removeIf([&](const QString& name) { return before.contains(name); });
        if (GetParam() == TFileBesideKind::UnnamedWherePossible) {
            EXPECT_EQ(left, QStringList());
        } else {
            ASSERT_EQ(left.size(), 1);
            EXPECT_TRUE(left.first().startsWith(QStringLiteral(".backup.mor.new-")))
                << left.first().toStdString();
        }
        EXPECT_EQ(QFileInfo(target).isSymLink(), c.link);
        if (!c.old.isEmpty()) {
            EXPECT_EQ(readFileBytes(target), c.old);
        }
        EXPECT_EQ(readFileBytes(userFile), "the user's");

        TFileUtils::CopyFile(source, target, GetParam());
        EXPECT_EQ(readFileBytes(target), contents);
        EXPECT_EQ(entriesOf(dir), (QStringList {QStringLiteral("backup.mor"), QStringLiteral("data.mor")}));
    }
}

// What an earlier copy to the target left beside it, killed where the file system makes no unnamed files
// or between the naming and the rename, goes with the next copy to the target, an attachment's and each
// of a folder's too; what was left for another file stays.
TEST_P(Copies, ACopyRemovesWhatAKilledCopyLeftBesideItsTarget)
{
    const struct {
        const char* name;
        void (*copy)(const QString& source, const QString& target, TFileBesideKind kind);
    } cases[] = {
        {"a file",
            [](const QString& source, const QString& target, TFileBesideKind kind) {
                TFileUtils::CopyFile(source, target, kind);
            }},
        {"an open file",
            [](const QString& source, const QString& target, TFileBesideKind kind) {
                QFile input(source);
                ASSERT_TRUE(input.open(QIODevice::ReadOnly));
                TFileUtils::CopyOpenFile(input, target, kind);
            }},
        {"a folder's files",
            [](const QString& source, const QString& target, TFileBesideKind kind) {
                TFileUtils::CopyFolderFiles(
                    QFileInfo(source).absolutePath(), QFileInfo(target).absolutePath(), true, kind);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir sources;
        TempDir dir;
        const QString source = sources.file(QStringLiteral("photo.jpg"));
        writeFileBytes(source, "photo");
        const QString target = dir.file(QStringLiteral("photo.jpg"));
        writeFileBytes(dir.file(QStringLiteral(".photo.jpg.new-a1B2c3")), "half a photo");
        writeFileBytes(dir.file(QStringLiteral(".other.jpg.new-a1B2c3")), "another copy's");

        c.copy(source, target, GetParam());

        EXPECT_EQ(readFileBytes(target), "photo");
        EXPECT_EQ(entriesOf(dir),
            (QStringList {QStringLiteral(".other.jpg.new-a1B2c3"), QStringLiteral("photo.jpg")}));
    }
}

// Where /proc is missing (a container, a chroot), a file without a name could never be given one: the copy
// is written to a named file instead.
TEST(Files, ACopyWithoutProcTakesANamedFile)
{
    TempDir dir;
    const QString source = dir.file(QStringLiteral("data.mor"));
    writeFileBytes(source, "data");
    const QString target = dir.file(QStringLiteral("backup.mor"));

    const std::optional<bool> copied = runWithoutProc([&] { TFileUtils::CopyFile(source, target); });
    if (!copied)
        GTEST_SKIP() << "no mount namespace of its own can be made here";

    EXPECT_TRUE(*copied);
    EXPECT_EQ(readFileBytes(target), "data");
    EXPECT_EQ(entriesOf(dir), (QStringList {QStringLiteral("backup.mor"), QStringLiteral("data.mor")}));
}

// What is read as a file is read only when it is a regular one: a pipe without a writer would hold the
// reader for ever, a device could never end, a folder is no file.
TEST(Files, OnlyRegularFilesAreReadAndNothingElseIsWaitedFor)
{
    TempDir dir;
    const QString pipe = dir.file(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkToPipe = dir.file(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    const QString folder = dir.file(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = dir.file(QStringLiteral("copy.txt"));
    for (const QString& path : {pipe, linkToPipe, folder, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(TFileUtils::GetFileSize(path), -1);
        EXPECT_EQ(TFileUtils::LoadTextFile(path), QString());
        EXPECT_FALSE(TFileUtils::IsUTF8TextFile(path));
        try {
            TFileUtils::CopyFile(path, target);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Not a regular file"))) << e.what();
        }
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

// The program's own files replace a link at their name: the file it points to is never written.
TEST_P(Copies, AReplacedTextFileReplacesALinkAtItsNameNeverWritesThroughIt)
{
    TempDir outside;
    TempDir dir;
    const QString userFile = outside.file(QStringLiteral("keep.txt"));
    writeFileBytes(userFile, "the user's");
    const QString path = dir.file(QStringLiteral("Companies.txt"));
    ASSERT_TRUE(QFile::link(userFile, path));

    TFileUtils::ReplaceTextFile(path, QStringLiteral("Acme\n"), GetParam());

    EXPECT_EQ(readFileBytes(userFile), "the user's");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readFileBytes(path), "Acme\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        QStringList {QStringLiteral("Companies.txt")});
}

TEST(Files, CanWriteFileLeavesNoProbeBehind)
{
    TempDir dir;
    const QString fresh = dir.file(QStringLiteral("export.csv"));
    EXPECT_TRUE(TFileUtils::CanWriteFile(fresh));
    EXPECT_FALSE(QFileInfo::exists(fresh));

    const QString existing = dir.file(QStringLiteral("existing.csv"));
    writeFileBytes(existing, "keep");
    EXPECT_TRUE(TFileUtils::CanWriteFile(existing));
    EXPECT_EQ(readFileBytes(existing), "keep");

    EXPECT_FALSE(TFileUtils::CanWriteFile(dir.file(QStringLiteral("missing/export.csv"))));
}

TEST(Files, ASaveThatFailsNamesTheCauseAndLeavesTheFileAsItWas)
{
    // A text larger than the file's buffer fails while it is written; a smaller one only when the buffer
    // goes to the disk at the end.
    const struct {
        qint64 room;
        qsizetype length;
    } cases[] = {{64 * 1024, 256 * 1024}, {8, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TempDir dir;
        const QString path = dir.file(QStringLiteral("export.csv"));
        writeFileBytes(path, "old");
        try {
            const FileSizeLimit nearlyFull(c.room);
            TFileUtils::SaveTextFile(path, QString(c.length, u'x'));
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("File too large"))) << e.what();
        }
        EXPECT_EQ(readFileBytes(path), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("export.csv")});
    }
}

TEST(Files, AFileForTheOwnerAloneIsNeverReadableByOthers)
{
    TempDir dir;
    const QString fresh = dir.file(QStringLiteral("fresh.csv"));
    const QString shared = dir.file(QStringLiteral("shared.csv"));
    writeFileBytes(shared, "old");
    ASSERT_TRUE(
        QFile::setPermissions(shared, QFile::permissions(shared) | QFile::ReadOther | QFile::ReadGroup));
    const QFile::Permissions ownerOnly
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    for (const QString& path : {fresh, shared}) {
        TFileUtils::SaveTextFile(path, QStringLiteral("user,secret"), TFileAccess::OwnerOnly);
        EXPECT_EQ(QFile::permissions(path), ownerOnly) << path.toStdString();
        EXPECT_EQ(readFileBytes(path), "user,secret");
    }
}

TEST(Files, ReadOnlyAttributeKeepsOtherPermissions)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    writeFileBytes(path, "x");
    const QFile::Permissions before = QFile::permissions(path);
    TFileUtils::SetReadOnlyAttribute(path, true);
    EXPECT_TRUE(TFileUtils::IsReadOnlyFile(path));
    TFileUtils::SetReadOnlyAttribute(path, false);
    EXPECT_FALSE(TFileUtils::IsReadOnlyFile(path));
    EXPECT_EQ(QFile::permissions(path), before);
}

TEST(Files, SizesTempFilesAndRetriedOpening)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("data.bin"));
    writeFileBytes(path, "12345");
    EXPECT_EQ(TFileUtils::GetFileSize(path), 5);
    EXPECT_EQ(TFileUtils::GetFileSize(dir.file(QStringLiteral("missing"))), -1);

    const QString temp = TFileUtils::CreateTempFileName();
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("QRT")));
    EXPECT_EQ(TFileUtils::GetFileSize(temp), 0);
    EXPECT_NE(temp, TFileUtils::CreateTempFileName());
    QFile::remove(temp);

    const auto stream = TFileUtils::OpenFileStreamWithRetry(path, QIODevice::ReadOnly);
    EXPECT_EQ(stream->readAll(), "12345");
}

TEST(Files, RetriedOpeningGivesUpWithTheFileName)
{
    TempDir dir;
    try {
        TFileUtils::OpenFileStreamWithRetry(dir.file(QStringLiteral("missing.xml")), QIODevice::ReadOnly);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("missing.xml"))) << e.what();
    }
}

} // namespace
