/*
 * Checks the life of a data file: creating, opening and closing it, the listeners and status texts
 * that go with this, the encryption of protected files, and opens prepared on another thread. The
 * tests drive the object from DBFile() and read the results from its state, from lists filled by
 * recording objects, or from the closed file by its path. Several pass callbacks to
 * TKoDBFileServices that refer to local variables of the test. Much of the checking is about
 * failure: a refused open or creation has to leave the file opened before it in use.
 */
#include "DBFileFixture.h"
#include "KoDBFileEncryptionFacade.h"
#include "KoDBFileServices.h"
#include "KoDefaultRows.h"
#include "KoMultiLang.h"
#include "KoPreparedOpen.h"
#include "WaitBounds.h"
#include "qrDBContext.h"
#include "qrMultiLang.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace morvallin::test
{

namespace
{

// Records what the main window's status interface is asked to show.
class TRecordingStatus : public IAppStatusShower
{
public:
    // The prefix tells showing from hiding in one list, so tests can compare the order of both.
    void ShowStatus(const QString& text) override { log.append(QStringLiteral("show ") + text); }
    void HideStatus() override { log.append(QStringLiteral("hide")); }
    QStringList log;
};

// Reads the first 15 bytes, the visible text at the start of an unencrypted SQLite file. It is
// also false if the file cannot be opened or is shorter, so a false result says encrypted only for
// a file known to exist.
bool headIsPlain(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(15) == QByteArrayLiteral("SQLite format 3");
}

} // namespace

using KoDBFileBaseTest = DBFileTest;

TEST_F(KoDBFileBaseTest, ListenersHearOfTheNewFileWithItsNameAndPasswordAndOfItsClosing)
{
    // Both listeners write to the same list, so it also records the order in which they are
    // called.
    QStringList log;
    TRecordingListener first(log, QStringLiteral("first"));
    TRecordingListener second(log, QStringLiteral("second"));
    TKoDBFileBase::AddListener(&first);
    TKoDBFileBase::AddListener(&second);
    // Adding a listener twice must not make it hear twice: the expected log has a single opened
    // and a single closing entry for it.
    TKoDBFileBase::AddListener(&first);
    const QString path = Path(QStringLiteral("new.mor"));
    DBFile().New(path, QStringLiteral("pw"));
    EXPECT_TRUE(DBFile().IsOpen());
    EXPECT_EQ(CurrentConnection(), DBFile().Connection());
    EXPECT_EQ(TqrDBContext::GetCurrent(), DBFile().Context());
    DBFile().CloseWithoutFinish();
    // The listeners are local objects registered by address, so they are taken out before they are
    // destroyed.
    TKoDBFileBase::RemoveListener(&first);
    TKoDBFileBase::RemoveListener(&second);
    EXPECT_EQ(log,
        QStringList({QStringLiteral("first opened %1 pw").arg(path),
            QStringLiteral("second opened %1 pw").arg(path), QStringLiteral("first closing %1").arg(path),
            QStringLiteral("second closing %1").arg(path)}));
    // After the close no name and no current connection may remain, or other code could go on
    // working with a file that is gone.
    EXPECT_FALSE(DBFile().IsOpen());
    EXPECT_TRUE(DBFile().FileName().isEmpty());
    EXPECT_EQ(CurrentConnection(), nullptr);
}

// An end from outside mutes the windows' side before it closes the file: the listeners of the data's side
// hear of the close, and the windows' side, the main window's status text included, hears nothing.
TEST_F(KoDBFileBaseTest, WhileTheWindowsAreMutedOnlyTheDataSideHearsOfAClose)
{
    TRecordingStatus status;
    TKoDBFileServices::SetStatusShowerProvider([&status] { return &status; });
    const struct {
        const char* Name;
        bool Muted;
        QStringList Heard;
    } cases[] = {
        {"an ordinary close", false, {QStringLiteral("windows closing"), QStringLiteral("data closing")}},
        {"a close with the windows muted", true, {QStringLiteral("data closing")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        QStringList log;
        TRecordingListener windows(log, QStringLiteral("windows"));
        TRecordingListener data(log, QStringLiteral("data"), TqrListenerSide::Data);
        // Registered in the order in which the ordinary close is expected to reach them, windows
        // first and then data.
        TKoDBFileBase::AddListener(&windows);
        TKoDBFileBase::AddListener(&data);
        const QString path = Path(QStringLiteral("%1.mor").arg(row.Muted));
        DBFile().New(path, QString());
        // Drops the entries of the opening, so only what is heard of the close is compared.
        log.clear();
        {
            // The optional lets one block serve both rows: the mute is made only if the row asks
            // for it, and it ends with the block, after the close.
            std::optional<TqrWindowSideMute> mute;
            if (row.Muted)
                mute.emplace();
            EXPECT_EQ(TKoDBFileServices::GetStatusShower(), row.Muted ? nullptr : &status);
            DBFile().Close(true);
        }
        TKoDBFileBase::RemoveListener(&windows);
        TKoDBFileBase::RemoveListener(&data);
        // Keeps the first two words and cuts off the path, which differs between the rows: windows
        // closing and the file name become windows closing.
        for (QString& line : log)
            line = line.section(QLatin1Char(' '), 0, 1);
        EXPECT_EQ(log, row.Heard);
        // Muting affects who is told, not the work itself; the file has to be marked as closed in
        // both rows.
        EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_CloseOK FROM T_Common")).toBool(), true);
    }
    EXPECT_EQ(TKoDBFileServices::GetStatusShower(), &status) << "the mute outlived its scope";
}

TEST_F(KoDBFileBaseTest, AnOpenFileIsMarkedAsNotClosedProperlyUntilItCloses)
{
    const QString path = Path(QStringLiteral("a.mor"));
    CreateClosed(path, QString());
    DBFile().Open(path, QString());
    // Asked through the open file's own connection, since the mark has to be false while the file
    // is in use. Reading by path follows once it is closed.
    const IDataSetSourcePtr header = DBFile().Connection()->OpenQuery(
        QStringLiteral("SELECT C_CloseOK FROM T_Common"), TQueryKind::ReadOnly);
    EXPECT_FALSE(header->FieldByName(QStringLiteral("C_CloseOK")).AsBoolean());
    DBFile().CloseWithoutFinish();
    EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_CloseOK FROM T_Common")).toBool(), true);
}

// The program may be ended in the middle of a write (an import of many records): the write is undone, the
// log says so, and the file is still marked closed properly. A close outside a write says nothing.
TEST_F(KoDBFileBaseTest, ACloseInsideATransactionUndoesItAndMarksTheFileClosed)
{
    const struct {
        const char* Name;
        int Levels;
    } cases[] = {{"no write under way", 0}, {"a write under way", 1}, {"a nested write under way", 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const QString path = Path(QStringLiteral("%1.mor").arg(row.Levels));
        CreateClosed(path, QString());
        DBFile().Open(path, QString());
        TqrConnectionBase& connection = *DBFile().Connection();
        // Begun but never committed, so the close finds the given number of levels still open.
        for (int level = 0; level < row.Levels; ++level)
            connection.BeginTrans();
        // A change that can be recognised afterwards: it has to be kept with no transaction open
        // and to be gone with one or two.
        connection.ExecSQL(QStringLiteral("UPDATE T_Common SET C_FileFlag = 'written'"));
        QStringList warnings;
        {
            // Catches warnings for the length of this block only; the texts are copied out before
            // the catcher is destroyed.
            const WarningCatcher catcher;
            DBFile().Close(true);
            warnings = catcher.texts();
        }
        EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_CloseOK FROM T_Common")).toBool(), true);
        // Compares two truth values: the written text has to be there exactly when no transaction
        // was open.
        EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_FileFlag FROM T_Common")).toString()
                == QStringLiteral("written"),
            row.Levels == 0);
        // Two nested levels are undone as one change, so there is a single warning and not one for
        // each level.
        EXPECT_EQ(warnings,
            row.Levels == 0 ? QStringList()
                            : QStringList({QStringLiteral("A change under way was undone in ") + path}));
    }
}

TEST_F(KoDBFileBaseTest, AFailedOpenLeavesTheOpenFileOpen)
{
    const QString good = Path(QStringLiteral("good.mor"));
    CreateClosed(good, QString());
    DBFile().Open(good, QString());
    // A file with the wrong content and a file that does not exist are both refused with the
    // exception for an invalid format.
    writeFileBytes(Path(QStringLiteral("junk.mor")), QByteArray(8192, 'x'));
    EXPECT_THROW(DBFile().Open(Path(QStringLiteral("junk.mor")), QString()), EqrDBInvalidFileFormat);
    EXPECT_THROW(DBFile().Open(Path(QStringLiteral("missing.mor")), QString()), EqrDBInvalidFileFormat);
    EXPECT_TRUE(DBFile().IsOpen());
    EXPECT_EQ(DBFile().FileName(), good);
}

TEST_F(KoDBFileBaseTest, ANewFileIsNeverCreatedOverTheOpenFile)
{
    const QString path = Path(QStringLiteral("open.mor"));
    DBFile().New(path, QString());
    const QByteArray before = readFileBytes(path);
    // A link gives the open file a second name, so comparing the names alone would let New write
    // over a file in use.
    ASSERT_TRUE(QFile::link(path, Path(QStringLiteral("alias.mor"))));
    EXPECT_THROW(DBFile().New(path, QString()), EqrDBFileLocked);
    EXPECT_THROW(DBFile().New(Path(QStringLiteral("alias.mor")), QString()), EqrDBFileLocked);
    EXPECT_TRUE(DBFile().IsOpen());
    EXPECT_EQ(readFileBytes(path), before);
}

TEST_F(KoDBFileBaseTest, AFailedCreationLeavesNoFileAndTheOpenFileOpen)
{
    const QString open = Path(QStringLiteral("open.mor"));
    DBFile().New(open, QString());
    // Takes away a source that the creation of a file needs, so New fails on its way. The first
    // file had to be created before this.
    TKoDefaultRows::SetInfoTypeSource({});
    const QString path = Path(QStringLiteral("new.mor"));
    EXPECT_THROW(DBFile().New(path, QString()), EAssertionFailed);
    EXPECT_FALSE(QFileInfo::exists(path));
    // Hidden files are listed as well, so a half-made file under a temporary name would be found.
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("open.mor")});
    EXPECT_EQ(DBFile().FileName(), open);
}

TEST_F(KoDBFileBaseTest, AProtectedFileIsEncryptedAtACompleteCloseAndOpensAgain)
{
    QStringList backups;
    // Replaces the backup by a recorder of names, which shows when one is asked for without any
    // copy being made.
    TKoDBFileServices::SetAutoBackup([&backups](const QString& fileName) { backups.append(fileName); });
    const QString path = Path(QStringLiteral("secret.mor"));
    DBFile().New(path, QStringLiteral("pw"));
    // The complete close does two things that CloseWithoutFinish leaves out: it encrypts the file
    // and asks for the backup.
    DBFile().Close(true);
    EXPECT_FALSE(headIsPlain(path));
    EXPECT_EQ(backups, QStringList {path});
    EXPECT_TRUE(DBFile().HasPassword(path));
    EXPECT_FALSE(DBFile().IsInvalidFile(path));
    EXPECT_THROW(DBFile().Open(path, QStringLiteral("wrong")), EqrDBInvalidPassword);
    // The failed attempt must not leave the file decrypted on the disk.
    EXPECT_FALSE(headIsPlain(path));
    DBFile().Open(path, QStringLiteral("pw"));
    // While the file is open it lies decrypted on the disk, and after CloseWithoutFinish it stays
    // so. The number of backups is still 1 at the end for the same reason.
    EXPECT_TRUE(headIsPlain(path));
    DBFile().CloseWithoutFinish();
    EXPECT_TRUE(headIsPlain(path));
    EXPECT_EQ(backups.size(), 1);
}

TEST_F(KoDBFileBaseTest, AProtectedFileIsEncryptedAgainWhenItsOpenFails)
{
    const QString path = Path(QStringLiteral("secret.mor"));
    DBFile().New(path, QStringLiteral("pw"));
    DBFile().Close(true);
    // Decrypted on the way in, then refused by the header check.
    TKoDBFileEncryptionFacade::DecryptFile(path, QStringLiteral("pw"));
    // The statement can run only while the file is decrypted, so it stands between DecryptFile and
    // EncryptFile.
    Exec(path, QStringLiteral("pw"), {QStringLiteral("UPDATE T_Common SET C_CloseOK = False")});
    TKoDBFileEncryptionFacade::EncryptFile(path, QStringLiteral("pw"));
    EXPECT_THROW(DBFile().Open(path, QStringLiteral("pw")), EKoDBFileNotCloseOK);
    // The password was right and the file was decrypted for the header check, so the failure path
    // has to encrypt it again.
    EXPECT_FALSE(headIsPlain(path));
    EXPECT_FALSE(DBFile().IsOpen());
}

// The start-up open prepared on a worker thread ends as the open on the user-interface thread would: the same
// file open, or the same failure, the file open before still open; a preparation not taken leaves the file
// free.
TEST_F(KoDBFileBaseTest, APreparedOpenEndsAsTheOpenWould)
{
    const QString before = Path(QStringLiteral("before.mor"));
    CreateClosed(before, QString());
    // Each row makes a file at the given path and names the kind of failure, or none. The two rows
    // with a password differ on the disk: a complete close has encrypted the head of one of them.
    const struct {
        const char* Name;
        std::function<void(const QString&)> make;
        const char* failure; // nullptr: it opens
    } cases[] = {
        {"a file without a password", [this](const QString& path) { CreateClosed(path, QString()); },
            nullptr},
        {"an earlier revision", [this](const QString& path) { CreateClosed(path, QString(), 6); }, nullptr},
        {"a file not closed properly",
            [this](const QString& path) {
                CreateClosed(path, QString());
                Exec(path, QString(), {QStringLiteral("UPDATE T_Common SET C_CloseOK = False")});
            },
            "not closed"},
        {"a file with a password", [this](const QString& path) { CreateClosed(path, QStringLiteral("pw")); },
            "password"},
        {"a file whose head is encrypted",
            [](const QString& path) {
                DBFile().New(path, QStringLiteral("pw"));
                DBFile().Close(true);
            },
            "password"},
        {"no data file", [](const QString& path) { writeFileBytes(path, QByteArray(8192, 'x')); }, "format"},
    };
    // Numbers the files 1.mor, 2.mor and so on, so that no row meets a file left by an earlier
    // one.
    int made = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const QString path = Path(QStringLiteral("%1.mor").arg(++made));
        row.make(path);
        // Opened for each row, so that a failure has a file to fall back on.
        DBFile().Open(before, QString());
        // The callback does nothing and the test does not wait for it: taking the prepared open
        // has to work whether or not the worker has finished.
        TKoPreparedOpen prepared(path, [] {});
        QString failure;
        try {
            DBFile().Open(prepared);
        } catch (const EKoDBFileNotCloseOK&) {
            failure = QStringLiteral("not closed");
        } catch (const EqrDBInvalidPassword&) {
            failure = QStringLiteral("password");
        } catch (const EqrDBInvalidFileFormat&) {
            failure = QStringLiteral("format");
        }
        // For the rows that open, fromLatin1(nullptr) gives a null string, which compares equal to
        // the empty failure.
        EXPECT_EQ(failure, QString::fromLatin1(row.failure));
        EXPECT_EQ(DBFile().FileName(), row.failure ? before : path);
        if (!row.failure) {
            EXPECT_TRUE(DBFile().IsOpen());
            // Closed before the revision is read by path. The row created at revision 6 shows here
            // that a prepared open upgrades the file too.
            DBFile().CloseWithoutFinish();
            EXPECT_EQ(Value(path, QString(), QStringLiteral("SELECT C_RevisionVer FROM T_Common")).toInt(),
                TKoDBFileSchema::Current.Revision);
        }
        // After a failure this closes before.mor, so that the next row can start again; after a
        // success the file is closed already.
        DBFile().CloseWithoutFinish();
    }

    // Dropped untaken, with its connection made.
    const QString dropped = Path(QStringLiteral("dropped.mor"));
    CreateClosed(dropped, QString());
    {
        // Declared before prepared, as the callback refers to it: locals are destroyed in reverse
        // order, so the flag outlives the preparation.
        bool ready = false;
        TKoPreparedOpen prepared(dropped, [&ready] { ready = true; });
        // Events are processed at each check, so a callback queued to this thread gets its turn.
        // Waiting for it makes sure that the preparation is dropped with its connection made.
        ASSERT_TRUE(Eventually([&ready] {
            QCoreApplication::processEvents();
            return ready;
        }));
    }
    // Its connection, gone, no longer locks the file.
    EXPECT_NO_THROW(DBFile().Open(dropped, QString()));
}

TEST_F(KoDBFileBaseTest, LargeFilesAreBackedUpUnderAStatusText)
{
    TRecordingStatus status;
    TKoDBFileServices::SetStatusShowerProvider([&status] { return &status; });
    QStringList order;
    // Copies the status log at the moment of the backup, which shows what was on display while it
    // ran.
    TKoDBFileServices::SetAutoBackup([&order, &status](const QString&) { order = status.log; });
    const QString path = Path(QStringLiteral("big.mor"));
    DBFile().New(path, QString());
    DBFile().Close(true);
    // The file just created is small, and its backup shows no status text at all.
    EXPECT_TRUE(status.log.isEmpty());

    DBFile().Open(path, QString());
    DBFile().Connection()->ExecSQL(QStringLiteral(
        "INSERT INTO T_Note (C_ID, C_CreationTime, C_LastModificationTime, C_Priority) VALUES (1, 1, 1, 1)"));
    const IDataSetSourcePtr note
        = DBFile().Connection()->OpenQuery(QStringLiteral("SELECT * FROM T_Note"), TQueryKind::Editable);
    note->Edit();
    // The content goes in through the field as bytes: 21,000,000 of them put the file above the 20
    // * 1,048,576 = 20,971,520 asserted below.
    note->FieldByName(QStringLiteral("C_Content")).SetAsBytes(QByteArray(21000000, 'x'));
    note->Post();
    DBFile().Close(true);
    ASSERT_GE(QFileInfo(path).size(), 20971520);
    const QString prompt = TKoRSStore::GetInstance()->GetAutoBackingUpFilePrompt();
    // During the backup only the showing is logged. The hide appears in the full log, so it came
    // after the copy.
    EXPECT_EQ(order, QStringList {QStringLiteral("show ") + prompt});
    EXPECT_EQ(status.log, QStringList({QStringLiteral("show ") + prompt, QStringLiteral("hide")}));
}

TEST_F(KoDBFileBaseTest, AttachmentFolderLiesBesideTheFileUnderItsWholeName)
{
    // Without a file name there is no folder, even when the call asks for it to be created.
    EXPECT_EQ(TKoDBFileBase::AttachmentFolderOf(QString(), true), QString());
    const QString path = Path(QStringLiteral("data.mor"));
    EXPECT_EQ(TKoDBFileBase::AttachmentFolderOf(path, false), path + QStringLiteral(".attach/"));
    // With false the call only works out the path; the folder must not appear on the disk until it
    // is asked for with true.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".attach")));
    DBFile().New(path, QString());
    EXPECT_FALSE(DBFile().AttachmentFolderExists());
    EXPECT_EQ(DBFile().GetAttachmentFolder(true), path + QStringLiteral(".attach/"));
    EXPECT_TRUE(DBFile().AttachmentFolderExists());
}

TEST_F(KoDBFileBaseTest, ClassValuesOfTheCurrentFormat)
{
    EXPECT_EQ(DBFile().GetDefaultExtNoDot(), QStringLiteral("mor"));
    EXPECT_EQ(TKoDBFileBase::GetBackupFileExt(), QStringLiteral(".morbak"));
    EXPECT_EQ(TKoDBFileBase::GetBackupFileExtNoDot(), QStringLiteral("morbak"));
    // The limit is the same for the current class and for the first-format one.
    EXPECT_EQ(DBFile().GetMaxPasswordLength(), 16);
    EXPECT_EQ(TKoAccessDBFile().GetMaxPasswordLength(), 16);
    EXPECT_EQ(DBFile().GetFileTypeGUID(), QStringLiteral("{D85CE90D-9877-452E-B617-37E49A7371E3}"));
    // The database password is a 10-character text, also for the empty password.
    EXPECT_EQ(DBFile().GetDBPassword(QString()).size(), 10);
    // The empty password gives a derived text of its own, which differs from that of a one-letter
    // password.
    EXPECT_NE(DBFile().GetDBPassword(QString()), DBFile().GetDBPassword(QStringLiteral("a")));
}

} // namespace morvallin::test
