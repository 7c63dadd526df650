#include "AppInfo.h"
#include "Clock.h"
#include "KoAutoBackup.h"
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "ProgramModulesFixture.h"
#include "QuietFileMgrClient.h"
#include "RecordWindowsFixture.h"
#include "Screenshot.h"
#include "ScriptedDBFileDialogs.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrPrompter.h"
#include "qrDB.h"
#include "qrFormat.h"
#include "services/BackupDialogParts.h"
#include "services/BackupFrm.h"
#include "services/RestoreFrm.h"
#include "services/ServicesModule.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

using morvallin::test::SavedScreenshot;
using morvallin::test::TScriptedDialogs;
using morvallin::test::writeFileBytes;

// The open file records.mor, a backup folder of its own and a clock at 2024-03-15 09:30:00.
class BackupDialogsTest : public morvallin::test::RecordWindowsFixture
{
protected:
    void SetUp() override
    {
        RecordWindowsFixture::SetUp();
        options_ = std::make_unique<TOptions>(
            dir_.file(QStringLiteral("settings.ini")), TOptions::TStorage::Direct);
        options_->SetAutoBackupPath(dir_.file(QStringLiteral("auto")));
        options_->SetBackupPath(BackupFolder());
        manager_ = std::make_unique<TKoDBFileMgr>(client_, dialogs_, *options_);
    }
    void TearDown() override
    {
        manager_.reset();
        RecordWindowsFixture::TearDown();
    }

    QString BackupFolder() const { return dir_.file(QStringLiteral("backup")) + QLatin1Char('/'); }
    QString Backup(const QString& name) const { return BackupFolder() + name; }
    void MakeFile(const QString& path, const QDateTime& modified = {}) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFileBytes(path, "not a data file");
        if (modified.isValid()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
    }
    static TKoRSStore& Texts() { return *TKoRSStore::GetInstance(); }

    SettableClock clock_ {QDateTime(QDate(2024, 3, 15), QTime(9, 30, 0))};
    morvallin::test::TQuietFileMgrClient client_;
    TScriptedDialogs dialogs_;
    std::unique_ptr<TOptions> options_;
    std::unique_ptr<TKoDBFileMgr> manager_;
};

TEST_F(BackupDialogsTest, TheProposedTargetIsTheFirstFreeOfPlainDatedAndTimedNames)
{
    const struct {
        QStringList existing;
        QString expected;
    } cases[] = {
        {{}, QStringLiteral("records.morbak")},
        {{QStringLiteral("records.morbak")}, QStringLiteral("records-20240315.morbak")},
        {{QStringLiteral("records.morbak"), QStringLiteral("records-20240315.morbak")},
            QStringLiteral("records-20240315 093000.morbak")},
        {{QStringLiteral("records.morbak"), QStringLiteral("records-20240315.morbak"),
             QStringLiteral("records-20240315 093000.morbak")},
            QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.existing.join(QStringLiteral(", ")).toStdString());
        QDir(BackupFolder()).removeRecursively();
        QDir().mkpath(BackupFolder());
        for (const QString& name : c.existing)
            MakeFile(Backup(name));
        TBackupForm form(*manager_, nullptr);
        EXPECT_EQ(form.edtBackupToFile->text(), c.expected.isEmpty() ? QString() : Backup(c.expected));
        EXPECT_FALSE(form.edtBackupToFile->hasSelectedText());
    }
}

TEST_F(BackupDialogsTest, OkBacksUpToTheProposedFileAndReportsIt)
{
    TBackupForm form(*manager_, nullptr);
    form.show();
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("services/backup.png")));
    const QString target = Backup(QStringLiteral("records.morbak"));
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, Format(Texts().GetBackupSuccessPromptFmt(), {target}));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(TKoDBFileBase::GetInstance()->IsOpen()) << "the file is open again after the copy";
}

TEST_F(BackupDialogsTest, WithoutAFreeNameOkAsksForOneAndAnEmptyAnswerKeepsTheDialogOpen)
{
    for (const QString& name : {QStringLiteral("records.morbak"), QStringLiteral("records-20240315.morbak"),
             QStringLiteral("records-20240315 093000.morbak")})
        MakeFile(Backup(name));
    TBackupForm form(*manager_, nullptr);
    form.show();
    dialogs_.fileNames = {std::nullopt};
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // A chosen file is the target, and its folder becomes the backup folder.
    const QString chosen = dir_.file(QStringLiteral("elsewhere/copy.morbak"));
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    dialogs_.fileNames = {chosen};
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(dialogs_.fileRequests.back().Kind, TKoFileDialogKind::Save);
    EXPECT_EQ(dialogs_.fileRequests.back().DefaultExt, "morbak");
    EXPECT_EQ(QDir(options_->GetBackupPath()), QDir(QFileInfo(chosen).absolutePath()));
}

TEST_F(BackupDialogsTest, TheRestoreListShowsBackupsNewestFirstWithTheNewestChosen)
{
    const QDateTime base(QDate(2024, 3, 1), QTime(12, 0));
    MakeFile(Backup(QStringLiteral("a.morbak")), base.addDays(1));
    MakeFile(Backup(QStringLiteral("b.morbak")), base.addDays(3));
    MakeFile(Backup(QStringLiteral("c.morbak")), base);
    MakeFile(Backup(QStringLiteral("other.txt")), base.addDays(5));
    TRestoreForm form(*manager_, nullptr);
    form.show();
    QStringList names;
    for (int i = 0; i < form.lvDefaultBackupFiles->topLevelItemCount(); ++i)
        names.append(form.lvDefaultBackupFiles->topLevelItem(i)->text(0));
    EXPECT_EQ(names, QStringList({"b.morbak", "a.morbak", "c.morbak"}));
    EXPECT_TRUE(form.rbFromDefaultFolder->isChecked());
    EXPECT_FALSE(form.btnBrowse->isEnabled());
    EXPECT_EQ(form.ChosenFile(), Backup(QStringLiteral("b.morbak")));
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("services/restore.png")));
}

TEST_F(BackupDialogsTest, TheOpenFilesAutomaticBackupsAreListedBesideTheManualOnes)
{
    const QString open = TKoDBFileBase::GetInstance()->FileName();
    const QString autoFolder = options_->GetAutoBackupPath();
    const QString older = TKoAutoBackup::TargetFileName(open, autoFolder, QDate(2024, 3, 10));
    const QString newer = TKoAutoBackup::TargetFileName(open, autoFolder, QDate(2024, 3, 14));
    const QDateTime base(QDate(2024, 3, 10), QTime(18, 0));
    MakeFile(older, base);
    MakeFile(newer, base.addDays(4));
    MakeFile(Backup(QStringLiteral("manual.morbak")), base.addDays(2));
    // Another folder's file of the same name backs up elsewhere: not this file's.
    MakeFile(TKoAutoBackup::TargetFileName(
                 dir_.file(QStringLiteral("elsewhere/records.mor")), autoFolder, QDate(2024, 3, 13)),
        base.addDays(3));
    TRestoreForm form(*manager_, nullptr);
    form.show();
    QStringList names;
    for (int i = 0; i < form.lvDefaultBackupFiles->topLevelItemCount(); ++i)
        names.append(form.lvDefaultBackupFiles->topLevelItem(i)->text(0));
    EXPECT_EQ(names, QStringList({"records-240314.mor", "manual.morbak", "records-240310.mor"}));
    EXPECT_EQ(form.lvDefaultBackupFiles->topLevelItem(0)->text(1), TBackupDialogParts::FileTimeText(newer));
    EXPECT_EQ(form.ChosenFile(), newer);
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("services/restore-automatic.png")));

    form.rbFromOtherFile->setFocus();
    dialogs_.fileNames = {std::nullopt};
    QTest::mouseClick(form.rbFromOtherFile, Qt::LeftButton);
    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    EXPECT_EQ(TDialogFactory::NameFilters(dialogs_.fileRequests[0].Filter),
        QStringList({QStringLiteral("%1 Backup Files (*.morbak *.mor)").arg(TAppInfo::GetProductName())}));
}

TEST_F(BackupDialogsTest, AnAutomaticBackupIsRestoredFromTheList)
{
    const QString open = TKoDBFileBase::GetInstance()->FileName();
    TKoAutoBackup::Run(open, options_->GetAutoBackupPath(), QDate(2024, 3, 14), false);
    const int note = NewNote(QStringLiteral("after the backup"));
    TRestoreForm form(*manager_, nullptr);
    form.show();
    const QTreeWidgetItem* item = form.lvDefaultBackupFiles->topLevelItem(0);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(form.lvDefaultBackupFiles->viewport(), Qt::LeftButton, {},
        form.lvDefaultBackupFiles->visualItemRect(item).center());
    const QString backup
        = TKoAutoBackup::TargetFileName(open, options_->GetAutoBackupPath(), QDate(2024, 3, 14));
    ASSERT_EQ(form.ChosenFile(), backup);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].text,
        Format(Texts().GetRestoreSuccessPromptFmt(), {QDir::toNativeSeparators(backup)}));
    const IDataSetSourcePtr rows = TKoDBFileBase::GetInstance()->Connection()->OpenQuery(
        QStringLiteral("SELECT C_ID FROM T_Note WHERE C_ID = %1").arg(note), TQueryKind::ReadOnly);
    rows->First();
    EXPECT_TRUE(rows->Eof()) << "the note saved after the backup is gone";
}

TEST_F(BackupDialogsTest, AnEmptyBackupFolderOpensOnTheOtherFileChoice)
{
    TRestoreForm form(*manager_, nullptr);
    form.show();
    EXPECT_FALSE(form.rbFromDefaultFolder->isEnabled());
    EXPECT_TRUE(form.rbFromOtherFile->isChecked());
    EXPECT_TRUE(form.btnBrowse->isEnabled());
    EXPECT_FALSE(form.lblBackupTime->isVisible());
    EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("services/restore-empty.png")));
}

TEST_F(BackupDialogsTest, RestoringAFileThatIsNoBackupShowsTheManagersMessageAndStaysOpen)
{
    const QString junk = dir_.file(QStringLiteral("junk.morbak"));
    MakeFile(junk);
    TRestoreForm form(*manager_, nullptr);
    form.show();
    dialogs_.fileNames = {junk};
    QTest::mouseClick(form.btnBrowse, Qt::LeftButton);
    EXPECT_EQ(form.edtRestoreFromFile->text(), junk);
    EXPECT_TRUE(form.lblBackupTime->isVisible());

    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::No);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, Texts().GetRestoreWarning());
    EXPECT_EQ(script.Asked()[0].defaultButton, 2) << "No is the default answer";
    EXPECT_TRUE(dialogs_.shown.isEmpty()) << "a declined restore does nothing";

    script.NextAnswer(TqrAnswer::Yes);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(dialogs_.shown[0].startsWith(QStringLiteral("'%1' is not a valid").arg(junk)));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(BackupDialogsTest, ABackupMadeByTheBackupDialogIsRestoredFromTheList)
{
    {
        TBackupForm backup(*manager_, nullptr);
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        QTest::mouseClick(backup.btnOk, Qt::LeftButton);
    }
    const int note = NewNote(QStringLiteral("after the backup"));
    TRestoreForm form(*manager_, nullptr);
    form.show();
    ASSERT_EQ(form.ChosenFile(), Backup(QStringLiteral("records.morbak")));
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].text,
        Format(Texts().GetRestoreSuccessPromptFmt(), {Backup(QStringLiteral("records.morbak"))}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const IDataSetSourcePtr rows = TKoDBFileBase::GetInstance()->Connection()->OpenQuery(
        QStringLiteral("SELECT C_ID FROM T_Note WHERE C_ID = %1").arg(note), TQueryKind::ReadOnly);
    rows->First();
    EXPECT_TRUE(rows->Eof()) << "the note saved after the backup is gone";
}

// Stands at the writing end of a pipe while alive: a reader that opened it, and would wait there for good,
// is let go at once with nothing to read, and counted.
class TPipeWriterWatch
{
public:
    explicit TPipeWriterWatch(const QString& pipe)
        : thread_([this, path = QFile::encodeName(pipe)] {
            while (!stop_) {
                if (const int end = ::open(path.constData(), O_WRONLY | O_NONBLOCK); end >= 0) {
                    ++readers_;
                    ::close(end);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        })
    {
    }
    ~TPipeWriterWatch()
    {
        stop_ = true;
        thread_.join();
    }
    int Readers() const { return readers_; }

private:
    std::atomic<bool> stop_ {false};
    std::atomic<int> readers_ {0};
    std::thread thread_;
};

// File > Restore of the main window, over backup folders that hold pipes beside the backups.
class RestoreFromTheMainWindowTest : public morvallin::test::ProgramModulesFixture
{
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            RegisterServicesCommands();
            return true;
        }();
        (void)registered;
        Start();
        TOptions::GetInstance()->SetBackupPath(home_.file(QStringLiteral("backup/")));
        TOptions::GetInstance()->SetAutoBackupPath(home_.file(QStringLiteral("auto/")));
    }
    // Runs File > Restore, hands its window to answer and closes it.
    void Restore(const std::function<void(TRestoreForm&)>& answer)
    {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TRestoreForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            answer(*form);
            answered = true;
            form->reject();
        });
        window_->findChild<QAction*>(QStringLiteral("actFileRestore"))->trigger();
        EXPECT_TRUE(answered);
    }
    static void MakePipe(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
    }
};

TEST_F(RestoreFromTheMainWindowTest, TheListOffersRegularFilesOnlyAndChoosesTheNewestOfThem)
{
    const QString backups = TOptions::GetInstance()->GetBackupPath();
    const QString earlier = backups + QStringLiteral("earlier.morbak");
    QDir().mkpath(backups);
    writeFileBytes(earlier, "a backup");
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    // Newer than the backup: a pipe, a link to it, and a pipe named as the open file's automatic backup.
    MakePipe(backups + QStringLiteral("pipe.morbak"));
    ASSERT_TRUE(
        QFile::link(backups + QStringLiteral("pipe.morbak"), backups + QStringLiteral("link.morbak")));
    MakePipe(TKoAutoBackup::TargetFileName(TKoDBFileBase::GetInstance()->FileName(),
        TOptions::GetInstance()->GetAutoBackupPath(), QDate(2024, 3, 15)));

    Restore([&earlier](TRestoreForm& form) {
        QStringList names;
        for (int i = 0; i < form.lvDefaultBackupFiles->topLevelItemCount(); ++i)
            names.append(form.lvDefaultBackupFiles->topLevelItem(i)->text(0));
        EXPECT_EQ(names, QStringList {QStringLiteral("earlier.morbak")});
        EXPECT_EQ(form.ChosenFile(), earlier);
    });
}

TEST_F(RestoreFromTheMainWindowTest, APipeChosenAsTheOtherFileIsRefusedUnread)
{
    const QString pipe = home_.file(QStringLiteral("elsewhere/pipe.morbak"));
    MakePipe(pipe);
    const TPipeWriterWatch watch(pipe);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);
    script.NextAnswer(TqrAnswer::Ok);
    Restore([&pipe](TRestoreForm& form) {
        // Typed first: a click on the choice with no file named opens the file dialog.
        form.edtRestoreFromFile->setText(pipe);
        QTest::mouseClick(
            form.rbFromOtherFile, Qt::LeftButton, {}, QPoint(6, form.rbFromOtherFile->height() / 2));
        ASSERT_TRUE(form.rbFromOtherFile->isChecked());
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(watch.Readers(), 0) << "the restore read the pipe";
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].text,
        Format(
            TKoRSStore::GetInstance()->GetInvalidBackupFileFormatFmt(), {pipe, TAppInfo::GetProductName()}));
}

} // namespace
