/*
 * Runs the file commands of the manager (new, open, save as, copy, backup, restore, change of
 * password, start-up) on real files in a temporary folder. Scripted dialogs supply the user's
 * answers and record what was asked and shown, while a recording client stands in for the main
 * window and logs the order in which it was called. The open file itself is the shared DBFile(),
 * so tests look at it directly after a command and close it themselves between rounds. Failures
 * are arranged with locks, missing folders, file size limits and killed child processes, and then
 * the tests check which file is left open, under which password and with which data.
 */
#include "KoDBFileMgr.h"

#include "Clock.h"
#include "DBFileFixture.h"
#include "KoAccessDBFile.h"
#include "KoAutoBackup.h"
#include "KoDBFileEncryptionFacade.h"
#include "KoDBFileServices.h"
#include "KoMultiLang.h"
#include "KoSerializedPasswordsManager.h"
#include "MRUFileList.h"
#include "Options.h"
#include "ScriptedDBFileDialogs.h"
#include "qrFileUtils.h"
#include "qrFormat.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using morvallin::test::FileSizeLimit;
using morvallin::test::readFileBytes;
using morvallin::test::runKilledAtFileSize;
using morvallin::test::TScriptedDialogs;
using morvallin::test::writeFileBytes;

// The main window as the manager sees it, keeping a log of what it was told.
class TRecordingClient : public IKoDBFileMgrClient
{
public:
    // The list belongs to the client, not to the manager, so a test can read or clear it whether
    // or not a manager exists.
    TMRUFileList& GetRecentFiles() override { return recent; }
    bool CanChangeFile() override
    {
        // Logged before the answer is given, so a refused command also leaves its trace.
        log.append(QStringLiteral("can change"));
        return allowChange;
    }
    void BeforeFileClose() override
    {
        log.append(QStringLiteral("before close"));
        // Empty in most tests, and calling an empty std::function would throw.
        if (onBeforeClose)
            onBeforeClose();
    }
    void AfterFileOpen() override { log.append(QStringLiteral("after open")); }
    QObject* GetOwnerComponent() override { return nullptr; }

    TMRUFileList recent {5, QStringLiteral("File")};
    QStringList log;
    bool allowChange = true;
    // Run when a command is about to close the open file: the moment a failure can be arranged for
    // what the command writes next.
    std::function<void()> onBeforeClose;
};

// The store of secrets when it cannot be written: every re-encryption fails.
class TFailingKeeper : public IKoPasswordStoreKeeper
{
public:
    // Throws in the middle of a password change, so a test can see whether the manager takes back
    // what it has already done.
    void Reencrypt(TqrConnectionBase&, const QString&, const QString&) override
    {
        throw Exception(QStringLiteral("The disk is full."));
    }
    void MoveRecordSecretsToStore(TqrConnectionBase&, const QString&) override { }
    void PasswordChanged(const QString&) override { }
};

// Sets up a manager with its own settings file, a folder for automatic backups and a fixed clock.
// MakeFile and ExecOnClosed prepare closed files; SetCategory and Category write and read one row
// by which a test tells whose data is in the open file.
class KoDBFileMgrTest : public morvallin::test::DBFileTest
{
protected:
    void SetUp() override
    {
        DBFileTest::SetUp();
        Clock::Install(&clock_);
        options_
            = std::make_unique<TOptions>(Path(QStringLiteral("settings.ini")), TOptions::TStorage::Direct);
        options_->SetAutoBackupPath(Path(QStringLiteral("auto")));
        // The manager is made last because it works with the client, the dialogs and the options.
        // It saves the recent files into the options when it goes, so all three must outlive it.
        manager_ = std::make_unique<TKoDBFileMgr>(client_, dialogs_, *options_);
    }
    void TearDown() override
    {
        // The shared instances go first, while the manager, its options and the clock are still
        // there. The clock is taken out before clock_ is destroyed with the fixture.
        TKoDBFileBase::FreeInstance();
        TKoSerializedPasswordsManager::FreeInstance();
        manager_.reset();
        Clock::Install(nullptr);
        DBFileTest::TearDown();
    }

    // A closed data file with one category named name, protected by password when it is not empty.
    void MakeFile(const QString& path, const QString& password, const QString& name)
    {
        // The file is created without a password and filled, then closed, because ChangePassword
        // takes a path and works on a closed file. The last open and complete close leave it as a
        // user would: a protected file is encrypted on disk, which tests that compare its bytes
        // rely on.
        DBFile().New(path, QString());
        SetCategory(name);
        DBFile().Close(false);
        if (!password.isEmpty())
            DBFile().ChangePassword(path, QString(), password);
        DBFile().Open(path, password);
        DBFile().Close(true);
    }
    static void SetCategory(const QString& name)
    {
        TqrConnectionBase& connection = *DBFile().Connection();
        // Empties the table first, so the row with number 100 is the only category and calling
        // this again does not collide with it.
        connection.ExecSQL(QStringLiteral("DELETE FROM T_Category"));
        connection.ExecSQL(
            QStringLiteral("INSERT INTO T_Category (C_ID, C_InfoTypeID, C_Name) VALUES (100, 1, '%1')")
                .arg(name));
    }
    static QString Category()
    {
        const IDataSetSourcePtr source = DBFile().Connection()->OpenQuery(
            QStringLiteral("SELECT C_Name FROM T_Category WHERE C_ID = 100"), TQueryKind::ReadOnly);
        return source->GetDataSet().FieldByName(QStringLiteral("C_Name"))->AsString();
    }
    QString Message(const QString& format, const QVariantList& args) const { return Format(format, args); }
    // Runs statements on a closed file, decrypted for them and encrypted again when it is protected.
    void ExecOnClosed(const QString& path, const QString& password, const QStringList& statements)
    {
        if (!password.isEmpty()) {
            // An ASSERT leaves only this helper, not the test that called it. The statements are
            // then not run, and the test goes on with a failure recorded.
            ASSERT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(path, password));
        }
        // The password is still needed after the decryption, because the database inside has its
        // own protection beside the encryption of the file.
        Exec(path, password, statements);
        if (!password.isEmpty())
            TKoDBFileEncryptionFacade::EncryptFile(path, password);
    }
    // Looking is not always without effect: opening the object repairs a file that was left
    // half-decrypted.
    static bool IsEncrypted(const QString& path) { return TToBeOpenedKoDBFile(path).IsEncrypted(); }
    // A secret as the open file holds it, read afresh under password.
    static QString StoredSecret(int recordID, const QString& password)
    {
        const QString column = PasswordStoreColumn(TKoPasswordStoreKind::Passwords);
        // Builds a new store from the column instead of asking the shared manager, whose loaded
        // copy could hide a column sealed under another password. Reading with the wrong password
        // throws EKoPasswordStoreUnreadable.
        TKoSerializedPasswords stored(DBFile().Connection(), column, password);
        stored.Load(*DBFile().Connection(), column);
        return stored.GetPassword(recordID);
    }
    static TKoRSStore& Texts() { return *TKoRSStore::GetInstance(); }

    // Automatic backups carry the day in their names, so a fixed clock makes those names
    // predictable.
    SettableClock clock_ {QDateTime(QDate(2024, 3, 15), QTime(9, 0))};
    TRecordingClient client_;
    TScriptedDialogs dialogs_;
    std::unique_ptr<TOptions> options_;
    std::unique_ptr<TKoDBFileMgr> manager_;
};

TEST_F(KoDBFileMgrTest, NewCreatesAnUnprotectedFileAndRefusesTheOpenFilesPath)
{
    const QString path = Path(QStringLiteral("first.mor"));
    // An empty name makes New ask for one, and the dialog takes it from this queue.
    dialogs_.fileNames.push_back(path);
    ASSERT_TRUE(manager_->New(QString()));
    EXPECT_EQ(dialogs_.fileRequests.at(0).Title, Texts().GetDialogTitleForNewFile());
    EXPECT_EQ(DBFile().FileName(), path);
    EXPECT_TRUE(DBFile().Password().isEmpty());
    EXPECT_EQ(client_.recent.GetItems(), QStringList {path});
    // No "before close" here, because no file was open that had to be closed.
    EXPECT_EQ(client_.log, (QStringList {QStringLiteral("can change"), QStringLiteral("after open")}));

    SetCategory(QStringLiteral("Kept"));
    // Creating a file over the open one would destroy its data, so the command must fail before it
    // closes or writes anything. The category set just before shows that the same data is still
    // there.
    EXPECT_FALSE(manager_->New(path));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(dialogs_.shown[0].startsWith(QStringLiteral("File '%1' cannot be created.").arg(path)));
    EXPECT_EQ(DBFile().FileName(), path);
    EXPECT_EQ(Category(), QStringLiteral("Kept"));

    // The recent files go back into the settings with the manager.
    manager_.reset();
    TMRUFileList saved(5, QStringLiteral("File"));
    options_->LoadRecentFiles(saved);
    EXPECT_EQ(saved.GetItems(), QStringList {path});
}

TEST_F(KoDBFileMgrTest, ARefusedCloseQueryStopsEveryCommandBeforeAnything)
{
    const QString path = Path(QStringLiteral("kept.mor"));
    MakeFile(path, QString(), QStringLiteral("A"));
    ASSERT_TRUE(manager_->OpenFile(path));
    // From here on the client refuses, and each command has to stop at that first question: no
    // dialog, no new file, and the open file stays open.
    client_.allowChange = false;
    EXPECT_FALSE(manager_->New(Path(QStringLiteral("other.mor"))));
    EXPECT_FALSE(manager_->OpenFile(Path(QStringLiteral("other.mor"))));
    EXPECT_FALSE(manager_->SaveAs());
    EXPECT_FALSE(manager_->SaveCopyAs());
    EXPECT_FALSE(manager_->ChangePassword());
    EXPECT_EQ(DBFile().FileName(), path);
    EXPECT_TRUE(dialogs_.fileRequests.empty());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("other.mor"))));
}

TEST_F(KoDBFileMgrTest, OpeningTheOpenFileDoesNothing)
{
    const QString path = Path(QStringLiteral("same.mor"));
    MakeFile(path, QString(), QStringLiteral("A"));
    ASSERT_TRUE(manager_->OpenFile(path));
    client_.log.clear();
    // The same file spelled with "/./" in its path. Comparing the bare texts would miss that, then
    // close the file and open it again.
    EXPECT_FALSE(manager_->OpenFile(dir_.path() + QStringLiteral("/./same.mor")));
    // The client is asked before the paths are compared, but is not told of a close or an open.
    EXPECT_EQ(client_.log, QStringList {QStringLiteral("can change")});
    EXPECT_TRUE(DBFile().IsOpen());
}

TEST_F(KoDBFileMgrTest, AProtectedFileOpensWithItsPasswordAndStaysEncryptedWhenTheOpenIsCancelled)
{
    const QString path = Path(QStringLiteral("secret.mor"));
    MakeFile(path, QStringLiteral("Pw1"), QStringLiteral("Hidden"));
    const QByteArray encrypted = readFileBytes(path);

    // First a wrong password, then a cancelled dialog. One message is shown for the wrong password
    // and none for the cancel.
    dialogs_.passwords = {QStringLiteral("wrong"), std::nullopt};
    EXPECT_FALSE(manager_->OpenFile(path));
    EXPECT_EQ(dialogs_.shown, QStringList {Texts().GetInvalidPassword()});
    EXPECT_EQ(readFileBytes(path), encrypted);
    EXPECT_FALSE(DBFile().IsOpen());

    dialogs_.passwords = {QStringLiteral("Pw1")};
    ASSERT_TRUE(manager_->OpenFile(path));
    EXPECT_EQ(DBFile().Password(), QStringLiteral("Pw1"));
    EXPECT_EQ(Category(), QStringLiteral("Hidden"));
}

TEST_F(KoDBFileMgrTest, AProtectedFileWhoseOpenFailsAfterItsDecryptionIsEncryptedAgain)
{
    const QString path = Path(QStringLiteral("secret.mor"));
    MakeFile(path, QStringLiteral("Pw1"), QStringLiteral("Hidden"));
    // Its encryption takes a password the database inside refuses.
    ASSERT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(path, QStringLiteral("Pw1")));
    // The two layers now have different passwords: "Other" opens the encryption, but the database
    // inside still wants "Pw1". The open thus fails only after the file has been decrypted on
    // disk, the moment at which it could be left unprotected.
    TKoDBFileEncryptionFacade::EncryptFile(path, QStringLiteral("Other"));

    dialogs_.passwords = {QStringLiteral("Other"), std::nullopt};
    EXPECT_FALSE(manager_->OpenFile(path));
    EXPECT_FALSE(DBFile().IsOpen());
    EXPECT_TRUE(IsEncrypted(path));
    // Encrypted again under the password it had, or the user could no longer open it.
    EXPECT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(path, QStringLiteral("Other")));
}

TEST_F(KoDBFileMgrTest, AFileThatWasNotClosedProperlyIsRepairedAndOpens)
{
    for (const QString& password : {QString(), QStringLiteral("Pw")}) {
        SCOPED_TRACE(password.toStdString());
        const QString path
            = Path(password.isEmpty() ? QStringLiteral("plain.mor") : QStringLiteral("locked.mor"));
        MakeFile(path, password, QStringLiteral("Kept"));
        // A data file notes in this field whether it was closed properly. Clearing it imitates a
        // program that stopped while the file was open.
        ExecOnClosed(path, password, {QStringLiteral("UPDATE T_Common SET C_CloseOK = False")});
        if (!password.isEmpty())
            dialogs_.passwords = {password};
        ASSERT_TRUE(manager_->OpenFile(path));
        EXPECT_TRUE(dialogs_.shown.isEmpty());
        EXPECT_EQ(DBFile().Password(), password);
        EXPECT_EQ(Category(), QStringLiteral("Kept"));
        // Repair must not cost the file its protection: after the next complete close it is
        // encrypted again exactly when it had a password.
        DBFile().Close(true);
        EXPECT_EQ(IsEncrypted(path), !password.isEmpty());
        EXPECT_NO_THROW(DBFile().TestOpen(path, password));
    }
}

TEST_F(KoDBFileMgrTest, AFileHeldByAnotherConnectionIsReportedAndNeverMoved)
{
    const QString path = Path(QStringLiteral("held.mor"));
    MakeFile(path, QString(), QStringLiteral("A"));
    // With a first-format file of the same name beside it, a broken file is renamed to ".invalid"
    // and the old one converted, as the last test shows. A file that is merely held must not be
    // taken for broken, or the user's current data would be moved away.
    writeFileBytes(Path(QStringLiteral("held.kof")), QByteArray("first format"));
    // A second object with its own connection, since DBFile() is the one the manager itself uses.
    std::unique_ptr<TKoDBFileBase> holder = TKoDBFileBase::CreateOfRegisteredClass();
    holder->Open(path, QString());
    EXPECT_FALSE(manager_->OpenFile(path));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(dialogs_.shown[0].startsWith(QStringLiteral("File '%1' cannot be opened.").arg(path)));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".invalid")));
    holder->Close(false);
}

TEST_F(KoDBFileMgrTest, AFileOfAnotherFormatIsNamedAsSuch)
{
    // The Jet head is given with its length of 20 because it contains zero bytes, at which a plain
    // C string would end. Both cases use the same path, and the bytes are compared afterwards to
    // show that a refused file is not written to.
    const struct {
        QByteArray head;
        QString expected;
    } cases[] = {
        {QByteArray("not a data file at all").repeated(100),
            QStringLiteral("'%1' is not a valid MorvallinPIM file.")},
        {QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2048, 'Z'),
            QStringLiteral(
                "The file '%1' is a Jet database of the Windows edition, which cannot be opened here.")},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("other.mor"));
        writeFileBytes(path, c.head);
        dialogs_.shown.clear();
        EXPECT_FALSE(manager_->OpenFile(path));
        EXPECT_EQ(dialogs_.shown, QStringList {c.expected.arg(path)});
        EXPECT_EQ(readFileBytes(path), c.head);
    }
}

TEST_F(KoDBFileMgrTest, ADamagedFileIsReportedAndLeftAsItIs)
{
    const QString path = Path(QStringLiteral("damaged.mor"));
    MakeFile(path, QString(), QStringLiteral("A"));
    QByteArray damaged = readFileBytes(path);
    // The same three header bytes as in the encryption tests. The file keeps its SQLite header
    // text but has no recognisable head, so it must be neither repaired nor marked as encrypted.
    damaged.replace(21, 3, QByteArray(3, '\x7f'));
    writeFileBytes(path, damaged);
    EXPECT_FALSE(manager_->OpenFile(path));
    EXPECT_EQ(
        dialogs_.shown, QStringList {QStringLiteral("'%1' is not a valid MorvallinPIM file.").arg(path)});
    EXPECT_EQ(readFileBytes(path), damaged);
}

TEST_F(KoDBFileMgrTest, AFileThatCannotBeReadIsReportedAsSuch)
{
    // Taking the permissions away does not stop the superuser, so the open would succeed and the
    // test would fail for no reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    const QString path = Path(QStringLiteral("hidden.mor"));
    MakeFile(path, QString(), QStringLiteral("A"));
    QFile::setPermissions(path, {});
    EXPECT_FALSE(manager_->OpenFile(path));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(dialogs_.shown[0].endsWith(QStringLiteral("You have no permission to read the file.")));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(KoDBFileMgrTest, AFileOpenedThroughALinkIsChangedWhereItLies)
{
    const QString path = Path(QStringLiteral("real.mor"));
    const QString link = Path(QStringLiteral("link.mor"));
    MakeFile(path, QString(), QStringLiteral("A"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(manager_->OpenFile(link));
    dialogs_.newPasswords.push_back(QStringLiteral("First"));
    ASSERT_TRUE(manager_->ChangePassword());
    DBFile().Close(true);
    // A change that wrote a new file and renamed it over the opened path would replace the link by
    // a plain file and leave the real one with its old password. Both are checked: the link is
    // still a link, and the file behind it has the new password.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(DBFile().HasPassword(path));
    EXPECT_NO_THROW(DBFile().TestOpen(path, QStringLiteral("First")));
}

TEST_F(KoDBFileMgrTest, SaveAsCarriesDataAndAttachmentsToTheNewName)
{
    const QString path = Path(QStringLiteral("old.mor"));
    const QString target = Path(QStringLiteral("new.mor"));
    MakeFile(path, QStringLiteral("Pw"), QStringLiteral("Moved"));
    dialogs_.passwords = {QStringLiteral("Pw")};
    ASSERT_TRUE(manager_->OpenFile(path));
    // The folder name comes back with its closing separator, so a file name can be appended
    // directly.
    writeFileBytes(DBFile().GetAttachmentFolder(true) + QStringLiteral("note.txt"), "attached");

    dialogs_.fileNames.push_back(target);
    client_.log.clear();
    ASSERT_TRUE(manager_->SaveAs());
    // The order is part of the contract with the main window: it is asked first, told before the
    // old file closes, and told again once the new one is open.
    EXPECT_EQ(client_.log,
        (QStringList {
            QStringLiteral("can change"), QStringLiteral("before close"), QStringLiteral("after open")}));
    EXPECT_EQ(DBFile().FileName(), target);
    EXPECT_EQ(DBFile().Password(), QStringLiteral("Pw"));
    EXPECT_EQ(Category(), QStringLiteral("Moved"));
    EXPECT_EQ(readFileBytes(TKoDBFileBase::AttachmentFolderOf(target, false) + QStringLiteral("note.txt")),
        QByteArray("attached"));
    EXPECT_EQ(client_.recent.GetItems().first(), target);
}

TEST_F(KoDBFileMgrTest, ASaveAsThatCannotCopyReopensTheFileAsItWas)
{
    const QString path = Path(QStringLiteral("old.mor"));
    // The folder "missing" does not exist, so the copy fails after the open file has already been
    // closed for it.
    const QString target = Path(QStringLiteral("missing/new.mor"));
    MakeFile(path, QStringLiteral("Pw"), QStringLiteral("Kept"));
    dialogs_.passwords = {QStringLiteral("Pw")};
    ASSERT_TRUE(manager_->OpenFile(path));
    const QStringList recent = client_.recent.GetItems();

    dialogs_.fileNames.push_back(target);
    // True does not mean that the copy was made. The failure is told by the message, and the
    // command ends with the old file open again under its old password.
    EXPECT_TRUE(manager_->SaveAs());
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(
        dialogs_.shown[0].startsWith(QStringLiteral("Cannot copy file '%1' to '%2'.").arg(path, target)));
    ASSERT_TRUE(DBFile().IsOpen());
    EXPECT_EQ(DBFile().FileName(), path);
    EXPECT_EQ(DBFile().Password(), QStringLiteral("Pw"));
    EXPECT_EQ(Category(), QStringLiteral("Kept"));
    // A target that was never written must not get into the list, where later starts would try to
    // open it.
    EXPECT_EQ(client_.recent.GetItems(), recent);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(KoDBFileMgrTest, ACopyOfAProtectedFileIsProtected)
{
    const QString path = Path(QStringLiteral("main.mor"));
    const QString copy = Path(QStringLiteral("copy.mor"));
    MakeFile(path, QStringLiteral("Pw"), QStringLiteral("Original"));
    dialogs_.passwords = {QStringLiteral("Pw")};
    ASSERT_TRUE(manager_->OpenFile(path));
    dialogs_.fileNames.push_back(copy);
    ASSERT_TRUE(manager_->SaveCopyAs());
    EXPECT_EQ(DBFile().FileName(), path);
    EXPECT_EQ(DBFile().Password(), QStringLiteral("Pw"));
    EXPECT_EQ(Category(), QStringLiteral("Original"));
    EXPECT_TRUE(IsEncrypted(copy));
    EXPECT_FALSE(TKoDBFileEncryptionFacade::DecryptFile(copy, QStringLiteral("wrong")));
    // The encryption is only the outer layer. Once it is removed, the copy must still have the
    // password of the database inside.
    ASSERT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(copy, QStringLiteral("Pw")));
    EXPECT_TRUE(DBFile().HasPassword(copy));
}

TEST_F(KoDBFileMgrTest, ACopyStaysClosedAndTheOpenFileStaysOpen)
{
    const QString path = Path(QStringLiteral("main.mor"));
    const QString copy = Path(QStringLiteral("copy.mor"));
    MakeFile(path, QString(), QStringLiteral("Original"));
    ASSERT_TRUE(manager_->OpenFile(path));
    dialogs_.fileNames.push_back(copy);
    ASSERT_TRUE(manager_->SaveCopyAs());
    EXPECT_EQ(dialogs_.fileRequests.back().Filter, QStringLiteral("MorvallinPIM Files (*.mor)|*.mor"));
    EXPECT_EQ(DBFile().FileName(), path);
    // Changed only after the copy was made. The copy still says "Original", so it is a separate
    // file and not another name for the open one.
    SetCategory(QStringLiteral("Changed"));
    DBFile().Close(false);
    DBFile().Open(copy, QString());
    EXPECT_EQ(Category(), QStringLiteral("Original"));
}

TEST_F(KoDBFileMgrTest, BackupAndRestoreGiveTheDataBackUnderTheOpenFilesPassword)
{
    const QString backupOfOther = Path(QStringLiteral("other.morbak"));
    const QString other = Path(QStringLiteral("other.mor"));
    MakeFile(other, QStringLiteral("BackupPw"), QStringLiteral("From backup"));
    dialogs_.passwords = {QStringLiteral("BackupPw")};
    ASSERT_TRUE(manager_->OpenFile(other));
    writeFileBytes(DBFile().GetAttachmentFolder(true) + QStringLiteral("kept.txt"), "attached");
    ASSERT_TRUE(manager_->BackupTo(backupOfOther));
    EXPECT_EQ(DBFile().FileName(), other);
    // A backup that cannot be written answers false (its window says so) and the file stays open.
    EXPECT_FALSE(manager_->BackupTo(Path(QStringLiteral("missing/other.morbak"))));
    EXPECT_TRUE(DBFile().IsOpen());
    EXPECT_TRUE(dialogs_.shown.isEmpty());

    const QString path = Path(QStringLiteral("live.mor"));
    MakeFile(path, QStringLiteral("LivePw"), QStringLiteral("Live"));
    dialogs_.passwords = {QStringLiteral("LivePw")};
    ASSERT_TRUE(manager_->OpenFile(path));
    // A cancelled password dialog ends the restore before the open file is touched, and has its
    // own result so that the caller can tell it from a failure.
    dialogs_.passwords = {std::nullopt};
    EXPECT_EQ(manager_->Restore(backupOfOther), TKoDBFileMgr::TRestoreResult::PasswordNotGiven);
    EXPECT_EQ(Category(), QStringLiteral("Live"));
    // The decrypted copy lay beside the file under a name the file's next open clears.
    ASSERT_FALSE(dialogs_.passwordFiles.isEmpty());
    EXPECT_TRUE(
        QFileInfo(dialogs_.passwordFiles.last()).fileName().startsWith(QStringLiteral(".live.mor.new-")))
        << dialogs_.passwordFiles.last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dialogs_.passwordFiles.last()));
    dialogs_.asked.clear();
    dialogs_.passwords = {QStringLiteral("BackupPw")};
    EXPECT_EQ(manager_->Restore(backupOfOther), TKoDBFileMgr::TRestoreResult::Restored);
    // The dialog names the backup the user chose, not the temporary copy that is really being
    // decrypted.
    EXPECT_EQ(dialogs_.asked, QStringList {QStringLiteral("password for other.morbak")});
    // The backup was decrypted in a copy beside the open file, not in the shared temporary folder.
    EXPECT_EQ(QFileInfo(dialogs_.passwordFiles.last()).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_EQ(DBFile().FileName(), path);
    // The data comes from the backup but the password stays that of the open file, so the user
    // need not remember the one the backup was made with.
    EXPECT_EQ(DBFile().Password(), QStringLiteral("LivePw"));
    EXPECT_EQ(Category(), QStringLiteral("From backup"));
    EXPECT_EQ(readFileBytes(DBFile().GetAttachmentFolder(false) + QStringLiteral("kept.txt")),
        QByteArray("attached"));
    DBFile().Close(true);
    EXPECT_NO_THROW(DBFile().TestOpen(path, QStringLiteral("LivePw")));
}

TEST_F(KoDBFileMgrTest, ARestoreKilledAtAnyWriteLeavesOneWholeFileAndNoCopy)
{
    const QString backup = Path(QStringLiteral("b.morbak"));
    MakeFile(backup, QStringLiteral("BackupPw"), QStringLiteral("Backup"));
    const QString path = Path(QStringLiteral("live.mor"));
    // Some room above the size of the backup, so that the last rounds let the restore finish.
    // Steps of a sixteenth give 17 rounds, from a limit of 0 up to about the largest.
    const qint64 largest = QFileInfo(backup).size() + 65536;
    int killed = 0;
    int restored = 0;
    // A child process restores and is killed when any file it writes grows past the limit.
    for (qint64 limit = 0; limit <= largest; limit += largest / 16) {
        SCOPED_TRACE(limit);
        // Each round starts again from a file with the live data, whatever the round before has
        // left.
        QFile::remove(path);
        MakeFile(path, QStringLiteral("LivePw"), QStringLiteral("Live"));
        // The data file is closed at this point, so parent and child share no SQLite connection;
        // one must not be carried across a fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The exit code tells how far the child came: 3 the file did not open, 0 restored, 4
            // another result, 5 an exception. The child leaves through _exit, so it neither
            // returns into the test runner nor destroys the fixture it shares with the parent.
            int code = 3;
            try {
                dialogs_.passwords = {QStringLiteral("LivePw"), QStringLiteral("BackupPw")};
                if (manager_->OpenFile(path)) {
                    // With the default action the signal ends the process at the write that passes
                    // the limit. If it were ignored, the write would only fail and the ordinary
                    // error handling would run, which is not what is tested here. The limit is set
                    // after the open, so only the restore runs into it.
                    std::signal(SIGXFSZ, SIG_DFL);
                    rlimit fileSize {};
                    ::getrlimit(RLIMIT_FSIZE, &fileSize);
                    fileSize.rlim_cur = rlim_t(limit);
                    ::setrlimit(RLIMIT_FSIZE, &fileSize);
                    code = manager_->Restore(backup) == TKoDBFileMgr::TRestoreResult::Restored ? 0 : 4;
                }
            } catch (...) {
                code = 5;
            }
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        killed += WIFSIGNALED(status) ? 1 : 0;
        dialogs_.passwords = {QStringLiteral("LivePw")};
        // The parent opens the file as the user would at the next start. It must hold one of the
        // two whole contents, and this open also clears the copies a killed restore left beside
        // it.
        ASSERT_TRUE(manager_->OpenFile(path));
        const QString category = Category();
        EXPECT_TRUE(category == QStringLiteral("Live") || category == QStringLiteral("Backup"))
            << category.toStdString();
        restored += category == QStringLiteral("Backup") ? 1 : 0;
        DBFile().Close(true);
        // The names begin with a dot, so without QDir::Hidden the list would be empty whether or
        // not a copy is there.
        EXPECT_EQ(
            QDir(dir_.path()).entryList({QStringLiteral(".live.mor.new-*")}, QDir::Files | QDir::Hidden),
            QStringList());
    }
    // Shows that the limits reached both outcomes. Without these two checks the loop would also
    // pass if no child was ever killed, or none ever finished.
    EXPECT_GT(killed, 0);
    EXPECT_GT(restored, 0);
}

// File > Backup stopped half-way, by a kill or a crash, leaves nothing in the backup folder: no part of
// the copy, hidden or not.
TEST_F(KoDBFileMgrTest, ABackupKilledHalfWayLeavesItsFolderAsItWas)
{
    const QString path = Path(QStringLiteral("live.mor"));
    MakeFile(path, QString(), QStringLiteral("Live"));
    // One name of 200000 characters makes the file large, so that half its size falls well inside
    // the copying.
    ExecOnClosed(path, QString(),
        {QStringLiteral("UPDATE T_Category SET C_Name = '%1' WHERE C_ID = 100").arg(QString(200000, u'n'))});
    const QString folder = Path(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(manager_->OpenFile(path));
    // Taken while the file is open and before the copy, so the limit below is half of what has to
    // be written.
    const qint64 size = QFileInfo(path).size();

    // The automatic backup at the close would be the copy killed.
    EXPECT_TRUE(runKilledAtFileSize(size / 2, [&] {
        TKoDBFileServices::SetAutoBackup({});
        manager_->BackupTo(folder + QStringLiteral("/live.morbak"));
    }));

    // Hidden and system entries are listed too, because a partial copy could carry a name that an
    // ordinary listing leaves out.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
        QStringList());
}

// Where the file system keeps no unnamed files, a killed copy leaves a file beside its target; each copy
// to a file of the user's removes such leftovers of its target first.
TEST_F(KoDBFileMgrTest, ACopyRemovesWhatKilledCopiesLeftBesideItsTarget)
{
    const QString path = Path(QStringLiteral("live.mor"));
    MakeFile(path, QString(), QStringLiteral("Live"));
    const QString demo = Path(QStringLiteral("Demo.mor"));
    MakeFile(demo, QString(), QStringLiteral("Demo"));
    const QString userFolder = Path(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(userFolder));
    const struct {
        const char* name;
        QString target;
        std::function<bool()> copy;
    } cases[] = {
        {"File > Backup", Path(QStringLiteral("live.morbak")),
            [&] { return manager_->BackupTo(Path(QStringLiteral("live.morbak"))); }},
        {"Save Copy As", Path(QStringLiteral("copy.mor")),
            [&] {
                dialogs_.fileNames.push_back(Path(QStringLiteral("copy.mor")));
                return manager_->SaveCopyAs();
            }},
        {"the demo's copy", userFolder + QStringLiteral("/Copy of Demo.mor"),
            [&] {
                // The demo is copied only when there is no recent file to open, so the file is
                // closed and the list cleared first.
                DBFile().Close(true);
                client_.recent.Clear();
                return manager_->OpenAtStartup(
                    {QString(), demo, userFolder, Path(QStringLiteral("default.mor"))});
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(manager_->OpenFile(path));
        const QFileInfo target(c.target);
        // Leftovers are named after their target: for live.morbak this one is
        // ".live.morbak.new-Ab12Cd". A journal that SQLite kept for the partial copy lies beside
        // it and has to go as well.
        const QString leftover = target.absolutePath() + QStringLiteral("/.") + target.fileName()
            + QStringLiteral(".new-Ab12Cd");
        writeFileBytes(leftover, "half a copy");
        writeFileBytes(leftover + QStringLiteral("-journal"), "its journal");

        // The copy must succeed with the leftovers in its way, and not merely remove them.
        EXPECT_TRUE(c.copy());

        EXPECT_TRUE(QFileInfo(c.target).isFile());
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_FALSE(QFileInfo::exists(leftover + QStringLiteral("-journal")));
        // The next round opens live.mor again; after the demo case it is the demo's copy that is
        // open here.
        DBFile().Close(true);
    }
}

TEST_F(KoDBFileMgrTest, SecretsOfABackupMadeUnderAnotherPasswordReadAfterTheRestore)
{
    TKoSerializedPasswordsManager* secrets = TKoSerializedPasswordsManager::GetInstance();
    const QString other = Path(QStringLiteral("other.mor"));
    const QString backup = Path(QStringLiteral("other.morbak"));
    MakeFile(other, QStringLiteral("BackupPw"), QStringLiteral("From backup"));
    dialogs_.passwords = {QStringLiteral("BackupPw")};
    ASSERT_TRUE(manager_->OpenFile(other));
    // The secret is sealed under the password of its file, here "BackupPw". After the restore the
    // file has "LivePw", so the store must be sealed anew on the way or the secret could no longer
    // be read.
    secrets->GetPasswords().SetPassword(7, QStringLiteral("s3cret"));
    secrets->GetPasswords().Save();
    ASSERT_TRUE(manager_->BackupTo(backup));

    const QString path = Path(QStringLiteral("live.mor"));
    MakeFile(path, QStringLiteral("LivePw"), QStringLiteral("Live"));
    dialogs_.passwords = {QStringLiteral("LivePw")};
    ASSERT_TRUE(manager_->OpenFile(path));
    dialogs_.passwords = {QStringLiteral("BackupPw")};
    ASSERT_EQ(manager_->Restore(backup), TKoDBFileMgr::TRestoreResult::Restored);
    EXPECT_EQ(DBFile().Password(), QStringLiteral("LivePw"));
    // Read once from the store the program has in use and once more after closing and reopening,
    // which shows that the new sealing reached the disk.
    EXPECT_EQ(secrets->GetPasswords().GetPassword(7), QStringLiteral("s3cret"));

    DBFile().Close(true);
    dialogs_.passwords = {QStringLiteral("LivePw")};
    ASSERT_TRUE(manager_->OpenFile(path));
    EXPECT_EQ(secrets->GetPasswords().GetPassword(7), QStringLiteral("s3cret"));
}

TEST_F(KoDBFileMgrTest, ARestoreThatCannotBeWrittenLeavesTheOpenFileWhole)
{
    const QString path = Path(QStringLiteral("live.mor"));
    const QString backup = Path(QStringLiteral("big.morbak"));
    MakeFile(backup, QString(), QStringLiteral("Backup"));
    // The backup grows beyond what the disk will take below.
    DBFile().Open(backup, QString());
    // The extra table makes the backup larger than the live file, so a limit set just below the
    // size of the backup leaves the existing file alone.
    DBFile().Connection()->ExecSQL(QStringLiteral("CREATE TABLE Filler (C_Text MEMO)"));
    DBFile().Connection()->ExecSQL(
        QStringLiteral("INSERT INTO Filler (C_Text) VALUES ('%1')").arg(QString(200000, u'x')));
    DBFile().Close(false);
    MakeFile(path, QString(), QStringLiteral("Live"));
    ASSERT_TRUE(manager_->OpenFile(path));

    // The disk fills while the backup is copied aside, or only when the open file is written over.
    const qint64 room = QFileInfo(backup).size() - 1;
    for (const bool fullFromTheStart : {true, false}) {
        SCOPED_TRACE(fullFromTheStart ? "copying the backup" : "writing the open file");
        std::optional<FileSizeLimit> limit;
        if (fullFromTheStart)
            limit.emplace(room);
        // In the second round the limit starts only when the open file is about to be closed. By
        // then the backup has been copied aside in full, so it is the writing over the open file
        // that fails.
        client_.onBeforeClose = [&limit, room] {
            if (!limit)
                limit.emplace(room);
        };
        client_.log.clear();
        const TKoDBFileMgr::TRestoreResult result = manager_->Restore(backup);
        // Lifted before the checks, so that they run without the limit.
        limit.reset();
        // The callback refers to limit, which ends with this round, so it must not stay with the
        // client.
        client_.onBeforeClose = {};
        // When the copy aside fails, the open file has not even been closed; in the other round it
        // was closed and had to be brought back.
        EXPECT_EQ(client_.log.contains(QStringLiteral("before close")), !fullFromTheStart);
        EXPECT_EQ(result, TKoDBFileMgr::TRestoreResult::CopyFailed);
        ASSERT_TRUE(DBFile().IsOpen());
        EXPECT_EQ(Category(), QStringLiteral("Live"));
        // No temporary file is left behind (the open file's journal belongs to its connection).
        QStringList left = QDir(dir_.path()).entryList({QStringLiteral("*")}, QDir::Files);
        left.removeAll(QStringLiteral("live.mor-journal"));
        EXPECT_EQ(left,
            (QStringList {
                QStringLiteral("big.morbak"), QStringLiteral("live.mor"), QStringLiteral("settings.ini")}));
    }
}

TEST_F(KoDBFileMgrTest, AFileThatIsNoBackupIsRefused)
{
    const QString path = Path(QStringLiteral("live.mor"));
    MakeFile(path, QString(), QStringLiteral("Live"));
    ASSERT_TRUE(manager_->OpenFile(path));
    const QString junk = Path(QStringLiteral("junk.morbak"));
    writeFileBytes(junk, QByteArray(4096, 'j'));
    // A result of its own and a message that speaks of a backup file, unlike the one shown when a
    // data file cannot be opened.
    EXPECT_EQ(manager_->Restore(junk), TKoDBFileMgr::TRestoreResult::InvalidBackup);
    EXPECT_EQ(dialogs_.shown,
        QStringList {QStringLiteral("'%1' is not a valid MorvallinPIM backup file.").arg(junk)});
    EXPECT_EQ(Category(), QStringLiteral("Live"));
}

TEST_F(KoDBFileMgrTest, ChangePasswordSetsChangesAndRemovesTheProtection)
{
    TKoSerializedPasswordsManager* secrets = TKoSerializedPasswordsManager::GetInstance();
    const QString path = Path(QStringLiteral("pw.mor"));
    MakeFile(path, QString(), QStringLiteral("A"));
    ASSERT_TRUE(manager_->OpenFile(path));
    // The order counts, for each case starts with the password the one before has left: none,
    // First, First again, Second, and none at the end.
    const struct {
        QString newPassword;
        bool changed;
    } cases[] = {
        {QStringLiteral("First"), true},
        {QStringLiteral("First"), false}, // the same password changes nothing
        {QStringLiteral("Second"), true},
        {QString(), true},
    };
    for (const auto& c : cases) {
        const QString before = DBFile().Password();
        // Written under the password before the change, so that the change must carry it over.
        const QString secret = QStringLiteral("written under '%1'").arg(before);
        secrets->GetPasswords().SetPassword(4, secret);
        secrets->GetPasswords().Save();
        client_.log.clear();
        dialogs_.newPasswords.push_back(c.newPassword);
        EXPECT_EQ(manager_->ChangePassword(), c.changed) << c.newPassword.toStdString();
        // Changing the password closes and reopens the file. When the same password is given
        // again, the client must not hear of a close.
        EXPECT_EQ(client_.log.contains(QStringLiteral("before close")), c.changed);
        EXPECT_EQ(DBFile().Password(), c.newPassword);
        EXPECT_EQ(secrets->GetPasswords().GetPassword(4), secret);
        // Reading with the password from before must fail, which shows that the column itself was
        // sealed anew and not only the loaded copy. The case that removes the protection is left
        // out.
        if (c.changed && !c.newPassword.isEmpty()) {
            EXPECT_THROW(StoredSecret(4, before), EKoPasswordStoreUnreadable)
                << "sealed under the new password";
        }
        DBFile().Close(true);
        EXPECT_NO_THROW(DBFile().TestOpen(path, c.newPassword));
        EXPECT_EQ(DBFile().HasPassword(path), !c.newPassword.isEmpty());
        // An unprotected file opens without a question, so an answer left in the queue would be
        // used by a later dialog.
        if (!c.newPassword.isEmpty())
            dialogs_.passwords.push_back(c.newPassword);
        ASSERT_TRUE(manager_->OpenFile(path));
        EXPECT_EQ(Category(), QStringLiteral("A"));
        // Read from the reopened file, where nothing loaded before the close can help.
        EXPECT_EQ(StoredSecret(4, c.newPassword), secret);
        (void)before;
    }
}

TEST_F(KoDBFileMgrTest, AFailedPasswordChangeKeepsTheOldPasswordAndTheData)
{
    const struct {
        QString oldPassword;
        QString newPassword;
    } cases[] = {
        {QString(), QStringLiteral("New")},
        {QStringLiteral("Old"), QStringLiteral("New")},
        {QStringLiteral("Old"), QString()},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldPassword.toStdString() + " to " + c.newPassword.toStdString());
        // A file of its own for each case (pw1, pw2, pw3), so a failure in one does not disturb
        // the next.
        const QString path = Path(QStringLiteral("pw%1.mor").arg(++index));
        MakeFile(path, c.oldPassword, QStringLiteral("A"));
        if (!c.oldPassword.isEmpty())
            dialogs_.passwords = {c.oldPassword};
        ASSERT_TRUE(manager_->OpenFile(path));
        TFailingKeeper keeper;
        // Installed only after the file was prepared and opened, so the failure strikes the
        // manager's change alone.
        TKoDBFileServices::SetPasswordStoreKeeper(&keeper);
        dialogs_.shown.clear();
        dialogs_.newPasswords = {c.newPassword};
        // True again although the change failed, as with SaveAs: the message tells of the failure
        // and the file is open as before.
        EXPECT_TRUE(manager_->ChangePassword());
        // The keeper is a local object, so the services must let go of it before the round ends.
        // This comes before the ASSERT, which could leave the test early.
        TKoDBFileServices::SetPasswordStoreKeeper(nullptr);
        ASSERT_EQ(dialogs_.shown.size(), 1);
        EXPECT_TRUE(dialogs_.shown[0].startsWith(
            QStringLiteral("Cannot change the password for the file '%1.'").arg(path)));
        ASSERT_TRUE(DBFile().IsOpen());
        EXPECT_EQ(DBFile().Password(), c.oldPassword);
        EXPECT_EQ(Category(), QStringLiteral("A"));
        DBFile().Close(true);
        // A change that fails half-way must leave both layers in step: encrypted on disk only if
        // the old password was not empty, and openable with that password.
        EXPECT_EQ(IsEncrypted(path), !c.oldPassword.isEmpty());
        EXPECT_NO_THROW(DBFile().TestOpen(path, c.oldPassword));
    }
}

TEST_F(KoDBFileMgrTest, EveryCompleteCloseLeavesADatedBackupAndAFailedOneIsReported)
{
    const QString path = Path(QStringLiteral("daily.mor"));
    const QString backupFolder = Path(QStringLiteral("auto"));
    MakeFile(path, QString(), QStringLiteral("A"));
    ASSERT_TRUE(manager_->OpenFile(path));
    DBFile().Close(true);
    const QString target = TKoAutoBackup::TargetFileName(path, backupFolder, QDate(2024, 3, 15));
    EXPECT_TRUE(target.endsWith(QStringLiteral("/daily-240315.mor")));
    EXPECT_EQ(readFileBytes(target), readFileBytes(path));
    EXPECT_TRUE(dialogs_.shown.isEmpty());

    // The next day gives the backup a new name, so the backup of the first day is not in the way.
    clock_.Set(QDateTime(QDate(2024, 3, 16), QTime(9, 0)));
    const QString blocked = TKoAutoBackup::TargetFileName(path, backupFolder, QDate(2024, 3, 16));
    // A folder under the name of the backup makes the copy fail. The close itself still goes
    // through, and the failure is shown once.
    ASSERT_TRUE(QDir().mkpath(blocked));
    ASSERT_TRUE(manager_->OpenFile(path));
    DBFile().Close(true);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(
        dialogs_.shown[0].startsWith(QStringLiteral("Cannot copy file '%1' to '%2'.").arg(path, blocked)));
}

TEST_F(KoDBFileMgrTest, TheStartOpensTheRightFileOrAsksUntilOneOpens)
{
    // The demo among read-only data, the user's copy in a folder of its own that does not exist yet.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("share"))));
    const QString demo = Path(QStringLiteral("share/Demo.mor"));
    const QString userFolder = Path(QStringLiteral("user/data"));
    const QString demoCopy = Path(QStringLiteral("user/data/Copy of Demo.mor"));
    const QString fallback = Path(QStringLiteral("Default.mor"));
    // In order: the file asked for, the demo, the folder for the user's copy, and the file to
    // create when nothing else is there.
    const TKoStartupFiles files {QString(), demo, userFolder, fallback};
    MakeFile(demo, QString(), QStringLiteral("Demo"));
    // As installed program data usually is. A plain copy would take the attribute along, and the
    // user could not write to it.
    TFileUtils::SetReadOnlyAttribute(demo, true);

    // First start: a writable copy of the demo in the user's folder, made once.
    ASSERT_TRUE(manager_->OpenAtStartup(files));
    EXPECT_EQ(DBFile().FileName(), demoCopy);
    EXPECT_EQ(Category(), QStringLiteral("Demo"));
    EXPECT_FALSE(TFileUtils::IsReadOnlyFile(demoCopy));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("share/Copy of Demo.mor"))));
    // Marks the copy as the user's own, so the later starts can show that it is opened again and
    // not replaced by a new copy of the demo.
    SetCategory(QStringLiteral("Mine"));
    DBFile().Close(true);

    // Later starts take the most recent file.
    ASSERT_TRUE(manager_->OpenAtStartup(files));
    EXPECT_EQ(DBFile().FileName(), demoCopy);
    EXPECT_EQ(Category(), QStringLiteral("Mine"));
    DBFile().Close(true);

    // A fresh account again, with the copy left from before: the copy is opened, not made anew.
    client_.recent.Clear();
    ASSERT_TRUE(manager_->OpenAtStartup(files));
    EXPECT_EQ(Category(), QStringLiteral("Mine"));
    DBFile().Close(true);

    // Without a demo and recent files the default file is made.
    client_.recent.Clear();
    ASSERT_TRUE(manager_->OpenAtStartup({QString(), Path(QStringLiteral("none.mor")), userFolder, fallback}));
    EXPECT_EQ(DBFile().FileName(), fallback);
    DBFile().Close(true);

    // A file that cannot be opened brings the start-up window until a file opens or the user leaves.
    const QString broken = Path(QStringLiteral("broken.mor"));
    writeFileBytes(broken, QByteArray(4096, 'b'));
    const QString created = Path(QStringLiteral("created.mor"));
    // The first choice opens the broken file again and fails, the second creates a new one: the
    // flag in each pair tells creating from opening.
    dialogs_.startupChoices = {std::pair {false, broken}, std::pair {true, created}};
    ASSERT_TRUE(manager_->OpenAtStartup({broken, demo, userFolder, fallback}));
    EXPECT_EQ(DBFile().FileName(), created);
    DBFile().Close(true);
    // No choice means the user leaves. The start then answers false although a demo and a fallback
    // are at hand, since neither is opened in place of the file asked for.
    dialogs_.startupChoices = {std::nullopt};
    EXPECT_FALSE(manager_->OpenAtStartup({broken, demo, userFolder, fallback}));
}

TEST_F(KoDBFileMgrTest, OnlyTheFilesOwnFormerAttachmentFolderIsOfferedAndOnlyWhenAccepted)
{
    const QString oldPlace = Path(QStringLiteral("old"));
    const QString path = Path(QStringLiteral("moved.mor"));
    const QString foreign = Path(QStringLiteral("foreign"));
    ASSERT_TRUE(QDir().mkpath(oldPlace + QStringLiteral("/moved.mor.attach")));
    ASSERT_TRUE(QDir().mkpath(foreign));
    writeFileBytes(oldPlace + QStringLiteral("/moved.mor.attach/a.txt"), "mine");
    writeFileBytes(foreign + QStringLiteral("/b.txt"), "someone else's");
    // The answers are also the number of questions expected: one for the file's own former folder,
    // whether accepted or not, and none for a foreign one. A file could name any folder there, so
    // only one that bears the file's own name is offered.
    const struct {
        QString stored;
        std::deque<bool> answers;
        bool copied;
    } cases[] = {
        {oldPlace + QStringLiteral("/moved.mor.attach"), {true}, true},
        {oldPlace + QStringLiteral("/moved.mor.attach"), {false}, false},
        {foreign, {}, false},
    };
    for (const auto& c : cases) {
        // Clears what the accepted round copied, or the refused round would find a.txt there and
        // fail.
        QDir(TKoDBFileBase::AttachmentFolderOf(path, false)).removeRecursively();
        MakeFile(path, QString(), QStringLiteral("A"));
        DBFile().Open(path, QString());
        DBFile().Connection()->ExecSQL(QStringLiteral("UPDATE T_FileOptions SET C_GeneralFileOptions = "
                                                      "'<TGeneralFileOptions AttachFilePath=\"%1\"/>'")
                                           .arg(c.stored));
        DBFile().Close(true);
        dialogs_.yesNo = c.answers;
        dialogs_.asked.clear();
        ASSERT_TRUE(manager_->OpenFile(path));
        EXPECT_EQ(dialogs_.asked.size(), c.answers.size());
        EXPECT_EQ(QFileInfo::exists(DBFile().GetAttachmentFolder(false) + QStringLiteral("a.txt")), c.copied);
        EXPECT_FALSE(QFileInfo::exists(DBFile().GetAttachmentFolder(false) + QStringLiteral("b.txt")));
        DBFile().Close(true);
    }
}

TEST_F(KoDBFileMgrTest, AFirstFormatFileOpensAsItsConvertedCopyUnderTheSamePassword)
{
    const QString oldPath = Path(QStringLiteral("Old.kof"));
    TKoAccessDBFile old;
    old.New(oldPath, QStringLiteral("Pw"));
    old.Close(true);
    const QByteArray oldBytes = readFileBytes(oldPath);

    // Asked twice: for the old file so that it can be converted, then for the new one when it is
    // opened like any other protected file.
    dialogs_.passwords = {QStringLiteral("Pw"), QStringLiteral("Pw")};
    ASSERT_TRUE(manager_->OpenFile(oldPath));
    EXPECT_EQ(dialogs_.asked,
        (QStringList {QStringLiteral("password for Old.kof"), QStringLiteral("password for Old.mor")}));
    EXPECT_EQ(DBFile().FileName(), Path(QStringLiteral("Old.mor")));
    EXPECT_EQ(DBFile().Password(), QStringLiteral("Pw"));
    // The converted copy is listed, so the next start opens that one and does not convert again.
    EXPECT_EQ(client_.recent.GetItems().first(), Path(QStringLiteral("Old.mor")));
    EXPECT_EQ(dialogs_.shown,
        QStringList {QStringLiteral("File 'Old.kof' has been successfully upgraded to 'Old.mor'.")});
    EXPECT_EQ(readFileBytes(oldPath).size(), oldBytes.size());
}

TEST_F(KoDBFileMgrTest, ABrokenFileWithAFirstFormatTwinIsRenamedAsideAndTheTwinConverted)
{
    const QString path = Path(QStringLiteral("Twin.mor"));
    const QByteArray broken = QByteArray("broken").repeated(500);
    writeFileBytes(path, broken);
    TKoAccessDBFile old;
    old.New(Path(QStringLiteral("Twin.kof")), QString());
    old.Close(true);

    ASSERT_TRUE(manager_->OpenFile(path));
    // The broken file is kept under another name, not deleted, because its name is needed for the
    // converted twin.
    EXPECT_EQ(readFileBytes(path + QStringLiteral(".invalid")), broken);
    EXPECT_EQ(DBFile().FileName(), path);
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Twin.kof"))));

    // Without the fallback the file is only named invalid.
    DBFile().Close(true);
    writeFileBytes(path, broken);
    // The second argument turns the fallback off. The twin still lies beside the file, yet nothing
    // is renamed or converted.
    EXPECT_FALSE(manager_->Open(path, false));
    EXPECT_EQ(readFileBytes(path), broken);
}

} // namespace
