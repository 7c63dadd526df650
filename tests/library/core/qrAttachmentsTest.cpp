/*
 * Checks how TqrAttachmentList stores, copies, orders and opens attachments, using real files in a
 * temporary directory. The fixture makes an attachment folder and an "outside" folder and installs
 * an options provider, which the list needs to find its folder and copy rules. A copied file is
 * stored by its bare name and a linked one by its full path, so tests tell the two apart by the
 * entry text. Opening goes to a RecordingShellLauncher, so no desktop program starts.
 */
#include "qrAttachments.h"

#include "ShellLauncher.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using morvallin::test::readFileBytes;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

// Plain fields let a test change a rule between two adds, since the provider hands out the address
// of this one object.
class TestAttachmentOptions : public IAttachmentOptions
{
public:
    QString Folder;
    bool AutoCopy = true;
    bool BySize = false;
    int LimitMB = 10;
    TAttachmentViewStyle Style = TAttachmentViewStyle::LargeIcons;

    QString GetAttachmentFolder() const override { return Folder; }
    bool GetAutoCopyAttachFiles() const override { return AutoCopy; }
    bool GetAutoCopyAttachFilesBaseOnSize() const override { return BySize; }
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() const override { return LimitMB; }
    TAttachmentViewStyle GetAttachmentViewStyle() const override { return Style; }
    void SetAttachmentViewStyle(TAttachmentViewStyle style) override { Style = style; }
};

class AttachmentsTest : public ::testing::Test
{
protected:
    TempDir dir;
    TestAttachmentOptions options;
    TqrAttachmentList list;

    // Runs before each test. The folder path keeps its trailing slash because InFolder simply
    // appends the name to it.
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("Diary.mor.attach"));
        QDir(dir.path()).mkpath(QStringLiteral("outside"));
        options.Folder = dir.file(QStringLiteral("Diary.mor.attach/"));
        SetAttachmentOptionsProvider([this] { return &options; });
    }
    // The provider captured this fixture, so it has to go before the fixture is destroyed, or a
    // later call would use a dangling pointer.
    void TearDown() override { SetAttachmentOptionsProvider({}); }

    // Creates the file as well as naming it, and returns the full path, ready to be added.
    QString Outside(const QString& name, const QByteArray& bytes = "content")
    {
        const QString path = dir.file(QStringLiteral("outside/") + name);
        writeFileBytes(path, bytes);
        return path;
    }
    QString InFolder(const QString& name) const { return options.Folder + name; }
    // Sorted by name for direct comparison. Hidden files are not listed.
    QStringList FolderFiles() const { return QDir(options.Folder).entryList(QDir::Files, QDir::Name); }
};

TEST_F(AttachmentsTest, TheSizeRuleCopiesOnlyFilesUnderTheLimit)
{
    struct TCase {
        qint64 Size;
        int LimitMB;
        bool Copied;
    };
    // 10 MB is 10 * 1024 * 1024 = 10485760 bytes. A file of exactly that size is not copied while
    // one byte less is, and with a limit of 0 even an empty file is linked.
    const TCase cases[] = {{10485759, 10, true}, {10485760, 10, false}, {0, 0, false}, {100, 1, true}};
    options.BySize = true;
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Size);
        // A new name per case, so that an earlier copy cannot lead to a counter in the name.
        const QString name = QStringLiteral("file%1.bin").arg(n++);
        const QString source = Outside(name);
        // Stretches the file to the exact size without writing that much data from memory.
        QFile(source).resize(c.Size);
        options.LimitMB = c.LimitMB;
        const int index = list.Add(source);
        EXPECT_EQ(list.Entry(index), c.Copied ? name : source);
        EXPECT_EQ(QFileInfo::exists(InFolder(name)), c.Copied);
    }
}

// Anything but a regular file is linked, never read: a pipe would hold the program until a writer came,
// a device would never end or read empty, a folder is no file.
TEST_F(AttachmentsTest, OnlyRegularFilesAreCopiedWhateverTheSizeRule)
{
    const QString pipe = dir.file(QStringLiteral("outside/pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkToPipe = dir.file(QStringLiteral("outside/link"));
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    const QString folder = dir.file(QStringLiteral("outside/folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool bySize : {false, true}) {
        // The link to the pipe must be stored under its own path, not its target's, and must be
        // judged by what it points to.
        for (const QString& source : {pipe, linkToPipe, QStringLiteral("/dev/zero"), folder}) {
            SCOPED_TRACE(source.toStdString() + (bySize ? " by size" : " always"));
            // A pipe and /dev/zero report size 0, which is under the limit, so the size rule alone
            // would let them be copied.
            options.BySize = bySize;
            TqrAttachmentList added;
            EXPECT_EQ(added.Entry(added.Add(source)), source);
            EXPECT_TRUE(added.IsLink(0));
            // Lists hidden entries and folders too, which FolderFiles leaves out, so a half-made
            // copy under a hidden name would also be noticed.
            EXPECT_TRUE(QDir(options.Folder)
                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                            .isEmpty());
        }
    }
}

TEST_F(AttachmentsTest, AFileAlreadyInTheFolderIsStoredByNameWithoutCopying)
{
    writeFileBytes(InFolder(QStringLiteral("scan.pdf")), "pdf");
    EXPECT_EQ(list.Entry(list.Add(InFolder(QStringLiteral("scan.pdf")))), QStringLiteral("scan.pdf"));
    // AddLink gives the bare name as well, since the file is already inside the folder. The entry
    // exists, so its index is returned and the count stays 1.
    EXPECT_EQ(list.Entry(list.AddLink(InFolder(QStringLiteral("scan.pdf")))), QStringLiteral("scan.pdf"));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(FolderFiles(), QStringList {"scan.pdf"});
}

TEST_F(AttachmentsTest, ATakenNameGetsTheNextFreeCounter)
{
    // The texts in this test all differ in length, so no file can be taken for a copy of another
    // by its size.
    writeFileBytes(InFolder(QStringLiteral("plan.txt")), "someone else's plan");
    list.Add(Outside(QStringLiteral("plan.txt"), "first"));
    // The same source path with new content: it must get a copy of its own, not reuse plan[1].txt.
    writeFileBytes(dir.file(QStringLiteral("outside/plan.txt")), "second, longer");
    list.Add(dir.file(QStringLiteral("outside/plan.txt")));
    // A taken name with a counter of its own is counted again from its base name.
    writeFileBytes(InFolder(QStringLiteral("plan[7].txt")), "yet another plan");
    // plan[7].txt is taken, so the search restarts from plan.txt. With 1 and 2 in use the result
    // is plan[3].txt, neither plan[8].txt nor plan[7][1].txt.
    list.Add(Outside(QStringLiteral("plan[7].txt"), "third, longest of all"));

    // Entries are joined with CR LF and have no break after the last one.
    EXPECT_EQ(list.GetText(), QStringLiteral("plan[1].txt\r\nplan[2].txt\r\nplan[3].txt"));
    EXPECT_EQ(readFileBytes(InFolder(QStringLiteral("plan[2].txt"))), QByteArray("second, longer"));
    EXPECT_EQ(readFileBytes(InFolder(QStringLiteral("plan.txt"))), QByteArray("someone else's plan"));
    EXPECT_EQ(readFileBytes(InFolder(QStringLiteral("plan[7].txt"))), QByteArray("yet another plan"));
}

TEST_F(AttachmentsTest, AddingTheSameFileTwiceInAnyCaseKeepsOneEntry)
{
    const QString source = Outside(QStringLiteral("Minutes.odt"));
    // A source older than the copy, as files mostly are: the copy must keep its time stamp.
    QFile sourceFile(source);
    // setFileTime works only on an open file.
    ASSERT_TRUE(sourceFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(sourceFile.setFileTime(
        QDateTime(QDate(2020, 5, 17), QTime(9, 30)), QFileDevice::FileModificationTime));
    sourceFile.close();
    EXPECT_EQ(list.Add(source), 0);
    // The second add has to recognise the copy already in the folder. A copy stamped with the
    // current time would differ from the 2020 source and could be taken for another file.
    EXPECT_EQ(list.Add(source), 0);
    // Only the case of the name differs, so the existing entry is found and no second one is
    // added.
    EXPECT_EQ(list.AddLink(InFolder(QStringLiteral("MINUTES.ODT"))), 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(FolderFiles(), QStringList {"Minutes.odt"});
}

TEST_F(AttachmentsTest, LinksAndFilesWithNoDataFileOpenKeepTheirFullPath)
{
    const QString source = Outside(QStringLiteral("map.png"));
    const int link = list.AddLink(source);
    EXPECT_EQ(list.Entry(link), source);
    EXPECT_TRUE(list.IsLink(link));
    EXPECT_TRUE(FolderFiles().isEmpty());

    // An empty folder stands for no open data file. With nowhere to copy to, Add stores the full
    // path just as AddLink does.
    options.Folder.clear();
    const int added = list.Add(Outside(QStringLiteral("route.gpx")));
    EXPECT_EQ(list.Entry(added), dir.file(QStringLiteral("outside/route.gpx")));
}

TEST_F(AttachmentsTest, ReorderAndRemoveChangeOnlyTheList)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        list.Add(Outside(QString::fromLatin1(name)));
    // Each move swaps an entry with its neighbour: c.txt passes b.txt here, and a.txt then passes
    // c.txt below.
    list.MoveUp(2);
    EXPECT_EQ(list.GetText(), QStringLiteral("a.txt\r\nc.txt\r\nb.txt"));
    list.MoveDown(0);
    EXPECT_EQ(list.GetText(), QStringLiteral("c.txt\r\na.txt\r\nb.txt"));
    list.Delete(1);
    EXPECT_EQ(list.GetText(), QStringLiteral("c.txt\r\nb.txt"));
    // The copied file stays with the data file; only the entry goes.
    EXPECT_EQ(FolderFiles(), (QStringList {"a.txt", "b.txt", "c.txt"}));
    // Index 1 is now b.txt, since the entries after a deleted one move up.
    EXPECT_EQ(list.GetFullPath(1), InFolder(QStringLiteral("b.txt")));
}

TEST_F(AttachmentsTest, StoredNamesNeverLeadOutOfTheFolder)
{
    RecordingShellLauncher shell;
    // This is the file that "../x" would reach from the attachment folder. It exists, so a refusal
    // cannot be put down to a missing file.
    writeFileBytes(dir.file(QStringLiteral("x")), "outside the folder");
    struct TCase {
        const char* Entry;
        bool Safe;
    };
    // A stored name may not contain a folder, even a harmless one like notes/x. An absolute path
    // is allowed, but not with ".." in it.
    const TCase cases[] = {
        {"../x", false}, {"sub/../../x", false}, {"notes/x", false}, {"..", false},
        {"/tmp/../etc/passwd", false}, {"report.txt", true},
        {"/etc/passwd", true}, // an absolute entry is a linked file
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Entry);
        EXPECT_EQ(TqrAttachmentUtils::IsSafeEntry(QString::fromLatin1(c.Entry)), c.Safe);
        // SetText takes the entry as a data file would supply it, without the checks of Add, so
        // GetFullPath and Open must do the refusing themselves.
        list.SetText(QString::fromLatin1(c.Entry));
        if (!c.Safe) {
            EXPECT_TRUE(list.GetFullPath(0).isEmpty());
            EXPECT_FALSE(list.Open(0));
        }
    }
    EXPECT_TRUE(shell.openedUrls.empty());
}

TEST_F(AttachmentsTest, ANameWithALineBreakIsNeverStored)
{
    // Entries are stored one to a line, so this single name would come back as two entries, the
    // second being /etc/passwd.
    const QString twoLines = dir.file(QStringLiteral("outside/a.txt\r\n/etc/passwd"));
    EXPECT_FALSE(TqrAttachmentUtils::IsSafeEntry(twoLines));
    EXPECT_EQ(list.AddLink(twoLines), -1);
    // This file does exist, so the -1 is due to the tab in its name.
    EXPECT_EQ(list.Add(Outside(QStringLiteral("tab\tname.txt"))), -1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.GetText().isEmpty());
}

TEST_F(AttachmentsTest, OpeningGoesThroughTheShellAndRefusesPrograms)
{
    RecordingShellLauncher shell;
    list.Add(Outside(QStringLiteral("photo.jpg")));
    const QString script = Outside(QStringLiteral("run.sh"), "#!/bin/sh\n");
    // The execute permission marks the script as a program. The .desktop file below is refused
    // without it.
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
    list.AddLink(script);
    list.AddLink(Outside(QStringLiteral("launcher.desktop")));
    // Adds an entry with no file behind it, which gives index 3. The loop below expects indexes 1
    // to 3 to be refused.
    list.SetText(list.GetText() + QStringLiteral("\r\nmissing.doc"));

    EXPECT_TRUE(list.Open(0));
    for (int index = 1; index < list.GetCount(); ++index)
        EXPECT_FALSE(list.Open(index)) << index;
    // An assertion, because the next line reads element 0 and must not run on an empty vector.
    ASSERT_EQ(shell.openedUrls.size(), 1u);
    EXPECT_EQ(shell.openedUrls[0].toLocalFile(), InFolder(QStringLiteral("photo.jpg")));
}

// The file is opened once, and what is copied is what was looked at: a name swapped for a pipe at any
// moment is stored as a link or copied whole, and never holds the program in an open that waits for a
// writer.
TEST_F(AttachmentsTest, ANameSwappedForAPipeNeverHoldsTheCopy)
{
    const QString name = dir.file(QStringLiteral("outside/report.txt"));
    const QString regular = Outside(QStringLiteral("regular"), "report");
    const QString pipe = dir.file(QStringLiteral("outside/pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The name has to exist before the first add, which may run before the other thread has made
    // its first swap.
    ASSERT_TRUE(QFile::copy(regular, name));
    const QByteArray swapped = QFile::encodeName(dir.file(QStringLiteral("outside/swapped")));
    // Shared by the two threads, hence atomic: the main loop counts attempts, the swapper watches
    // that count for progress, and either side can tell the other to stop.
    std::atomic<int> attempts = 0;
    std::atomic<bool> done = false;
    std::atomic<bool> heldByAPipe = false;
    // Started after the last ASSERT: a return from the test with this thread still running would
    // end the whole program.
    std::thread swapper([&] {
        auto lastMove = std::chrono::steady_clock::now();
        for (int round = 0, seen = 0; !done; ++round) {
            const QString next = round % 2 == 0 ? pipe : regular;
            // A hard link is made under a spare name and renamed over the real one. The rename
            // replaces it in one step, so there is no moment at which the name is missing.
            if (::link(QFile::encodeName(next).constData(), swapped.constData()) == 0)
                ::rename(swapped.constData(), QFile::encodeName(name).constData());
            // A changed count means the adds are moving. If it stands still for 20 seconds, the
            // main thread is taken to be stuck.
            if (attempts != seen) {
                seen = attempts;
                lastMove = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastMove > std::chrono::seconds(20)) {
                // An add held in an open of the pipe: a writer lets it go, and the test fails.
                heldByAPipe = true;
                // The swapped name is a hard link to this same pipe, so a writer here releases a
                // reader waiting in open. O_NONBLOCK makes the call fail when there is no reader,
                // so this thread cannot get stuck as well.
                const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            }
        }
    });
    // Which of the two files an add meets is up to timing, so many attempts are made. They end
    // early once the swapper reports a hang.
    for (; attempts < 1000 && !heldByAPipe; ++attempts) {
        TqrAttachmentList added;
        const int index = added.Add(name);
        // A link is skipped because its path may point to the pipe by now, and reading it would
        // block. A copy must hold the full content.
        if (index >= 0 && !added.IsLink(index)) {
            EXPECT_EQ(readFileBytes(added.GetFullPath(index)), "report");
            QFile::remove(added.GetFullPath(index)); // so that the next add copies again
        }
    }
    // Must come before join, as the swapper loops until it sees this flag.
    done = true;
    swapper.join();
    EXPECT_FALSE(heldByAPipe);
}

// Each attachment that does not open says why, in the words the user reads.
TEST_F(AttachmentsTest, AnAttachmentThatDoesNotOpenSaysWhy)
{
    RecordingShellLauncher shell;
    const QString photo = Outside(QStringLiteral("photo.jpg"));
    const QString pipe = dir.file(QStringLiteral("outside/pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString script = Outside(QStringLiteral("run.sh"), "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner));
    // The same photo appears twice and differs only in the shell's answer. The shown text is the
    // full path, except for the hostile entry, which is quoted as it was stored.
    const struct {
        const char* name;
        QString entry;
        bool shellAccepts;
        QString shown; // empty: opened
        const char* reason;
    } cases[] = {
        {"opened", photo, true, QString(), ""},
        {"desktop without a program for it", photo, false, photo,
            "could not be opened: the desktop has no program for it."},
        {"gone", dir.file(QStringLiteral("outside/gone.doc")), true,
            dir.file(QStringLiteral("outside/gone.doc")), "cannot be opened: the file is no longer there."},
        {"pipe", pipe, true, pipe, "cannot be opened: it is a folder, a pipe or a device, not a file."},
        {"folder", dir.file(QStringLiteral("outside")), true, dir.file(QStringLiteral("outside")),
            "cannot be opened: it is a folder, a pipe or a device, not a file."},
        {"program", script, true, script,
            "is not opened: it is a program or a desktop entry, which would run rather than open."},
        {"desktop entry", Outside(QStringLiteral("a.desktop")), true,
            dir.file(QStringLiteral("outside/a.desktop")),
            "is not opened: it is a program or a desktop entry, which would run rather than open."},
        {"hostile entry", QStringLiteral("../../x"), true, QStringLiteral("../../x"),
            "cannot be opened: its stored name could lead outside the attachment folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets whether the recording shell claims to have opened the file.
        shell.accept = c.shellAccepts;
        list.SetText(c.entry);
        // New for each case, so an opened attachment must leave it empty.
        QString failure;
        EXPECT_EQ(list.Open(0, &failure), c.shown.isEmpty());
        // For the pipe this gives: The attachment "<path>" cannot be opened: it is a folder, a
        // pipe or a device, not a file. Both parts go into one arg call, so a percent sign in a
        // path is not taken for a placeholder.
        EXPECT_EQ(failure,
            c.shown.isEmpty()
                ? QString()
                : QStringLiteral("The attachment \"%1\" %2").arg(c.shown, QLatin1String(c.reason)));
    }
}

} // namespace
